#include <gtest/gtest.h>

#include <thread>

#include "engine/files.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace engine {
namespace {

class WorldTest : public testing::EngineTest {};

TEST_F(WorldTest, WorkPostedFromAnotherThreadRunsAtTheNextFrame) {
  int ran = 0;
  std::thread other([&] { world().mainThread().Post([&] { ++ran; }); });
  other.join();
  EXPECT_EQ(ran, 0);
  Tick();
  EXPECT_EQ(ran, 1);
}

TEST_F(WorldTest, PreferencesAreSavedOnQuitInTheTestsOwnDataFolder) {
  EXPECT_EQ(Files::PersistentDataPath(), dataFolder());
  world().prefs().SetInt("volume", 7);
  world().Quit();
  Preferences reread(dataFolder() / "preferences.json");
  EXPECT_EQ(reread.GetInt("volume"), 7);
}

TEST_F(WorldTest, TwoWorldsUseTheirOwnDataFoldersAndClocks) {
  World other;
  {
    WorldScope scope(other);
    Files::SetPersistentDataPath(dataFolder() / "other");
    other.Tick(0.25f);
  }
  EXPECT_EQ(Files::PersistentDataPath(), dataFolder());
  EXPECT_FLOAT_EQ(world().time().time(), 0.f);
  EXPECT_FLOAT_EQ(other.time().time(), 0.25f);
}

TEST_F(WorldTest, TheCalendarIsTheTestsOwn) {
  EXPECT_EQ(Calendar::Current().UtcNow().Year(), 2020);
  calendar().AdvanceSeconds(86400);
  EXPECT_EQ(Calendar::Current().UtcNow().Day(), 2);
}

}  // namespace
}  // namespace engine
