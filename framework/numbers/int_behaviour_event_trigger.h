#pragma once
// Turns an integer's changes into bound events: the value, the step up or down, reaching the
// range's ends, crossing a target value, and a smoothed progress every frame.
#include "engine/object.h"
#include "engine/scene_event.h"
#include "framework/numbers/int_behaviour.h"
#include "framework/numbers/reentrancy_guard.h"
#include "framework/numbers/smooth_progress.h"
#include "framework/values/smooth_float.h"

namespace wx {

class IntBehaviourEventTrigger : public engine::Behaviour {
 public:
  class IntValueEvent : public engine::SceneEvent<int> {};
  class FloatValueEvent : public engine::SceneEvent<float> {};

  engine::Ref<IntBehaviour> intBehaviour;
  // Raise the value events and one target event on every enable too.
  bool invokeEventOnStart = true;
  IntValueEvent valueChange;
  // The amount; a change of 0 counts as a decrease.
  IntValueEvent valueDecrease;
  IntValueEvent valueIncrease;
  engine::SceneEvent<void> onMaxReached;
  engine::SceneEvent<void> onMinReached;
  int targetValue = 0;
  // Raised when the value comes up to the target or falls below it.
  engine::SceneEvent<void> onAboveOrEqualTarget;
  engine::SceneEvent<void> onBelowTarget;
  SmoothFloat smoothProgress = detail::MakeSmoothProgress();
  bool ignoreTimeScale = false;
  FloatValueEvent progressChange;
  // The value at the last change, for the target crossings.
  int lastValue = 0;

  // A missing number leaves the trigger idle.
  void OnEnable() override;
  // The smoothed progress follows the number's for one frame; progressChange when it moved.
  void Update() override;

  // Authoring reset: a missing number becomes the one on the own object.
  void Reset();

 private:
  void HandleValueChanged(IntBehaviour* number, int amount);

  ReentrancyGuard guard_{ReentrancyGuard::kHandlerDepth};
};

}  // namespace wx
