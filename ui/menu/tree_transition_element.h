#pragma once
// One page of a menu tree: it shows and hides through the transition manager on its own object.
#include "engine/component.h"
#include "ui/transitions/transition_manager.h"

namespace wx {

class TreeTransitionElement : public engine::Behaviour {
 public:
  // The transition manager of its own object (the scene always gives it one).
  TransitionManager* Transition() const { return GetComponent<TransitionManager>(); }
};

}  // namespace wx
