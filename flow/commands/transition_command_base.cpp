/*
 * Takes a transition manager through one or two moves: RoutineCommand chooses them, and Play
 * starts one and polls until the manager leaves its moving state. The manager is looked up again
 * at each poll, so one that is gone ends the wait.
 */
#include "flow/commands/transition_command_base.h"

#include "flow/commands/command_steps.h"

namespace wx {

bool TransitionCommandBase::IsInState(TransitionManager::StateTypes state) const {
  const TransitionManager* manager = Transition();
  return manager && manager->State() == state;
}

engine::Routine TransitionCommandBase::Play(bool in) {
  TransitionManager* manager = Transition();
  if (!manager) co_return;
  // The manager's listeners may destroy the command.
  const engine::Ref<TransitionCommandBase> self(this);
  if (in)
    manager->TransitionIn();
  else
    manager->TransitionOut();
  if (!self || !waitTransitionComplete) co_return;
  const TransitionManager::StateTypes moving =
      in ? TransitionManager::StateTypes::TransitionIn : TransitionManager::StateTypes::TransitionOut;
  // Tested at once: a move that completes as it starts costs no frame.
  while (IsInState(moving)) co_await engine::NextFrame();
}

engine::Routine TransitionCommandBase::RoutineCommand() {
  TransitionManager* manager = Transition();
  if (!manager) co_return;
  const engine::Ref<TransitionCommandBase> self(this);
  switch (transitionType) {
    case TransitionTypes::In:
      co_await Play(true);
      break;
    case TransitionTypes::Out:
      co_await Play(false);
      break;
    case TransitionTypes::InAndOut:
      co_await Play(true);
      // Play also returns when a listener destroyed this command, so this must come before the
      // fields are read.
      if (!self) co_return;
      // When moves are not waited for, the pause counts from the start of the in move: with a move
      // of 2 seconds and a pause of 3, the out move starts after 3 seconds, not 5.
      co_await CommandSteps::WaitSeconds(inAndOutWaitTime, ignoreTimeScale);
      co_await Play(false);
      break;
    case TransitionTypes::InInstantly:
      // Instant moves are not waited for, whatever waitTransitionComplete says.
      manager->TransitionIn(true);
      break;
    case TransitionTypes::OutInstantly:
      manager->TransitionOut(true);
      break;
  }
}

}  // namespace wx
