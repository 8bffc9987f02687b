#pragma once
// A state that shows and hides itself with a transition instead of switching its object on and
// off. Without a transition it is a plain state.
#include "engine/object.h"
#include "flow/fsm/go_fsm_state.h"
#include "transitions/transition_manager.h"

namespace wx {

class GoFsmTransitionState : public GoFsmState {
 public:
  engine::Ref<TransitionManager> stateTransition;

  GoFsmTransitionState() = default;
  GoFsmTransitionState(const GoFsmTransitionState& other) : GoFsmState(other), stateTransition(other.stateTransition) {}

  // Takes the transition out at once; the transition decides over the object from then on.
  void Initialize() override;
  // Starts the in transition, then raises Began.
  void BeginState(int previousState) override;
  // Raises Ended, then starts the out transition.
  void EndState(int newState) override;

  // Called by authoring tools when the component is reset: an empty transition becomes the
  // transition on this object, else below it.
  void Reset();
};

}  // namespace wx
