/*
 * Writes set a clamped target, and Update moves the shown value toward it by one step per frame.
 * Changes to the shown value made here pass through Show, which notifies only when the value
 * differs.
 */
#include "framework/numbers/smooth_number_behaviour.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/world.h"
#include "framework/numbers/range_rules.h"

namespace wx {

void SmoothNumberBehaviour::SetTargetValue(float value) {
  targetValue = detail::ClampIntoRange(value, minValue, maxValue);
  targetValueSetBefore = true;
}

void SmoothNumberBehaviour::Show(float value) {
  if (value == currentValue) return;
  const float old = currentValue;
  currentValue = value;
  OnValueAsFloatChanged(value - old);
}

void SmoothNumberBehaviour::FollowInstantly() {
  Show(TargetValue());
  // Leftover velocity would carry the next damped step past the target.
  currentVelocity = 0;
}

void SmoothNumberBehaviour::SetCurrentValue(float value) { Show(value); }

void SmoothNumberBehaviour::Update() {
  const engine::Clock& clock = engine::Time();
  const float dt = ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
  const float target = TargetValue();
  const float next = engine::Mathf::SmoothDamp(currentValue, target, currentVelocity, smoothTime, maxSpeed, dt);
  // With threshold 0.01 and target 1, a step to 0.995 lands on 1 instead.
  if (snapThreshold != 0 && std::fabs(next - target) < std::fabs(snapThreshold)) {
    FollowInstantly();
    return;
  }
  Show(next);
}

}  // namespace wx
