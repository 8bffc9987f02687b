/*
 * Polls the transition manager each frame until ShouldWait turns false.
 */
#include "flow/commands/wait_transition_command.h"

namespace wx {

bool WaitTransitionCommand::ShouldWait() const {
  if (!transition) return false;
  const TransitionManager::StateTypes state = transition->State();
  // Tested before the target comparison, so Unkown ends the wait even when another state is the
  // target.
  if (ignoreUnkownState && state == TransitionManager::StateTypes::Unkown) return false;
  return state != targetState;
}

engine::Routine WaitTransitionCommand::RoutineCommand() {
  while (ShouldWait()) co_await engine::NextFrame();
}

}  // namespace wx
