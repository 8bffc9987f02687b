#pragma once
// Waits until a layer of an animator is in the named state and has played it to a normalized
// time (1: one full play), optionally only once the layer has left its transition.
#include <string>

#include "engine/animation/animator.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "flow/commands/routine_command_behavior.h"

namespace wx {

class WaitForAnimatorStateCommand : public RoutineCommandBehavior {
 public:
  // Required: without one (or once it is destroyed) the wait ends.
  engine::Ref<engine::Animator> animator;
  int layerIndex = 0;
  // The state's full path ("Base.Attack").
  std::string stateName;
  float normalizedTime = 1;
  // Accept the state while the layer is still in a transition.
  bool allowTransition = true;

 protected:
  engine::Routine RoutineCommand() override;

 private:
  bool HasReachedState() const;
};

}  // namespace wx
