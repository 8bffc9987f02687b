/*
 * Checks that a routine command awaiting a page transition keeps executing until the transition is
 * over, then raises Ended once.
 */
#include <gtest/gtest.h>

#include "engine/testing/fixture.h"
#include "flow/commands/routine_command_behavior.h"
#include "transitions/simple_transition_manager.h"

namespace wx {
namespace command_transition_test {

// A command that shows a page and ends when the page is in.
class ShowPage : public RoutineCommandBehavior {
 public:
  // Must be set before Execute, since the routine dereferences it at once.
  engine::Ref<TransitionManager> page;

 protected:
  engine::Routine RoutineCommand() override { co_await page->TransitionInRoutine(); }
};

class CommandTransitionTest : public engine::testing::EngineTest {};

TEST_F(CommandTransitionTest, ACommandAwaitsATransitionToItsEnd) {
  auto* page = Make("page")->AddComponent<SimpleTransitionManager>();
  // The 0.5 s delay falls between the two checks: after 0.3 s the page still waits, after 0.7 s it
  // is in and the awaiting routine has returned.
  page->SetDelayIn(0.5f);
  auto* command = Make("command")->AddComponent<ShowPage>();
  command->page = page;
  int ended = 0;
  command->Ended.Add([&](RoutineCommandBehavior*) { ++ended; });
  command->Execute();
  EXPECT_TRUE(command->IsExecuting());
  RunFor(0.3f);
  EXPECT_EQ(page->State(), TransitionManager::StateTypes::TransitionIn);  // waiting out its delay
  EXPECT_EQ(ended, 0);
  RunFor(0.4f);
  EXPECT_EQ(page->State(), TransitionManager::StateTypes::In);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(command->IsExecuting());
}

}  // namespace command_transition_test
}  // namespace wx
