// The game started in a world as the game itself starts it: the random source of each start, what
// is saved when it quits or pauses, the pause while its screen cannot be drawn, and the notices
// about the player's stored data.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/game_loop.h"
#include "app/notice_board.h"
#include "app/screen_pause.h"
#include "app/terminal/cell_grid.h"
#include "app/terminal/notice_line.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/storage_notices.h"
#include "engine/testing/fixture.h"
#include "framework/time/time_scaler.h"
#include "localization/localization.h"

namespace wx {
namespace game_start_test {

using Language = LocalizationLanguageTypes;

class GameStartTest : public engine::testing::EngineTest {
 protected:
  enum class End { Quit, Pause, Nothing };

  // One start of the game on the data folder, in a world of its own, up to its first frame; what
  // `inspect` reads of it then. The run ends as `end` says: by the game's Quit, by a pause after
  // which the process is gone, or with no word at all.
  template <class Inspect>
  static auto Run(const std::filesystem::path& data, std::optional<int> seed, End end, Inspect inspect) {
    engine::World world;
    engine::WorldScope scope(world);
    engine::Files::SetPersistentDataPath(data);
    EXPECT_TRUE(StartGame(world, seed));
    world.Tick(1.f / kFramesPerSecond);
    auto seen = inspect(world);
    if (end == End::Quit) world.Quit();
    if (end == End::Pause) world.SetApplicationPause(true);
    return seen;
  }
};

TEST_F(GameStartTest, EveryStartHasARandomSourceOfItsOwnUnlessASeedIsGiven) {
  int run = 0;
  auto state = [&](std::optional<int> seed) {
    return Run(dataFolder() / std::to_string(++run), seed, End::Quit,
               [](engine::World& world) { return world.random().state(); });
  };
  EXPECT_NE(state(std::nullopt), state(std::nullopt));
  EXPECT_EQ(state(5), state(5));
  EXPECT_NE(state(5), state(6));
}

TEST_F(GameStartTest, TheLanguageChosenIsKeptWhenTheGameQuitsOrPauses) {
  struct Case {
    const char* how;
    End end;
    Language next;
  };
  const Case cases[] = {
      {"quit", End::Quit, Language::Chinese},
      {"paused, then gone", End::Pause, Language::Chinese},
      {"gone without a word", End::Nothing, Language::English},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const std::filesystem::path data = dataFolder() / std::to_string(++run);
    Run(data, 1, c.end, [](engine::World&) {
      Localization::SetCurrentLanguage(Language::Chinese);
      return 0;
    });
    EXPECT_EQ(Run(data, 1, End::Quit, [](engine::World&) { return Localization::CurrentLanguage(); }), c.next);
  }
}

TEST_F(GameStartTest, TheGameStandsStillWhileItsScreenCannotBeDrawnBesideOtherSlowing) {
  engine::GameObject* slowMotion = Make("Slow motion");
  TimeScaler::AddScale(0.5f, engine::Ref<engine::Object>(slowMotion));
  ScreenPause pause(world());
  auto scaleAfterFrames = [&] {
    Tick();
    Tick();
    return world().time().timeScale();
  };
  EXPECT_EQ(scaleAfterFrames(), 0.5f);
  pause.SetDrawable(false);
  EXPECT_TRUE(pause.paused());
  EXPECT_EQ(scaleAfterFrames(), 0.f);
  pause.SetDrawable(false);
  EXPECT_EQ(scaleAfterFrames(), 0.f);
  pause.SetDrawable(true);
  EXPECT_FALSE(pause.paused());
  EXPECT_EQ(scaleAfterFrames(), 0.5f);
  // A scene load leaves the pause in place.
  pause.SetDrawable(false);
  world().scenes().Register("Elsewhere", [] {});
  ASSERT_TRUE(world().scenes().LoadScene("Elsewhere").ok());
  EXPECT_EQ(scaleAfterFrames(), 0.f);
}

TEST_F(GameStartTest, ANoticeAboutStoredDataIsShownForAWhileAndPrintedOnce) {
  NoticeBoard screen;
  NoticeBoard printer;
  EXPECT_EQ(screen.Shown(world()), "");
  engine::StorageNotices::Current().ReportKeptAside("/data/Saves/save.dat", "/data/Saves/save.dat.bad");
  EXPECT_EQ(screen.Shown(world()), "save.dat was damaged: kept as save.dat.bad");
  RunFor(static_cast<float>(NoticeBoard::kShownSeconds) - 1);
  EXPECT_EQ(screen.Shown(world()), "save.dat was damaged: kept as save.dat.bad");
  RunFor(2);
  EXPECT_EQ(screen.Shown(world()), "");

  engine::StorageNotices::Current().ReportSaveFailed("preferences.json", "disk full");
  EXPECT_EQ(screen.Shown(world()), "preferences.json could not be saved");
  const auto taken = printer.TakeUntold(world());
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(NoticeLine(taken[1]), "wuxing: preferences.json could not be saved");
  EXPECT_TRUE(printer.TakeUntold(world()).empty());
  // What the screen has shown is told; what came after it is not.
  EXPECT_TRUE(screen.TakeUntold(world()).empty());
  engine::StorageNotices::Current().ReportSaveFailed("save.dat", "disk full");
  ASSERT_EQ(screen.TakeUntold(world()).size(), 1u);

  std::setlocale(LC_CTYPE, "C.UTF-8");
  CellGrid grid({30, 3});
  grid.Put(0, 2, "keys of the duel");
  DrawNoticeLine(grid, "save.dat was damaged: kept as save.dat.bad");
  EXPECT_EQ(grid.RowText(2), " save.dat was damaged: kept   ");
  EXPECT_TRUE(grid.At(0, 2).style.reverse);
  EXPECT_TRUE(grid.At(29, 2).style.reverse);
  EXPECT_EQ(grid.RowText(1), std::string(30, ' '));
}

// Notices that come together stay together, and each is shown whole where the screen has room:
// wrapped, never cut at the screen's edge.
TEST_F(GameStartTest, NoticesThatComeTogetherAreShownTogetherEachWrappedToTheScreen) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  NoticeBoard screen;
  engine::StorageNotices::Current().ReportKeptAside("save.dat", "save.dat.bad");
  engine::StorageNotices::Current().ReportKeptAside("preferences.json", "preferences.json.bad");
  const std::string shown = screen.Shown(world());
  EXPECT_EQ(shown,
            "save.dat was damaged: kept as save.dat.bad\npreferences.json was damaged: kept as preferences.json.bad");
  for (int i = 0; i < 5; ++i) engine::StorageNotices::Current().ReportKeptAside("p" + std::to_string(i), "b");
  Tick();
  EXPECT_EQ(screen.Shown(world()), "p2 was damaged: kept as b\np3 was damaged: kept as b\np4 was damaged: kept as b")
      << "the latest few";

  struct Case {
    GridSize size;
    std::vector<std::string> rows;  // the last rows, trailing blanks dropped
  };
  const Case cases[] = {
      {{40, 24},
       {" save.dat was damaged: kept as", " save.dat.bad", " preferences.json was damaged: kept as",
        " preferences.json.bad"}},
      {{80, 24},
       {" save.dat was damaged: kept as save.dat.bad", " preferences.json was damaged: kept as preferences.json.bad"}},
      // Room for three lines: the latest notice whole.
      {{40, 12}, {"", " preferences.json was damaged: kept as", " preferences.json.bad"}},
  };
  for (const Case& c : cases) {
    CellGrid grid(c.size);
    DrawNoticeLine(grid, shown);
    const int first = c.size.rows - static_cast<int>(c.rows.size());
    for (int row = first; row < c.size.rows; ++row) {
      std::string text = grid.RowText(row);
      text.erase(text.find_last_not_of(' ') + 1);
      EXPECT_EQ(text, c.rows[static_cast<size_t>(row - first)])
          << c.size.columns << "x" << c.size.rows << " row " << row;
    }
  }
}

// A damaged save and damaged preferences found as the game starts are both told.
TEST_F(GameStartTest, DamagedPreferencesAreToldAsADamagedSaveIs) {
  const std::filesystem::path data = dataFolder() / "damaged";
  std::filesystem::create_directories(data / "Saves");
  ASSERT_TRUE(engine::Files::WriteAllText(data / "Saves" / "save.dat", "{\"ints\":").ok());
  ASSERT_TRUE(engine::Files::WriteAllText(data / "preferences.json", "{\"ints\":").ok());
  const std::string shown = Run(data, 1, End::Quit, [](engine::World& world) { return NoticeBoard().Shown(world); });
  EXPECT_NE(shown.find("save.dat was damaged: kept as save.dat.bad"), std::string::npos) << shown;
  EXPECT_NE(shown.find("preferences.json was damaged: kept as preferences.json.bad"), std::string::npos) << shown;
}

}  // namespace game_start_test
}  // namespace wx
