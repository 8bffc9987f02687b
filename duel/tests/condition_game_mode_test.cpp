/*
 * Checks a condition that compares the current game mode with a list of modes and, on request,
 * fires when the mode changes. The mode is static state of GameContext, so the fixture creates the
 * context in the world's resources before it sets a mode, and the tests drive the condition by
 * setting other modes.
 */
#include <gtest/gtest.h>

#include "duel/game_context.h"
#include "duel/switch_condition_game_mode.h"
#include "duel/tests/runtime_game_context.h"
#include "flow/tests/condition_test.h"
#include "persistence/values/savable_int_asset.h"
#include "persistence/values/savable_string_asset.h"

namespace wx {
namespace {

// The game context with its two saved values in memory, set to the story mode.
class ConditionGameModeTest : public testing::ConditionTest {
 protected:
  ConditionGameModeTest() {
    duel_test::CreateRuntimeGameContext(world().resources());
    GameContext::SetGameMode(GameMode::Story);
  }
};

TEST_F(ConditionGameModeTest, HoldsForTheListedModesAndNamesThem) {
  auto* condition = Condition<SwitchConditionGameMode>();
  condition->activeValues = {GameMode::AiVs, GameMode::LocalVs};
  EXPECT_EQ(condition->ConditionDescription(), "游戏模式为: AiVs, LocalVs");
  EXPECT_FALSE(condition->HasMetCondition());
  GameContext::SetGameMode(GameMode::LocalVs);
  EXPECT_TRUE(condition->HasMetCondition());
  // LocalVs is listed, so the plain result is true and the negated one false.
  condition->negateResult = true;
  EXPECT_FALSE(condition->HasMetCondition());
}

TEST_F(ConditionGameModeTest, AnnouncesAChangeOfModeOnlyWhenAskedTo) {
  auto* watching = Condition<SwitchConditionGameMode>();
  watching->detectGameModeChange = true;
  auto* quiet = Condition<SwitchConditionGameMode>();
  int& watched = Count(watching);
  int& unwatched = Count(quiet);
  Enable(watching);
  Enable(quiet);
  Tick();
  EXPECT_EQ(watched, 0);  // the mode seen at the enable is no change
  GameContext::SetGameMode(GameMode::RemoteVs);
  Tick();
  // A second tick in the same mode must not count again: one change gives one announcement.
  Tick();
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(watching->lastGameMode, GameMode::RemoteVs);
  EXPECT_EQ(unwatched, 0);
}

}  // namespace
}  // namespace wx
