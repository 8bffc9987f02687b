/*
 * Ties a command to the time a state is current. BeginState subscribes to the command's end before
 * the base class goes on, so even a command that finishes at once is heard; OnEnable starts it.
 * Its end sends the controller to the next state, if one is set.
 */
#include "flow/fsm/go_fsm_command_state.h"

#include "engine/game_object.h"
#include "flow/commands/sequence_command.h"
#include "flow/fsm/go_fsm_controller.h"

namespace wx {

void GoFsmCommandState::BeginState(int previousState) {
  if (stateCommand) {
    // Unsubscribes from the remembered command, since stateCommand may have been replaced since
    // the last begin.
    if (listened_) listened_->Ended.Remove(this, &GoFsmCommandState::HandleCommandEnded);
    listened_ = stateCommand;
    stateCommand->Ended.Add(this, &GoFsmCommandState::HandleCommandEnded);
  }
  GoFsmState::BeginState(previousState);
}

void GoFsmCommandState::EndState(int newState) {
  if (listened_) listened_->Ended.Remove(this, &GoFsmCommandState::HandleCommandEnded);
  listened_.reset();
  GoFsmState::EndState(newState);
}

void GoFsmCommandState::OnEnable() {
  // Showing the object while another state is current starts nothing, and a command already
  // running is not started again.
  if (IsCurrent() && stateCommand && !stateCommand->IsExecuting()) stateCommand->Execute();
}

void GoFsmCommandState::Reset() {
  if (stateCommand) return;
  stateCommand = GetComponent<RoutineCommandBehavior>();
  if (!stateCommand) stateCommand = GetComponentInChildren<RoutineCommandBehavior>(true);
  if (!stateCommand) stateCommand = gameObject()->AddComponent<SequenceCommand>();
}

void GoFsmCommandState::HandleCommandEnded(RoutineCommandBehavior* /*command*/) {
  if (!autoNextState) return;
  if (GoFsmController* owner = Owner()) owner->GotoState(autoNextState.get());
}

}  // namespace wx
