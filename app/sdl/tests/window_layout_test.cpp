// Where the window puts texts: wrapped paragraphs clear of what stands around them, and glyphs in
// the middle of their tiles, in the Latin font and in the Chinese one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/sdl/tests/window_test_fixture.h"
#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/duel_journal.h"
#include "game/menu_scenes.h"
#include "localization/localization.h"
#include "presentation/spell_hit_vfx_info.h"
#include "rules/board/element_info.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"
#include "rules/spells/spell_setting.h"
#include "ui/displayers/text_displayer.h"

namespace wx {
namespace window_test {

namespace {

// Whether the first rectangle lies inside the second, give or take a pixel.
bool Inside(const WindowRect& a, const WindowRect& b) {
  constexpr float kSlack = 1;
  return a.x >= b.x - kSlack && a.y >= b.y - kSlack && a.x + a.width <= b.x + b.width + kSlack &&
         a.y + a.height <= b.y + b.height + kSlack;
}

// The boxes of the particles' discs that the frame drew (each disc its centre and then its rim).
std::vector<WindowRect> ParticleDiscs(const DrawList& drawn) {
  constexpr size_t kDiscPoints = 9;
  std::vector<WindowRect> discs;
  for (const DrawItem& item : drawn.items) {
    if (item.kind != DrawItem::Kind::Mesh || !item.additive) continue;
    for (size_t at = 0; at + kDiscPoints <= item.points.size(); at += kDiscPoints) {
      const engine::Vector2 centre = item.points[at].position, rim = item.points[at + 1].position;
      const float radius = (rim - centre).magnitude();
      discs.push_back({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius});
    }
  }
  return discs;
}

// Whether the rectangles share some place, or stand closer side by side than `gap`.
bool Overlap(const WindowRect& a, const WindowRect& b, float gap = 0) {
  return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The box that holds all the rectangles.
WindowRect Around(const std::vector<WindowRect>& rects) {
  if (rects.empty()) return {};
  float left = rects[0].x, top = rects[0].y, right = left + rects[0].width, bottom = top + rects[0].height;
  for (const WindowRect& r : rects) {
    left = std::min(left, r.x);
    top = std::min(top, r.y);
    right = std::max(right, r.x + r.width);
    bottom = std::max(bottom, r.y + r.height);
  }
  return {left, top, right - left, bottom - top};
}

std::string Describe(const WindowRect& r) {
  return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
}

}  // namespace

class WindowLayoutTest : public WindowTest {
 protected:
  // The boxes of the text's lines, as the window draws them.
  std::vector<WindowRect> LineBoxes(const DrawItem& item) {
    std::vector<WindowRect> boxes;
    for (const WindowFrontEnd::TextLine& line : frontEnd->TextLines(item)) boxes.push_back(line.box);
    return boxes;
  }

  // Clicks the button whose label shows the text, by its click event, and lets its page come in.
  void Open(const std::string& label, const std::string& shown) {
    ASSERT_TRUE(RunUntil([&] { return frontEnd->drawList().FindText(label) != nullptr; }, 600)) << label;
    auto* button = frontEnd->drawList().FindText(label)->object->GetComponentInParent<engine::Button>();
    ASSERT_TRUE(button) << label;
    button->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return frontEnd->drawList().FindText(shown) != nullptr; }, 600)) << shown;
    RunFrames(world(), 40, frontEnd.get());
  }
  // The lines of every text drawn stay inside the text's rectangle; the page shows
  // `fewest` texts at least (a fresh game's stamps page has two: its heading and Back).
  void ExpectTextsInside(const std::string& page, int fewest = 4) {
    SCOPED_TRACE(page);
    int texts = 0;
    for (const DrawItem& item : frontEnd->drawList().items) {
      if (item.kind != DrawItem::Kind::Text) continue;
      ++texts;
      for (const WindowRect& line : LineBoxes(item))
        EXPECT_TRUE(Inside(line, item.rect))
            << "\"" << item.Text() << "\" " << Describe(line) << " out of " << Describe(item.rect);
    }
    EXPECT_GE(texts, fewest);
  }
  Creature* Side(int index) {
    for (Creature* creature : world().FindObjectsOfType<Creature>())
      if (creature->index == index) return creature;
    return nullptr;
  }

  // The box of the pixels of the shot inside the area that stand out from the area's corner.
  static WindowRect Ink(const Png& shot, const WindowRect& area) {
    const engine::Color32 ground = shot.At({area.x + 3, area.y + 3});
    std::vector<WindowRect> inked;
    for (float y = std::ceil(area.y); y < area.y + area.height; ++y)
      for (float x = std::ceil(area.x); x < area.x + area.width; ++x)
        if (!Near(shot.At({x, y}), ground, 90)) inked.push_back({x, y, 1, 1});
    return Around(inked);
  }
};

// The goal of the rules page is a paragraph that wraps over several lines: they stay inside its
// box, and no text of the page (the heading above, the table's headings and rows below) shares a
// line's place with another or runs on into one beside it, in English and in Chinese.
TEST_F(WindowLayoutTest, TheRulesGoalWrapsClearOfTheTextsAroundItInEachLanguage) {
  ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene) && frontEnd->drawList().FindText("Rules"); }));
  Click(*frontEnd->drawList().FindText("Rules"));
  struct Case {
    LocalizationLanguageTypes language;
    const char* goal;
    const char* backRow;
  };
  const Case cases[] = {{LocalizationLanguageTypes::English, "Bring your opponent", "Back row"},
                        {LocalizationLanguageTypes::Chinese, "把对手的生命值", "后排"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goal);
    Localization::SetCurrentLanguage(c.language);
    ASSERT_TRUE(RunUntil(
        [&] { return frontEnd->drawList().FindText(c.goal) && frontEnd->drawList().FindText(c.backRow); }, 300));
    RunFrames(world(), 30, frontEnd.get());
    const DrawList& drawn = frontEnd->drawList();
    const DrawItem* goal = drawn.FindText(c.goal);
    ASSERT_TRUE(goal);
    const std::vector<WindowRect> goalLines = LineBoxes(*goal);
    EXPECT_GE(goalLines.size(), 2u) << "the goal wraps";
    const WindowRect block = Around(goalLines);
    EXPECT_GE(block.y, goal->rect.y - 0.5f) << Describe(block) << " in " << Describe(goal->rect);
    EXPECT_LE(block.y + block.height, goal->rect.y + goal->rect.height + 0.5f)
        << Describe(block) << " in " << Describe(goal->rect);

    // Two texts on one line read as one closer than this.
    constexpr float kApart = 24;
    std::vector<const DrawItem*> texts;
    for (const DrawItem& item : drawn.items)
      if (item.kind == DrawItem::Kind::Text && item.object->transform()->IsChildOf(goal->object->transform()->root()))
        texts.push_back(&item);
    ASSERT_GT(texts.size(), 10u);
    for (size_t i = 0; i < texts.size(); ++i)
      for (size_t j = i + 1; j < texts.size(); ++j)
        for (const WindowRect& a : LineBoxes(*texts[i]))
          for (const WindowRect& b : LineBoxes(*texts[j]))
            EXPECT_FALSE(Overlap(a, b, kApart)) << "\"" << texts[i]->Text().substr(0, 30) << "\" " << Describe(a)
                                                << " and \"" << texts[j]->Text().substr(0, 30) << "\" " << Describe(b);
  }
}

// Each tile's glyph stands in the middle of its tile, on both boards (the opponent's is mirrored):
// the body of its letters, and the pixels drawn, in the Chinese font of the element's character
// and in the Latin font of a capital.
TEST_F(WindowLayoutTest, TileGlyphsStandInTheMiddleOfTheirTilesInBothFonts) {
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  for (const char* letter : {"", "M"}) {
    SCOPED_TRACE(*letter ? "Latin" : "Chinese");
    std::vector<engine::Text*> glyphs;
    for (auto* creature : world().FindObjectsOfType<Creature>())
      for (int i = 0; i < 2 * creature->ElementsBoard()->RowElementsCount(); ++i) {
        engine::Text* glyph = creature->ElementsBoard()
                                  ->GetButtonByIndex(i)
                                  ->iconRectTransform->gameObject()
                                  ->GetComponentInChildren<engine::Text>();
        ASSERT_TRUE(glyph);
        if (*letter) glyph->SetText(letter);
        glyphs.push_back(glyph);
      }
    RunFrames(world(), 2, frontEnd.get());
    const auto shot = Shot(*letter ? "latin_glyphs" : "chinese_glyphs");
    ASSERT_TRUE(shot->ok());
    for (engine::Text* glyph : glyphs) {
      SCOPED_TRACE(glyph->text());
      const WindowRect tile = RectOnScreen(*static_cast<const engine::RectTransform*>(glyph->transform()->parent()),
                                           nullptr, world().screen());
      const DrawItem* drawn = nullptr;
      for (const DrawItem& item : frontEnd->drawList().items)
        if (item.object == glyph->gameObject()) drawn = &item;
      ASSERT_TRUE(drawn);
      const auto lines = frontEnd->TextLines(*drawn);
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NEAR(lines[0].body.Centre().y, tile.Centre().y, 0.5f)
          << Describe(lines[0].body) << " in " << Describe(tile);
      const WindowRect ink = Ink(*shot, tile);
      ASSERT_GT(ink.height, 10) << "the glyph is drawn";
      EXPECT_NEAR(ink.Centre().y, tile.Centre().y, 2.f) << Describe(ink) << " in " << Describe(tile);
      EXPECT_NEAR(ink.Centre().x, tile.Centre().x, 2.f) << Describe(ink) << " in " << Describe(tile);
    }
  }
}

// With two people at the keyboard, the top player's selected cast shows its preview over the
// bottom side: drawn after everything of the bottom side's interface, and nothing drawn later
// covers its lines.
TEST_F(WindowLayoutTest, TheTopPlayersPreviewIsDrawnAboveTheBottomSide) {
  ASSERT_TRUE(
      RunUntil([&] { return InScene(kHomeScene) && frontEnd->drawList().FindText("Two players on this machine"); }));
  Click(*frontEnd->drawList().FindText("Two players on this machine"));
  ASSERT_TRUE(RunUntil([&] { return InScene(kDuelScene) && GameController::RoundController(); }, 3000));
  RunFrames(world(), 90, nullptr);
  VsGameRoundController* rounds = GameController::RoundController();
  Creature* bottom = rounds->CreatureSequence()[0].get();
  Creature* top = rounds->CreatureSequence()[1].get();
  rounds->StartRoundFor(top);
  ASSERT_TRUE(RunUntil([&] { return rounds->CurrentCreature() == top && !rounds->IsChangingRound(); }, 600));
  RunFrames(world(), 60, nullptr);
  ElementsBoard* board = top->ElementsBoard();
  for (int tile : {7, 8, 9}) board->buttons[static_cast<size_t>(tile)]->SetElementType(ElementType::Fire);
  for (int tile : {7, 8, 9}) board->AddActiveButtonAt(tile);
  RunFrames(world(), 2, frontEnd.get());
  const DrawList& drawn = frontEnd->drawList();
  const DrawItem* preview = drawn.FindText("A flame deals 12 fire damage to the opponent.");
  ASSERT_TRUE(preview);
  const size_t at = static_cast<size_t>(preview - drawn.items.data());
  const std::vector<WindowRect> lines = LineBoxes(*preview);
  ASSERT_FALSE(lines.empty());
  for (size_t i = 0; i < drawn.items.size(); ++i) {
    const DrawItem& item = drawn.items[i];
    if (i > at) {
      for (const WindowRect& line : lines)
        EXPECT_FALSE(Overlap(item.rect, line)) << item.object->name() << " covers the preview";
    }
    if (item.object && item.object->transform()->IsChildOf(bottom->Ui()->transform())) {
      EXPECT_LT(i, at) << item.object->name() << " of the bottom side is drawn over the preview";
    }
  }
}

// A spell's page of the rules tells what the spell does in letters as large as the first page's
// goal, in lines inside the page's description, for each of the spells.
TEST_F(WindowLayoutTest, EachSpellsPageOfTheRulesIsWrittenAsLargeAsTheGoal) {
  ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene) && frontEnd->drawList().FindText("Rules"); }));
  ASSERT_NO_FATAL_FAILURE(Open("Rules", "Bring your opponent"));
  const int goalSize = frontEnd->drawList().FindText("Bring your opponent")->fontSize;
  for (const char* spell : {"Shield", "Sword", "Tree of Life", "Thorns", "Rain", "Wave", "Blazing Speed", "Flame",
                            "Earth Barrier", "Sandstorm"}) {
    SCOPED_TRACE(spell);
    const DrawItem* icon = frontEnd->drawList().FindText(spell);
    ASSERT_TRUE(icon);
    icon->object->GetComponentInParent<engine::Button>()->onClick.Invoke();
    const DrawItem* description = nullptr;
    ASSERT_TRUE(RunUntil([&] {
      description = nullptr;
      for (const DrawItem& item : frontEnd->drawList().items)
        if (item.kind == DrawItem::Kind::Text && item.object->name() == "Description") description = &item;
      return description != nullptr;
    }));
    EXPECT_EQ(description->fontSize, goalSize) << description->Text();
    ASSERT_FALSE(LineBoxes(*description).empty());
    for (const WindowRect& line : LineBoxes(*description)) EXPECT_TRUE(Inside(line, description->rect));
    ASSERT_NO_FATAL_FAILURE(Open("Contents", "Bring your opponent"));
  }
}

// The texts of the Medals page (a locked arena with a long name among them) and of the stamps'
// page stay inside their rectangles, in each language.
TEST_F(WindowLayoutTest, TheMedalsAndStampsTextsStayInsideTheirBoxes) {
  ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene) && frontEnd->drawList().FindText("Medals"); }));
  struct Case {
    LocalizationLanguageTypes language;
    const char *medals, *arenas, *back, *home, *encounters, *meet, *stamps, *stampsWon;
  };
  const Case cases[] = {{LocalizationLanguageTypes::English, "Medals", "Sandstorm Canyon", "Back",
                         "Versus the computer", "Encounters", "Meet an opponent", "Stamps", "Stamps won"},
                        {LocalizationLanguageTypes::Chinese, "勋章", "场地", "返回", "对战电脑", "奇遇", "迎战对手",
                         "印章", "赢得的印章"}};
  for (const Case& c : cases) {
    Localization::SetCurrentLanguage(c.language);
    RunFrames(world(), 2, frontEnd.get());
    ASSERT_NO_FATAL_FAILURE(Open(c.medals, c.arenas));
    ExpectTextsInside(c.medals);
    ASSERT_NO_FATAL_FAILURE(Open(c.back, c.home));
    ASSERT_NO_FATAL_FAILURE(Open(c.encounters, c.meet));
    ASSERT_NO_FATAL_FAILURE(Open(c.stamps, c.stampsWon));
    ExpectTextsInside(c.stamps, 2);
    ASSERT_NO_FATAL_FAILURE(Open(c.back, c.meet));
    ASSERT_NO_FATAL_FAILURE(Open(c.back, c.home));
  }
}

// The journal of the duel gives each of its lines a line of its own, clear of the sparks of a
// spell bursting on the computer's mage and of the cloud of a lasting effect on it. Off until the
// journal has its own place beside the mages: today its box lies over the computer's mage.
TEST_F(WindowLayoutTest, TheJournalsLinesStandWholeAndClearOfTheSparks) {
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  Creature* player = Side(0);
  Creature* computer = Side(1);
  ASSERT_TRUE(player && computer);
  for (Creature* creature : {player, computer}) {
    creature->Stats()->hpTotal = 1000;
    creature->Stats()->SetHpCurrent(1000);
  }
  DuelJournal* journal = world().FindObjectOfType<DuelJournal>();
  ASSERT_TRUE(journal);
  // Lines as long as a journal's longest.
  const std::vector<std::string> lines = {
      "Computer casts Earth Barrier (power 6)",   "Player: Earth Barrier: Damage reduced 3",
      "Computer: Blazing Speed: turns +1",        "Player casts Tree of Life (power 4)",
      "Computer: Thorns: 3 damage, power 2 left", "Player: Tree of Life: restores 4 hit points"};
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  computer->CastSpell(world().resources().Load<SpellSetting>("Spells/metal_in_shield"), 3);
  ASSERT_TRUE(RunUntil([&] { return computer->ActionController().AllComplete(); }, 1200));
  player->CastSpell(world().resources().Load<SpellSetting>("Spells/fire_out_flame"), 4);
  ASSERT_TRUE(RunUntil(
      [&] {
        auto* hit = world().FindObjectOfType<SpellHitVFXInfo>();
        return hit && hit->target.get() == computer && ParticleDiscs(frontEnd->drawList()).size() > 40;
      },
      600, true));
  journal->GetComponent<TextDisplayer>()->SetText(text);
  RunFrames(world(), 1, frontEnd.get());
  const DrawItem* drawn = frontEnd->drawList().FindText(lines.front());
  ASSERT_TRUE(drawn);
  const std::vector<WindowRect> boxes = LineBoxes(*drawn);
  EXPECT_EQ(boxes.size(), lines.size()) << "a line of the journal wraps";
  for (const WindowRect& disc : ParticleDiscs(frontEnd->drawList()))
    for (const WindowRect& box : boxes) EXPECT_FALSE(Overlap(disc, box)) << Describe(disc) << " on " << Describe(box);
}

// The outline of the keys' selection on the player's board shows in the player's round only: not
// while the computer plays.
TEST_F(WindowLayoutTest, ThePlayersSelectionIsOutlinedInThePlayersRoundOnly) {
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  SpellElementButton* tile = PlayerTiles().at(3);
  engine::EventSystem::current(world())->SetSelectedGameObject(tile->gameObject());
  const auto outlined = [&] {
    RunFrames(world(), 1, frontEnd.get());
    for (const DrawItem& item : frontEnd->drawList().items)
      if (item.kind == DrawItem::Kind::Outline && item.object == tile->gameObject()) return true;
    return false;
  };
  ASSERT_TRUE(outlined()) << "in the player's round";
  VsGameRoundController* rounds = GameController::RoundController();
  rounds->StartRoundFor(Side(1));
  ASSERT_TRUE(RunUntil([&] { return rounds->CurrentCreature() == Side(1) && !rounds->IsChangingRound(); }, 600));
  EXPECT_EQ(engine::EventSystem::current(world())->currentSelectedGameObject(), tile->gameObject());
  EXPECT_FALSE(outlined()) << "in the computer's round";
}

}  // namespace window_test
}  // namespace wx
