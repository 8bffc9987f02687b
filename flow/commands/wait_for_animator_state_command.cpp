/*
 * Polls the animator once per frame until the layer's state and progress both fit.
 */
#include "flow/commands/wait_for_animator_state_command.h"

namespace wx {

bool WaitForAnimatorStateCommand::HasReachedState() const {
  if (!animator) return true;
  // With allowTransition off, a layer in transition fails even if its current state already
  // matches.
  if (!allowTransition && animator->IsInTransition(layerIndex)) return false;
  const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(layerIndex);
  // Frames rarely land exactly on the threshold, so 1.03 must pass for a threshold of 1.
  return state.IsName(stateName) && state.normalizedTime >= normalizedTime;
}

engine::Routine WaitForAnimatorStateCommand::RoutineCommand() {
  while (!HasReachedState()) co_await engine::NextFrame();
}

}  // namespace wx
