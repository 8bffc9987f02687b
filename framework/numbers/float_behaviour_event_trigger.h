#pragma once
// Turns a float number's changes into bound events: the value, the step up or down, reaching the
// range's ends, crossing a target value, and a smoothed progress every frame.
#include "engine/object.h"
#include "engine/scene_event.h"
#include "framework/numbers/float_behaviour.h"
#include "framework/numbers/reentrancy_guard.h"
#include "framework/numbers/smooth_progress.h"
#include "framework/typed_events.h"
#include "framework/values/smooth_float.h"

namespace wx {

class FloatBehaviourEventTrigger : public engine::Behaviour {
 public:
  engine::Ref<FloatBehaviour> floatBehaviour;
  // Raise the value events on every enable too (one target event is raised on enable anyway).
  bool invokeEventOnStart = true;
  FloatEvent onChange;
  // The amount, negative for a decrease; a change of 0 raises neither.
  FloatEvent onDecrease;
  FloatEvent onIncrease;
  engine::SceneEvent<void> onMaxReached;
  engine::SceneEvent<void> onMinReached;
  float targetValue = 0;
  // Raised when the value comes up to the target or falls below it.
  engine::SceneEvent<void> onAboveOrEqualTarget;
  engine::SceneEvent<void> onBelowTarget;
  SmoothFloat smoothProgress = detail::MakeSmoothProgress();
  bool ignoreTimeScale = false;
  FloatEvent onProgressChange;
  // The value at the last change, for the target crossings.
  float lastValue = 0;

  // A missing number leaves the trigger idle.
  void OnEnable() override;
  // The smoothed progress follows the number's for one frame; onProgressChange when it moved.
  void Update() override;

  // Authoring reset: a missing number becomes the one on the own object.
  void Reset();

 private:
  void HandleValueChanged(NumberBehaviour* number, float amount);

  ReentrancyGuard guard_{ReentrancyGuard::kHandlerDepth};
};

}  // namespace wx
