#pragma once
// A value that moves towards a target a little on every step, like a critically damped spring,
// instead of jumping. Owners hold one of the subclasses by value as a settings field and step it
// once per frame or physics step: with the short follow time while chasing a moving target, with
// the longer inertia time while coasting to rest.
#include "engine/math/mathf.h"
#include "framework/math/math_addons.h"

namespace wx {

template <class T>
class SmoothValue {
 public:
  float followSmoothTime = 0.2f;   // seconds
  float inertiaSmoothTime = 0.5f;  // seconds
  // The speed limit handed to the damped step (0 holds the value still).
  float maxSpeed = 0.0f;
  // A step at or under this distance from the target lands on it; 0 or less never snaps.
  float snapThreshold = 0.0f;
  // The resting value, and what the value reads until it is first read or set.
  T defaultValue{};
  T value{};
  bool valueInitialized = false;

  SmoothValue() = default;
  // Starts at defaultValue, initialised and at rest. (The velocity of a subclass starts at zero
  // by itself, which is what setting the value would do; a constructor cannot reach it.)
  SmoothValue(float followSmoothTime_, float inertiaSmoothTime_, T defaultValue_, float maxSpeed_, float snapThreshold_)
      : followSmoothTime(followSmoothTime_),
        inertiaSmoothTime(inertiaSmoothTime_),
        maxSpeed(maxSpeed_),
        snapThreshold(snapThreshold_),
        defaultValue(defaultValue_),
        value(defaultValue_),
        valueInitialized(true) {}
  SmoothValue(const SmoothValue&) = default;
  SmoothValue& operator=(const SmoothValue&) = default;
  virtual ~SmoothValue() = default;

  // The first read of a value never read or set takes the default value.
  T Value() {
    if (!valueInitialized) {
      value = defaultValue;
      valueInitialized = true;
    }
    return value;
  }
  // Jumps to v and brings the motion to rest.
  void SetValue(T v) {
    value = v;
    OnValueSet();
    valueInitialized = true;
  }

  // One step with the follow time (without deltaTime: the frame's scaled delta time).
  void FollowToTargetValue(T targetValue) { FollowToTargetValue(targetValue, detail::FrameDeltaTime()); }
  void FollowToTargetValue(T targetValue, float deltaTime) { Step(targetValue, followSmoothTime, deltaTime); }
  // One step with the inertia time.
  void InertiaToValue(T targetValue) { InertiaToValue(targetValue, detail::FrameDeltaTime()); }
  void InertiaToValue(T targetValue, float deltaTime) { Step(targetValue, inertiaSmoothTime, deltaTime); }
  void InertiaToDefaultValue() { InertiaToDefaultValue(detail::FrameDeltaTime()); }
  void InertiaToDefaultValue(float deltaTime) { Step(defaultValue, inertiaSmoothTime, deltaTime); }
  // One step with a smooth time between the two: inertiaOrFollow 0 (or less) is pure inertia,
  // 1 (or more) pure follow.
  void InertiaOrFollowToValue(T targetValue, float inertiaOrFollow, float deltaTime) {
    const float k = engine::Mathf::Clamp01(inertiaOrFollow);
    Step(targetValue, inertiaSmoothTime + k * (followSmoothTime - inertiaSmoothTime), deltaTime);
  }

  // Zero the velocity after the value was set.
  virtual void OnValueSet() = 0;
  // The damped step of the type, keeping its velocity.
  virtual T SmoothDampTo(T currentValue, T targetValue, float smoothTime, float deltaTime) = 0;
  virtual float DistanceToTargetValue(T targetValue) = 0;
  // Zero the velocity after landing on the target.
  virtual void OnSnapped() = 0;

 private:
  void Step(T target, float smoothTime, float deltaTime) {
    // No smoothing: jump, but leave the velocity and the initialised flag as they were.
    if (!(smoothTime > 0.0f)) {
      value = target;
      return;
    }
    if (!(deltaTime > 0.0f)) return;
    if (snapThreshold > 0.0f && DistanceToTargetValue(target) <= snapThreshold) {
      value = target;
      OnSnapped();
      return;
    }
    const T current = Value();
    value = SmoothDampTo(current, target, smoothTime, deltaTime);
  }
};

}  // namespace wx
