#pragma once
// Transform helpers the metal spells' shield and sword ride on: a copier that pulls its object's
// position towards another transform through a smoothed position, and a constant spin.
#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "framework/values/smooth_vector3.h"

namespace wx {

class CopyTransformValues : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  SmoothVector3 smoothPosition{0, 0, engine::Vector3::zero, 99999, 0};

  engine::Transform* Target() const { return target.get(); }
  void SetTarget(engine::Transform* value) { target = value; }

 protected:
  void OnEnable() override;
  void LateUpdate() override;
};

// Turns its object by `eulerAnglesPerSecond` (local axes, scaled game time).
class ConstantRotation : public engine::Behaviour {
 public:
  engine::Vector3 eulerAnglesPerSecond{0, 0, 720};

 protected:
  void Update() override;
};

}  // namespace wx
