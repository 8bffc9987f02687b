/*
 * Checks that a level event hands the level it is invoked with to a bound component, which it
 * reaches through a message registered by name.
 */
#include "progression/game_level.h"

#include <gtest/gtest.h>

#include "engine/testing/fixture.h"

namespace wx {
namespace {

// Shows the level it is handed through its bound message.
class LevelTitle : public engine::Behaviour {
 public:
  // The binding in the test looks the method up by this string, so both spellings must match.
  LevelTitle() { RegisterMessage("ShowLevel", &LevelTitle::ShowLevel); }
  void ShowLevel(engine::Ref<GameLevel> level) { shown = level; }
  engine::Ref<GameLevel> shown;
};

using GameLevelTest = engine::testing::EngineTest;

TEST_F(GameLevelTest, ALevelEventHandsTheLevelToItsBindings) {
  auto* level = world().resources().CreateAt<GameLevel>("Levels/level_1", "level_1");
  auto* title = Make("title")->AddComponent<LevelTitle>();
  GameLevelEvent chosen;
  chosen.AddBinding(title, "ShowLevel");
  chosen.Invoke(level);
  EXPECT_TRUE(title->shown == level);
}

}  // namespace
}  // namespace wx
