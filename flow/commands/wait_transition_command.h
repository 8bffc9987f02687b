#pragma once
// Waits until a transition manager reaches a state (by default Out); optionally the state Unkown
// counts as reached too.
#include "engine/object.h"
#include "engine/routine.h"
#include "flow/commands/routine_command_behavior.h"
#include "transitions/transition_manager.h"

namespace wx {

class WaitTransitionCommand : public RoutineCommandBehavior {
 public:
  // None: nothing to wait for.
  engine::Ref<TransitionManager> transition;
  TransitionManager::StateTypes targetState = TransitionManager::StateTypes::Out;
  bool ignoreUnkownState = false;

 protected:
  engine::Routine RoutineCommand() override;

 private:
  bool ShouldWait() const;
};

}  // namespace wx
