#pragma once
// A change trigger that also tells when the number reached its maximum or its minimum.
#include "engine/scene_event.h"
#include "framework/numbers/number_behaviour_change_event_trigger.h"

namespace wx {

class NumberBehaviourEventTrigger : public NumberBehaviourChangeEventTrigger {
 public:
  engine::SceneEvent<void> onMax;
  engine::SceneEvent<void> onMin;

 protected:
  // onChange, then onMax when the value is at or above the maximum, then onMin when at or below
  // the minimum.
  void HandleValueChanged(NumberBehaviour* number, float amount) override;
};

}  // namespace wx
