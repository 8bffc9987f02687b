#pragma once
// Plays the transition manager set in its field.
#include "engine/game_object.h"
#include "engine/object.h"
#include "flow/commands/transition_command_base.h"
#include "transitions/transition_manager.h"

namespace wx {

class TransitionCommand : public TransitionCommandBase {
 public:
  engine::Ref<TransitionManager> transition;

  TransitionManager* Transition() const override { return transition.get(); }
  // Called by authoring tools when the component is reset: an empty field takes the transition
  // manager on the same object.
  void Reset() {
    if (!transition) transition = GetComponent<TransitionManager>();
  }
};

}  // namespace wx
