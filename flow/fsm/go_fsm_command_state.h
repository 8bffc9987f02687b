#pragma once
// A state that runs a command while it is current, and can go on to a next state when the command
// ends. The command starts when the state's object is shown: the machine reports the state as
// current by then.
#include "engine/object.h"
#include "flow/commands/routine_command_behavior.h"
#include "flow/fsm/go_fsm_state.h"

namespace wx {

class GoFsmCommandState : public GoFsmState {
 public:
  engine::Ref<RoutineCommandBehavior> stateCommand;
  // Where to go when the command ends; none stays.
  engine::Ref<GoFsmState> autoNextState;

  GoFsmCommandState() = default;
  GoFsmCommandState(const GoFsmCommandState& other)
      : GoFsmState(other), stateCommand(other.stateCommand), autoNextState(other.autoNextState) {}

  GoFsmState* AutoNextState() const { return autoNextState.get(); }
  void SetAutoNextState(GoFsmState* state) { autoNextState = state; }

  void BeginState(int previousState) override;
  // Hiding the object stops a command on it or below it; a command elsewhere runs on.
  void EndState(int newState) override;

  void OnEnable() override;
  // Called by authoring tools when the component is reset: an empty command becomes the command
  // on this object, else below it, else a new sequence on this object.
  void Reset();

 private:
  void HandleCommandEnded(RoutineCommandBehavior* command);

  // The command whose end this state listens to.
  engine::Ref<RoutineCommandBehavior> listened_;
};

}  // namespace wx
