#pragma once
// A smoothed position, scale or other 3-vector.
#include "engine/math/vector.h"
#include "framework/values/smooth_value.h"

namespace wx {

class SmoothVector3 final : public SmoothValue<engine::Vector3> {
 public:
  engine::Vector3 valueChangeVelocity = engine::Vector3::zero;

  SmoothVector3() = default;
  SmoothVector3(float followSmoothTime, float inertiaSmoothTime, engine::Vector3 defaultValue, float maxSpeed,
                float snapThreshold)
      : SmoothValue(followSmoothTime, inertiaSmoothTime, defaultValue, maxSpeed, snapThreshold) {}

  // Setting one component sets the whole value, which stops the motion on every axis.
  float X() { return Value().x; }
  void SetX(float x) { SetComponent(&engine::Vector3::x, x); }
  float Y() { return Value().y; }
  void SetY(float y) { SetComponent(&engine::Vector3::y, y); }
  float Z() { return Value().z; }
  void SetZ(float z) { SetComponent(&engine::Vector3::z, z); }
  engine::Vector3 ValueChangeVelocity() const { return valueChangeVelocity; }
  void SetValueChangeVelocity(engine::Vector3 velocity) { valueChangeVelocity = velocity; }

  operator engine::Vector3() { return Value(); }  // NOLINT: reads as its value, on purpose

  void OnValueSet() override { valueChangeVelocity = engine::Vector3::zero; }
  engine::Vector3 SmoothDampTo(engine::Vector3 currentValue, engine::Vector3 targetValue, float smoothTime,
                               float deltaTime) override;
  // The straight-line distance.
  float DistanceToTargetValue(engine::Vector3 targetValue) override;
  void OnSnapped() override { valueChangeVelocity = engine::Vector3::zero; }

 private:
  void SetComponent(float engine::Vector3::*component, float v);
};

}  // namespace wx
