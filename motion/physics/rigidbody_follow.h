#pragma once
// Makes a rigid body follow a target transform's position and rotation with damped smoothing. At
// full strength the body is kinematic and moved to the smoothed pose; below it, the body stays one
// the physics moves, pulled by accelerations, so that contacts and other forces still act on it.
// After each physics step a supplement acceleration makes up for the velocity that the step left
// wrong (gravity, contacts, drag).
#include "engine/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "framework/numbers/number_stack.h"
#include "framework/values/smooth_rotation.h"
#include "framework/values/smooth_vector3.h"

namespace wx {

class RigidbodyFollow : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  // The point of this object, in its own space, that is brought to the target's position.
  engine::Vector3 myOrigin = engine::Vector3::zero;
  bool followPosition = true;
  float positionSmoothTime = 0.1f;
  float positionMaxSpeed = 1;
  bool followRotation = true;
  float rotationSmoothTime = 0.1f;
  float rotationMaxSpeed = 180;  // degrees per second
  // The follow strength: the product of its numbers and number behaviours (1 when empty).
  NumberScaler strengthScale;
  // The gain of the supplement; 0 or less switches it off.
  float supplementStrength = 0;
  float maxSupplementAcceleration = 0;
  // Axes (their length the strength) along which the supplement acceleration is reduced: one in
  // the object's own space, one in the world's.
  engine::Vector3 ignoreSupplementAccelerationLocalAxisStrength = engine::Vector3::zero;
  engine::Vector3 ignoreSupplementAccelerationWorldAxisStrength = engine::Vector3::zero;
  float maxSupplementTorque = 0;
  // Kinematic exactly while the strength is 1 or more.
  bool autoKinematicOnFullStrength = true;
  // Raise the body's maximum angular velocity so that the rotation can follow at its speed.
  bool autoSetMaxAngularVelocity = true;
  bool logInfo = false;

  engine::Rigidbody* MyRigidbody() const { return GetComponent<engine::Rigidbody>(); }
  engine::Vector3 MyWorldOrigin() const { return transform()->TransformPoint(myOrigin); }
  // The body's world angular velocity as the rotation follow last saw or set it.
  engine::Vector3 LastAngularVelocity() const { return lastAngularVelocity_; }

  // Jumps to the target at once, at rest.
  void FollowInstantly();
  // The supplement acceleration less its part along the axis (whose length is the strength): the
  // whole part for a strength of 1 or more, that share of it below; a part pointing the other way
  // is kept.
  engine::Vector3 IgnoreSupplementAccelerationOnWorldAxis(engine::Vector3 acceleration, engine::Vector3 axis) const;

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  // The run-time state, as the last steps left it.
  SmoothVector3 smoothPosition{0.1f, 1, engine::Vector3::zero, 1, 0};
  SmoothRotation smoothRotation{0.1f, 1, engine::Vector3::zero, 180, 0};
  engine::Vector3 lastTargetVelocity = engine::Vector3::zero;
  engine::Vector3 lastTargetAngularVelocity = engine::Vector3::zero;
  engine::Vector3 lastAcceleration = engine::Vector3::zero;
  engine::Vector3 lastTorque = engine::Vector3::zero;
  engine::Vector3 lastSupplementAcceleration = engine::Vector3::zero;
  engine::Vector3 lastSupplementTorque = engine::Vector3::zero;

 private:
  void UpdatePositionFollow(engine::Rigidbody& body, float strength);
  void UpdateRotationFollow(engine::Rigidbody& body, float strength);
  engine::Routine ApplySupplementAcceleration();
  // Scaled down to the length when longer (to zero when it has no direction).
  static engine::Vector3 Bounded(engine::Vector3 v, float maxLength);

  engine::Vector3 lastAngularVelocity_ = engine::Vector3::zero;
};

}  // namespace wx
