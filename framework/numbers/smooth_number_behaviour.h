#pragma once
// A number whose writes set a target and whose value glides toward it frame by frame with a
// damped motion, so that a bar bound to it moves smoothly while logic writes jumps.
#include "framework/numbers/number_behaviour.h"

namespace wx {

class SmoothNumberBehaviour : public NumberBehaviour {
 public:
  float minValue = 0;
  float maxValue = 1;
  // The shown (smoothed) value.
  float currentValue = 0;
  float smoothTime = 0.1f;  // seconds, about the time to reach the target
  float maxSpeed = 1;       // units per second
  // Closer than this the value jumps onto the target; 0 never snaps.
  float snapThreshold = 0.01f;
  // Glide on the unscaled frame time.
  bool ignoreTimeScale = false;
  float targetValue = 0;
  float currentVelocity = 0;
  bool targetValueSetBefore = false;

  // Plain field access: a new bound moves neither the value nor the target, and raises nothing.
  float MaxValueAsFloat() const override { return maxValue; }
  void SetMaxValueAsFloat(float value) override { maxValue = value; }
  float MinValueAsFloat() const override { return minValue; }
  void SetMinValueAsFloat(float value) override { minValue = value; }
  // The shown value.
  float ValueAsFloat() override { return currentValue; }
  // Sets the target, clamped into the range; the shown value follows over the next frames.
  void SetValueAsFloat(float value) override { SetTargetValue(value); }

  // The target once one was written, else the shown value.
  float TargetValue() const { return targetValueSetBefore ? targetValue : currentValue; }
  void SetTargetValue(float value);
  float SmoothTime() const { return smoothTime; }
  // Negative times count as 0.
  void SetSmoothTime(float value) { smoothTime = value < 0 ? 0.f : value; }
  float MaxSpeed() const { return maxSpeed; }
  // Negative speeds count as 0.
  void SetMaxSpeed(float value) { maxSpeed = value < 0 ? 0.f : value; }

  // The shown value jumps onto the target and the motion stops.
  void FollowInstantly();
  // Moves the shown value only; the next frames glide back toward the target.
  void SetCurrentValue(float value);
  void SetValueInstantly(float value) {
    SetValueAsFloat(value);
    FollowInstantly();
  }
  void SetValueToMaxInstantly() { SetValueInstantly(maxValue); }
  void SetValueToMinInstantly() { SetValueInstantly(minValue); }

  // An enabled number starts on its target, at rest.
  void OnEnable() override { FollowInstantly(); }
  // One damped step toward the target, snapping onto it when close.
  void Update() override;

 private:
  // Stores the shown value and announces the change when it moved.
  void Show(float value);
};

}  // namespace wx
