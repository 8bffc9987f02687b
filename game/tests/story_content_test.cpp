#include "game/story_content.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/fixture.h"
#include "game/game_content.h"
#include "progression/story_game_level_storage.h"

namespace wx {
namespace {

using StoryContentTest = engine::testing::EngineTest;

// Each level's cut-scene stands at the level's own marker on the map, the map's markers follow the
// story's order, and the story ends on its last level.
TEST_F(StoryContentTest, EveryLevelsCutsceneIsAtItsOwnMarkerInTheStorysOrder) {
  RegisterGameContent(world());
  StoryGameLevelStorage* storage = StoryGameLevelStorage::Instance();
  ASSERT_NE(storage, nullptr);
  const auto& levels = storage->Levels();
  ASSERT_EQ(levels.size(), 5u);
  int place = 0;
  for (std::size_t m = 0; m < StoryMountains().size(); ++m) {
    const auto& markers = StoryMountains()[m].markers;
    // All but the summit stand for the next levels.
    for (std::size_t i = 0; i + 1 < markers.size(); ++i, ++place) {
      ASSERT_LT(place, 5);
      const GameLevel& level = *levels[static_cast<std::size_t>(place)];
      EXPECT_EQ(level.name(), "level_0" + std::to_string(place));
      EXPECT_EQ(markers[i], "marker_" + level.name());
      EXPECT_FALSE(level.hint.ToString().empty()) << level.name();
      EXPECT_TRUE(level.cutsceneInfo.enabled) << level.name();
      EXPECT_EQ(level.cutsceneInfo.mountainIndex, static_cast<int>(m)) << level.name();
      EXPECT_EQ(level.cutsceneInfo.levelIndex, static_cast<int>(i)) << level.name();
    }
  }
  EXPECT_EQ(place, 5);
  EXPECT_TRUE(levels[4]->isEndingLevel);
  EXPECT_EQ(levels[4]->cutsceneInfo.type, CutsceneInfo::CutsceneType::Ending);
  EXPECT_NE(StoryPageOf(levels[0]->cutsceneInfo), nullptr);
  EXPECT_NE(StoryPageOf(levels[4]->cutsceneInfo), nullptr);
  EXPECT_EQ(StoryPageOf(levels[1]->cutsceneInfo), nullptr);
}

}  // namespace
}  // namespace wx
