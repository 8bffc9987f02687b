// The game played in a window, on SDL's offscreen video driver: what the frames show and what the
// mouse does in them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/sdl/tests/window_test_fixture.h"
#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/screen_capture.h"
#include "engine/scene.h"
#include "engine/storage_notices.h"
#include "engine/testing/fixture.h"
#include "game/duel_scene.h"
#include "game/font_content.h"
#include "game/menu_scenes.h"
#include "game/screen_texts.h"
#include "localization/localization.h"
#include "presentation/creature_ui.h"
#include "rules/board/element_info.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"
#include "ui/commands/screenshot_commands.h"

namespace wx {
namespace window_test {

// Whether the frame draws the hit points as a text of the creature's interface.
bool HitPointsDrawn(const DrawList& drawn, const Creature& creature, const std::string& hp) {
  for (const DrawItem& item : drawn.items)
    if (item.kind == DrawItem::Kind::Text && item.object->transform()->IsChildOf(creature.Ui()->transform()) &&
        item.Text().find(hp) != std::string::npos)
      return true;
  return false;
}

TEST_F(WindowTest, HomeIsDrawnWithItsButtonsAndASecondLanguageChangesTheTexts) {
  ASSERT_TRUE(frontEnd);
  ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene) && frontEnd->drawList().FindText("Versus the computer"); }));
  RunFrames(world(), 30, frontEnd.get());
  const DrawList english = frontEnd->drawList();
  for (const char* shown : {"Wuxing Duel", "Versus the computer", "Two players on this machine", "Rules", "Quit"})
    EXPECT_TRUE(english.FindText(shown)) << shown;
  EXPECT_FALSE(english.FindText("对战电脑"));

  // A button's backdrop is drawn where its rectangle is, behind its label.
  const DrawItem* label = english.FindText("Two players on this machine");
  ASSERT_TRUE(label);
  const auto shot = Shot("home");
  ASSERT_TRUE(shot->ok()) << IMG_GetError();
  const DrawItem* backdrop = nullptr;
  for (const DrawItem& item : english.items)
    if (item.kind == DrawItem::Kind::Fill && item.rect.Contains(label->rect.Centre())) backdrop = &item;
  ASSERT_TRUE(backdrop);
  const engine::Vector2 inside{backdrop->rect.x + 12, backdrop->rect.y + 12};
  const engine::Color32 background(18, 21, 32);
  const float a = backdrop->color.a;
  const engine::Color32 expected(
      static_cast<std::uint8_t>(std::lround(backdrop->color.r * 255 * a + background.r * (1 - a))),
      static_cast<std::uint8_t>(std::lround(backdrop->color.g * 255 * a + background.g * (1 - a))),
      static_cast<std::uint8_t>(std::lround(backdrop->color.b * 255 * a + background.b * (1 - a))));
  EXPECT_TRUE(Near(shot->At(inside), expected)) << Describe(shot->At(inside)) << " for " << Describe(expected);
  // The label is drawn: some pixel of its middle line is far from the backdrop's colour.
  bool drawnText = false;
  for (float x = label->rect.x; x < label->rect.x + label->rect.width; x += 1)
    drawnText = drawnText || !Near(shot->At({x, label->rect.Centre().y}), expected, 40);
  EXPECT_TRUE(drawnText);

  Localization::SetCurrentLanguage(LocalizationLanguageTypes::Chinese);
  RunFrames(world(), 5, frontEnd.get());
  const DrawList chinese = frontEnd->drawList();
  EXPECT_TRUE(chinese.FindText("对战电脑"));
  EXPECT_TRUE(chinese.FindText("五行对决"));
  EXPECT_FALSE(chinese.FindText("Versus the computer"));
  // The sound device (SDL's dummy one here) opened, the fonts loaded.
  for (const std::string& warning : logs().Texts(engine::LogType::Warning)) {
    EXPECT_EQ(warning.rfind("No sound", 0), std::string::npos) << warning;
    EXPECT_EQ(warning.find("font"), std::string::npos) << warning;
  }
}

// Each text reaches the window with the font of the language it shows: the Latin font for English,
// the CJK font for Chinese.
TEST_F(WindowTest, TextsAreDrawnWithTheFontOfTheirLanguage) {
  ASSERT_TRUE(frontEnd);
  ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene) && frontEnd->drawList().FindText("Versus the computer"); }));
  const DrawItem* english = frontEnd->drawList().FindText("Wuxing Duel");
  ASSERT_TRUE(english);
  ASSERT_TRUE(english->font);
  EXPECT_EQ(english->font->name(), "latin");
  EXPECT_EQ(frontEnd->FontFileFor(english->font, english->Text()), LatinFontFiles().front());

  Localization::SetCurrentLanguage(LocalizationLanguageTypes::Chinese);
  RunFrames(world(), 2, frontEnd.get());
  const DrawItem* chinese = frontEnd->drawList().FindText("五行对决");
  ASSERT_TRUE(chinese);
  ASSERT_TRUE(chinese->font);
  EXPECT_EQ(chinese->font->name(), "cjk");
  EXPECT_EQ(frontEnd->FontFileFor(chinese->font, chinese->Text()), CjkFontFiles().front());
  // A text without a font of its own is drawn by its characters.
  EXPECT_EQ(frontEnd->FontFileFor(nullptr, "金"), CjkFontFiles().front());
  EXPECT_EQ(frontEnd->FontFileFor(nullptr, "Fire"), LatinFontFiles().front());
}

// The shots of each language and the one without canvases, written as PNG files of the frame.
TEST_F(WindowTest, TheLocalizedScreenshotsAreFilesOfTheFrameInEachLanguageAndWithoutCanvases) {
  ASSERT_TRUE(frontEnd);
  ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene) && frontEnd->drawList().FindText("Versus the computer"); }));
  RunFrames(world(), 30, frontEnd.get());
  const DrawItem title = *frontEnd->drawList().FindText("Wuxing Duel");
  auto* command = world().CreateGameObject("Shots")->AddComponent<ScreenshotsLocalizedCommand>();
  command->Execute();
  ASSERT_TRUE(RunUntil([&] { return !command->IsExecuting(); }, 100, true));
  EXPECT_EQ(Localization::CurrentLanguage(), LocalizationLanguageTypes::English);

  const std::filesystem::path folder = dataFolder() / "ScreenShots";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 3u);
  // Screenshot_D_.png, Screenshot_D_Chinese.png, Screenshot_D_English.png for one D.
  const std::string d = names[0].substr(0, names[0].size() - std::string("_.png").size());
  EXPECT_EQ(names, (std::vector<std::string>{d + "_.png", d + "_Chinese.png", d + "_English.png"}));
  EXPECT_EQ(d.rfind("Screenshot_", 0), 0u);

  const Png bare(folder / names[0]), chinese(folder / names[1]), english(folder / names[2]);
  ASSERT_TRUE(bare.ok() && chinese.ok() && english.ok());
  // The title's line differs between the languages and is blank without the canvas.
  bool differs = false, blank = true;
  for (float x = title.rect.x; x < title.rect.x + title.rect.width; x += 1) {
    const engine::Vector2 at{x, title.rect.Centre().y};
    differs = differs || !Near(chinese.At(at), english.At(at), 40);
    blank = blank && Near(bare.At(at), engine::Color32(18, 21, 32));
  }
  EXPECT_TRUE(differs);
  EXPECT_TRUE(blank);
}

// A shot that cannot be written (its folder is a file) is reported, and the game goes on.
TEST_F(WindowTest, AScreenshotThatCannotBeWrittenIsReported) {
  ASSERT_TRUE(frontEnd);
  engine::Files::WriteAllText(dataFolder() / "ScreenShots", "not a folder");
  EXPECT_TRUE(engine::ScreenCapture::Of(world()).CaptureScreenshot("ScreenShots/x.png"));
  RunFrames(world(), 2, frontEnd.get());
  const auto warnings = logs().Texts(engine::LogType::Warning);
  EXPECT_NE(std::find_if(warnings.begin(), warnings.end(),
                         [](const std::string& text) { return text.rfind("Screenshot could not be written", 0) == 0; }),
            warnings.end());
  EXPECT_FALSE(world().isQuitting());
}

TEST_F(WindowTest, TheDuelShowsBothBoardsInTheirPlacesTilesInTheirColoursAndHitPoints) {
  ASSERT_TRUE(frontEnd);
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  const DrawList& drawn = frontEnd->drawList();
  const auto shot = Shot("duel");
  ASSERT_TRUE(shot->ok()) << IMG_GetError();

  std::vector<WindowRect> boards;
  for (auto* creature : world().FindObjectsOfType<Creature>()) {
    ElementsBoard* board = creature->ElementsBoard();
    ASSERT_TRUE(board);
    const auto* rect = static_cast<const engine::RectTransform*>(board->transform());
    const WindowRect where = RectOnScreen(*rect, nullptr, world().screen());
    boards.push_back(where);
    for (int i = 0; i < 2 * board->RowElementsCount(); ++i) {
      SpellElementButton* tile = board->GetButtonByIndex(i);
      ASSERT_TRUE(tile);
      const WindowRect icon = RectOnScreen(*tile->iconRectTransform, nullptr, world().screen());
      EXPECT_TRUE(where.Contains(icon.Centre())) << tile->ToString();
      const engine::Color32 palette = ElementInfo::GetByElementType(tile->ElementType())->Color();
      // Beside the glyph in the middle.
      const engine::Vector2 beside{icon.x + icon.width / 6, icon.y + icon.height / 6};
      EXPECT_TRUE(Near(shot->At(beside), palette)) << tile->ToString() << ": " << Describe(shot->At(beside));
    }
    // Each side's hit points are drawn as a text of its interface.
    const CreatureStats* stats = creature->Stats();
    ASSERT_TRUE(stats);
    EXPECT_TRUE(HitPointsDrawn(drawn, *creature,
                               "HP " + std::to_string(stats->HpCurrent()) + "/" + std::to_string(stats->hpTotal)));
  }
  ASSERT_EQ(boards.size(), 2u);
  // A photo of a tile's icon is the frame's pixels there: its element's colour beside the glyph.
  SpellElementButton* tile = PlayerTiles().front();
  auto* photo = world().CreateGameObject("Photo")->AddComponent<TakePhotoCommand>();
  photo->areaRectTransform = tile->iconRectTransform;
  photo->Execute();
  RunFrames(world(), 2, frontEnd.get());
  ASSERT_TRUE(photo->photoTexture);
  const engine::Texture& picture = *photo->photoTexture;
  const WindowRect icon = RectOnScreen(*tile->iconRectTransform, nullptr, world().screen());
  EXPECT_EQ(picture.width(), static_cast<int>(icon.width));
  EXPECT_EQ(picture.height(), static_cast<int>(icon.height));
  const size_t beside = static_cast<size_t>(picture.height() / 6) * static_cast<size_t>(picture.width()) +
                        static_cast<size_t>(picture.width() / 6);
  EXPECT_TRUE(Near(picture.pixels().at(beside), ElementInfo::GetByElementType(tile->ElementType())->Color()))
      << Describe(picture.pixels().at(beside));
  // The player's board below the opponent's, apart.
  const float firstBottom = boards[0].y + boards[0].height, secondBottom = boards[1].y + boards[1].height;
  EXPECT_TRUE(firstBottom <= boards[1].y || secondBottom <= boards[0].y);
}

// The hit points drawn are the displayers' of the duel scene: a hit on the creature changes the
// text and shortens the bar's fill in the frame.
TEST_F(WindowTest, TheHitPointsDrawnChangeWithTheCreaturesHitPoints) {
  ASSERT_TRUE(frontEnd);
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  Creature* creature = nullptr;
  for (auto* each : world().FindObjectsOfType<Creature>())
    if (each->index == 1) creature = each;
  ASSERT_TRUE(creature);
  const auto barWidth = [&] {
    for (const DrawItem& item : frontEnd->drawList().items)
      if (item.kind == DrawItem::Kind::Fill && item.object->name() == "Fill" &&
          item.object->transform()->IsChildOf(creature->Ui()->transform()))
        return item.rect.width;
    return -1.f;
  };
  const float full = barWidth();
  ASSERT_GT(full, 0);
  creature->Stats()->SetHpCurrent(creature->Stats()->hpTotal / 2);
  const std::string hp =
      "HP " + std::to_string(creature->Stats()->hpTotal / 2) + "/" + std::to_string(creature->Stats()->hpTotal);
  ASSERT_TRUE(RunUntil([&] { return HitPointsDrawn(frontEnd->drawList(), *creature, hp) && barWidth() < full * 0.51f; },
                       120, true))
      << barWidth() << " of " << full;
  EXPECT_GT(barWidth(), full * 0.49f);
}

TEST_F(WindowTest, ADragOverTwoNeighbouringTilesSwapsThem) {
  ASSERT_TRUE(frontEnd);
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  const auto tiles = PlayerTiles();
  // Two neighbours of the front row with different elements.
  int first = -1;
  for (int i = 0; i + 1 < static_cast<int>(tiles.size()) / 2; ++i)
    if (tiles[i]->ElementType() != tiles[i + 1]->ElementType()) {
      first = i;
      break;
    }
  ASSERT_GE(first, 0);
  const ElementType a = tiles[first]->ElementType(), b = tiles[first + 1]->ElementType();
  auto centre = [&](SpellElementButton* tile) {
    return ScreenPoint(RectOnScreen(*tile->iconRectTransform, nullptr, world().screen()).Centre());
  };
  const engine::Vector2 from = centre(tiles[first]), to = centre(tiles[first + 1]);
  Mouse(SDL_MOUSEBUTTONDOWN, from);
  Mouse(SDL_MOUSEMOTION, to);
  Mouse(SDL_MOUSEBUTTONUP, to);
  ASSERT_TRUE(RunUntil(
      [&] {
        const auto now = PlayerTiles();
        return now.size() == tiles.size() && now[first] && now[first + 1] && now[first]->ElementType() == b &&
               now[first + 1]->ElementType() == a;
      },
      300));
}

// The story in the window: the map with its first mountain, the opening's page, its button clicked,
// and the first level's duel with its hint.
TEST_F(WindowTest, TheStoryOpensOnTheMapAndItsPageLeadsToTheFirstLevel) {
  ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene) && frontEnd->drawList().FindText("Story"); }));
  Click(*frontEnd->drawList().FindText("Story"));
  ASSERT_TRUE(RunUntil(
      [&] { return InScene("CS Mountains") && frontEnd->drawList().FindText("Mount Tai, the Eastern Peak"); }));
  EXPECT_TRUE(frontEnd->drawList().FindText("Level 1: the first spark"));
  ASSERT_TRUE(RunUntil([&] { return frontEnd->drawList().FindText("Continue") != nullptr; }));
  EXPECT_TRUE(frontEnd->drawList().FindText("A young mage at the foot of Mount Tai, at dawn"));
  Click(*frontEnd->drawList().FindText("Continue"));
  ASSERT_TRUE(RunUntil(
      [&] {
        return InScene(kDuelScene) &&
               frontEnd->drawList().FindText(
                   "Select the three front-row fire tiles in turn, then confirm: they cast Flame.");
      },
      3000));
}

// A save that fails, or damaged data kept aside, is told over the foot of the window, as on the
// terminal: the latest notice, in the game's language, drawn over everything on a strip of its own
// across the screen, its lines inside it.
TEST_F(WindowTest, NoticesAboutTheSavesStandOverTheFootOfTheWindow) {
  ASSERT_TRUE(frontEnd);
  ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene) && frontEnd->drawList().FindText("Versus the computer"); }));
  struct Case {
    LocalizationLanguageTypes language;
    bool keptAside;
    const char* name;
    const char* detail;
  };
  const Case cases[] = {
      {LocalizationLanguageTypes::English, true, "save.dat", "save.dat.bad"},
      {LocalizationLanguageTypes::English, false, "preferences.json", "Read-only file system"},
      {LocalizationLanguageTypes::Chinese, false, "save.dat", "No space left on device"},
  };
  const float screenHeight = static_cast<float>(world().screen().height);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Localization::SetCurrentLanguage(c.language);
    engine::StorageNotices& notices = engine::StorageNotices::Current();
    if (c.keptAside)
      notices.ReportKeptAside(c.name, c.detail);
    else
      notices.ReportSaveFailed(c.name, c.detail);
    RunFrames(world(), 2, frontEnd.get());
    const std::string text = NoticeText(notices.notices().back());
    const DrawList& drawn = frontEnd->drawList();
    ASSERT_FALSE(drawn.items.empty());
    const DrawItem& shown = drawn.items.back();
    // The latest notice is the strip's last line, under those that came with it.
    const std::string all = shown.Text();
    ASSERT_EQ(all.substr(all.rfind('\n') == std::string::npos ? 0 : all.rfind('\n') + 1), text) << all;
    ASSERT_GE(drawn.items.size(), 2u);
    const DrawItem& strip = drawn.items[drawn.items.size() - 2];
    EXPECT_EQ(strip.kind, DrawItem::Kind::Fill);
    EXPECT_NEAR(strip.rect.width, static_cast<float>(world().screen().width), 0.5f);
    EXPECT_NEAR(strip.rect.y + strip.rect.height, screenHeight, 0.5f);
    EXPECT_TRUE(strip.rect.Contains(shown.rect.Centre()));
    for (const WindowFrontEnd::TextLine& line : frontEnd->TextLines(shown)) {
      EXPECT_GE(line.box.y, strip.rect.y);
      EXPECT_LE(line.box.y + line.box.height, screenHeight + 0.5f);
    }
  }
}

// While the window is open, the whole log goes to the file the README names in the data folder,
// and only its warnings and errors reach the terminal the game was started from.
TEST_F(WindowTest, TheLogGoesToItsFileAndOnlyItsWarningsToTheTerminal) {
  ASSERT_TRUE(frontEnd);
  const std::filesystem::path caught = dataFolder() / "stderr.txt";
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  std::FILE* file = std::fopen(caught.c_str(), "w");
  ASSERT_TRUE(file);
  ::dup2(::fileno(file), STDERR_FILENO);
  engine::Log::Info("an entry of the log");
  engine::Log::Warning("a warning of the log");
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::fclose(file);
  const std::string terminal = engine::Files::ReadAllText(caught).value_or("");
  EXPECT_NE(terminal.find("a warning of the log"), std::string::npos) << terminal;
  EXPECT_EQ(terminal.find("an entry of the log"), std::string::npos) << terminal;
  const std::string log = engine::Files::ReadAllText(dataFolder() / "wuxing.log").value_or("");
  EXPECT_NE(log.find("an entry of the log"), std::string::npos) << log;
  EXPECT_NE(log.find("a warning of the log"), std::string::npos) << log;
}

}  // namespace window_test
}  // namespace wx
