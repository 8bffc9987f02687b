#pragma once
// Small helpers that spell and effect visuals carry beside their particle systems and models:
// particles emitted from the object's mesh, a start delay by the object's height (so that a
// column of systems starts from the bottom up), and the copy of chosen rotation axes of another
// transform.
#include "engine/component.h"
#include "engine/math/curve.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "framework/values/smooth_rotation.h"

namespace wx {

class ParticleShapeMeshSetter : public engine::Behaviour {
 protected:
  void Awake() override;
};

class ParticleStartDelayByHeight : public engine::Behaviour {
 public:
  // Seconds of delay by world height.
  engine::AnimationCurve DelayByHeight{{0, 0}, {2, 0.5f}};

 protected:
  void Awake() override;
};

class CopyRotationValue : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  // Takes each target value at once.
  SmoothRotation smoothRotation{0, 0, engine::Vector3::zero, 99999, 0};
  bool copyLocalValues = false;
  bool copyX = false;
  bool copyY = false;
  bool copyZ = false;

  engine::Transform* Target() const { return target.get(); }
  void SetTarget(engine::Transform* value) { target = value; }

 protected:
  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace wx
