#pragma once
// Behaviours that keep an object moving, or tie it to another object, without animation clips:
// constant accelerations of a rigid body, a constant spin, a constant velocity, a damped copy of
// another transform, and the settings of an animation constraint as bindable operations.
#include <any>

#include "engine/component.h"
#include "engine/constraint.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/transform.h"
#include "framework/values/smooth_rotation.h"
#include "framework/values/smooth_vector3.h"

namespace wx {

// Pushes the rigid body on its object on each physics step, each vector as an acceleration (mass
// and inertia not taken into account). Zero vectors add nothing and need no body.
class ConstantAcceleration : public engine::Behaviour {
 public:
  engine::Vector3 acceleration = engine::Vector3::zero;
  engine::Vector3 relativeAcceleration = engine::Vector3::zero;
  engine::Vector3 torque = engine::Vector3::zero;
  engine::Vector3 relativeTorque = engine::Vector3::zero;

  engine::Vector3 Acceleration() const { return acceleration; }
  void SetAcceleration(engine::Vector3 v) { acceleration = v; }
  engine::Vector3 RelativeAcceleration() const { return relativeAcceleration; }
  void SetRelativeAcceleration(engine::Vector3 v) { relativeAcceleration = v; }
  engine::Vector3 Torque() const { return torque; }
  void SetTorque(engine::Vector3 v) { torque = v; }
  engine::Vector3 RelativeTorque() const { return relativeTorque; }
  void SetRelativeTorque(engine::Vector3 v) { relativeTorque = v; }

  // Folds the relative acceleration (carried into world space by the transform, with its scale)
  // into the world one.
  void RelativeToWorldAcceleration();
  void RelativeToWorldTorque();

  void FixedUpdate() override;
};

// Spins its object about a local axis while the game plays.
class ConstantRotation : public engine::Behaviour {
 public:
  float rotationSpeed = 30;  // degrees per second
  bool isRandomRotateDirection = false;
  engine::Vector3 axis = engine::Vector3::up;
  bool randomInitialRotation = false;
  bool ignoreTimeScale = false;
  // The real-time clock at the previous step.
  float lastUpdateRealTime = 0;

  float RotationSpeed() const { return rotationSpeed; }
  void SetRotationSpeed(float speed) { rotationSpeed = speed; }

  // The real-time clock is taken at the start and on every enable, so the first real-time step
  // turns by the time since then, not by all the seconds since start-up or the time spent
  // disabled.
  void OnEnable() override;
  void Start() override;
  void Update() override;
};

// Moves a target at a constant velocity: through its rigid body's physics moves on each physics
// step when it has one, else by its transform every frame.
class ConstantVelocity : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 velocity = engine::Vector3::forward;
  bool inverse = false;
  // The velocity is in this component's own local space (its rotation and scale).
  bool isLocal = true;

  engine::Transform* Target() const { return target ? target.get() : transform(); }
  void SetTarget(engine::Transform* t) { target = t; }
  engine::Vector3 Velocity() const { return velocity; }
  void SetVelocity(engine::Vector3 v) { velocity = v; }
  bool Inverse() const { return inverse; }
  void SetInverse(bool value) { inverse = value; }
  engine::Vector3 FinalWorldVelocity() const;

  void FixedUpdate() override;
  void Update() override;

 private:
  engine::Rigidbody* TargetBody() const;
};

// Follows another object's position, rotation and scale, in world or local terms, through damped
// smoothing (immediate with the default smooth times of 0), and through its own rigid body when it
// has one: position and rotation then on physics steps, the scale still every frame.
class CopyTransformValues : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  bool copyPosition = true;
  SmoothVector3 smoothPosition{0, 0, engine::Vector3::zero, 99999, 0};
  bool copyRotation = true;
  SmoothRotation smoothRotation{0, 0, engine::Vector3::zero, 99999, 0};
  bool copyLocalValues = false;
  bool copyScale = false;
  SmoothVector3 smoothScale{0, 0, engine::Vector3::one, 99999, 0};
  engine::Ref<engine::Rigidbody> myRigidbody;

  CopyTransformValues();
  CopyTransformValues(const CopyTransformValues&) = default;

  engine::Transform* Target() const { return target.get(); }
  void SetTarget(engine::Transform* t) { target = t; }
  engine::Object* TargetObject() const;
  // A component or a scene object gives its transform; anything else clears the target.
  void SetTargetObject(engine::Object* object);
  // Copies every switched-on value at once and starts the smoothing there.
  void CopyInstantly();

  void OnEnable() override;
  void LateUpdate() override;
  void FixedUpdate() override;
};

// The settings of an animation constraint as operations with one argument, for scene and
// animation events. Each does nothing without a constraint.
class ConstraintPropertyExposure : public engine::Behaviour {
 public:
  engine::Ref<engine::Constraint> constraintBehaviour;

  ConstraintPropertyExposure();
  ConstraintPropertyExposure(const ConstraintPropertyExposure&) = default;

  void SetWeight(float weight);
  void SetSourceWeight(int sourceIndex, float weight);
  void MaxSourceWeight(int sourceIndex) { SetSourceWeight(sourceIndex, 1); }
  void ClearSourceWeight(int sourceIndex) { SetSourceWeight(sourceIndex, 0); }
  void MaxSourceWeightAndClearOthers(int sourceIndex);
  // Float indices (from events that carry a float) are truncated toward zero.
  void MaxSourceWeight(float sourceIndex);
  void ClearSourceWeight(float sourceIndex);
  void MaxSourceWeightAndClearOthers(float sourceIndex);
  void SetSource0Weight(float weight) { SetSourceWeight(0, weight); }
  void SetSource1Weight(float weight) { SetSourceWeight(1, weight); }
  void SetSource2Weight(float weight) { SetSourceWeight(2, weight); }
  void SetSourceTransform(int sourceIndex, engine::Transform* sourceTransform);
  // A component or a scene object gives its transform, anything else none.
  void SetSourceTransform(int sourceIndex, engine::Object* source);
  void SetSource0Transform(engine::Object* source) { SetSourceTransform(0, source); }
  void SetSource1Transform(engine::Object* source) { SetSourceTransform(1, source); }
  void SetSource2Transform(engine::Object* source) { SetSourceTransform(2, source); }
  // A position constraint's translation offset (other constraints: nothing).
  void SetPositionOffset(engine::Vector3 value);
  void SetPositionOffsetX(float value);
  void SetPositionOffsetY(float value);
  void SetPositionOffsetZ(float value);
};

// The transform of an engine object: a transform itself, a component's, a scene object's; none
// for anything else.
engine::Transform* TransformOfObject(engine::Object* object);

}  // namespace wx
