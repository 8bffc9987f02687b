#pragma once
// Destroys its scene object once the transition manager on that object has hidden it: at once
// when the manager is already out when this is enabled, else when the out move completes.
#include "engine/component.h"
#include "engine/object.h"
#include "transitions/transition_manager.h"

namespace wx {

class DestroyWhenTransitionOutCompleted : public engine::Behaviour {
 public:
  void OnEnable() override;

 private:
  void HandleOutCompleted(TransitionManager* manager, bool instant, TransitionManager::StateTypes prevState);

  engine::Ref<TransitionManager> listened_;
};

}  // namespace wx
