/*
 * Polls the other command once per frame, testing its state and the time-out before each wait.
 */
#include "flow/commands/wait_command_command.h"

#include "engine/world.h"

namespace wx {

bool WaitCommandCommand::HasArrivedAtWaitingState() const {
  if (!command) return true;
  return command->IsExecuting() == (waitForState == CommandStateType::Executing);
}

engine::Routine WaitCommandCommand::RoutineCommand() {
  float elapsed = 0;
  // With timeOut 0 the second clause never ends the loop; with 1 and frames of 0.4 seconds it ends
  // after the third, at 1.2.
  while (!HasArrivedAtWaitingState() && !(timeOut > 0 && elapsed >= timeOut)) {
    co_await engine::NextFrame();
    elapsed += engine::Time().deltaTime();
  }
}

}  // namespace wx
