/*
 * Steers a body towards a target by letting smoothers work out the next pose and velocity, then
 * turning the difference into motion. Each FixedUpdate first settles whether the body is
 * kinematic, because the position and rotation steps both branch on it. They leave the wanted
 * velocities in lastTargetVelocity and lastTargetAngularVelocity, which the routine compares,
 * after the physics step, with what the body really reached. The routine runs from OnEnable to
 * OnDisable and corrects non-kinematic bodies only.
 */
#include "motion/physics/rigidbody_follow.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/physics/physics.h"
#include "engine/world.h"
#include "framework/math/math_addons.h"

namespace wx {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr const char* kSupplement = "ApplySupplementAcceleration";
constexpr float kPi = 3.14159265f;
float FixedStep() { return engine::Time().fixedDeltaTime(); }
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

Vector3 RigidbodyFollow::Bounded(Vector3 v, float maxLength) {
  if (v.magnitude() <= maxLength) return v;
  return v.normalized() * maxLength;  // a vector of length 1e-5 or less has no direction
}

void RigidbodyFollow::OnEnable() {
  lastAngularVelocity_ = Vector3::zero;
  smoothPosition.SetValue(MyWorldOrigin());
  if (engine::Rigidbody* body = MyRigidbody()) smoothRotation.SetValueAsQuaternion(body->rotation());
  StopRoutine(kSupplement);
  StartRoutine(kSupplement, ApplySupplementAcceleration());
}

void RigidbodyFollow::OnDisable() {
  StopRoutine(kSupplement);
  engine::Rigidbody* body = MyRigidbody();
  if (body && autoSetMaxAngularVelocity) body->SetMaxAngularVelocity(engine::Physics::defaultMaxAngularSpeed());
}

void RigidbodyFollow::FixedUpdate() {
  engine::Rigidbody* body = MyRigidbody();
  if (!body) return;
  const float s = strengthScale.Value();
  if (autoKinematicOnFullStrength) body->SetIsKinematic(s >= 1);
  if (autoSetMaxAngularVelocity) {
    const float engineDefault = engine::Physics::defaultMaxAngularSpeed();
    if (followRotation) {
      // Degrees become radians, plus what the supplement can add in one step, with the engine
      // default as the floor. With 180 degrees per second, a torque limit of 50, a step of 0.02
      // and a default of 7: 3.14 + 1 = 4.14, so 7 is used.
      const float m = std::max(rotationMaxSpeed * kPi / 180 + maxSupplementTorque * FixedStep(), engineDefault);
      if (m != body->maxAngularVelocity()) {
        body->SetMaxAngularVelocity(m);
        if (logInfo)
          engine::Log::InfoFormat(this,
                                  "Auto set max angular velocity to {0:0.0} by maxSpeed + supplement acceleration.", m);
      }
    } else {
      body->SetMaxAngularVelocity(engineDefault);
    }
  }
  UpdatePositionFollow(*body, s);
  UpdateRotationFollow(*body, s);
}

void RigidbodyFollow::UpdatePositionFollow(engine::Rigidbody& body, float s) {
  // The negated test also stops on a NaN strength. Keeping the smoother at the current point makes
  // a later follow start from there.
  if (!(s > 0) || !followPosition || !target) {
    smoothPosition.SetValue(MyWorldOrigin());
    return;
  }
  const float dt = FixedStep();
  smoothPosition.followSmoothTime = positionSmoothTime;
  smoothPosition.maxSpeed = positionMaxSpeed;
  smoothPosition.SetValue(MyWorldOrigin());
  // A kinematic body is moved by pose, so the velocity from the previous smoothing step stands in
  // for its own.
  const Vector3 v = body.isKinematic() ? lastTargetVelocity : body.velocity();
  smoothPosition.SetValueChangeVelocity(v);
  smoothPosition.FollowToTargetValue(target->position(), dt);
  const Vector3 p1 = smoothPosition.Value();
  const Vector3 vt = smoothPosition.ValueChangeVelocity();
  lastTargetVelocity = vt;
  // The acceleration that closes the velocity gap in one step, scaled by the strength. With v = 1,
  // vt = 3, s = 0.5 and dt = 0.02 it is 50, which takes the body to 2.
  lastAcceleration = (vt - v) * Clamp01(s) / dt;
  // The smoothed point is that of myOrigin, so the body is shifted by that point's displacement
  // rather than placed on it.
  if (body.isKinematic())
    body.MovePosition(body.position() + p1 - MyWorldOrigin());
  else
    body.AddForce(lastAcceleration, engine::ForceMode::Acceleration);
  if (logInfo)
    engine::Log::InfoFormat(this, "Follow acceleration = {0:f2}, v = {1:f2}, vt = {2:f2}", lastAcceleration.magnitude(),
                            v.magnitude(), vt.magnitude());
}

void RigidbodyFollow::UpdateRotationFollow(engine::Rigidbody& body, float s) {
  if (!(s > 0) || !followRotation || !target) {
    smoothRotation.SetValueAsQuaternion(body.rotation());
    lastAngularVelocity_ = Vector3::zero;
    return;
  }
  const float dt = FixedStep();
  if (!body.isKinematic()) lastAngularVelocity_ = body.angularVelocity();
  const Quaternion rotation = body.rotation();
  smoothRotation.followSmoothTime = rotationSmoothTime;
  smoothRotation.maxSpeed = rotationMaxSpeed;
  smoothRotation.SetValueAsQuaternion(rotation);
  smoothRotation.SetLocalAngularVelocity(Quaternion::Inverse(rotation) * lastAngularVelocity_);
  smoothRotation.FollowToTargetValue(target->rotation(), dt);
  const Vector3 wt = rotation * smoothRotation.LocalAngularVelocity();
  lastTargetAngularVelocity = wt;
  lastTorque = (wt - lastAngularVelocity_) * Clamp01(s) / dt;
  if (body.isKinematic())
    body.MoveRotation(smoothRotation.ValueAsQuaternion());
  else
    body.AddTorque(lastTorque, engine::ForceMode::Acceleration);
  if (logInfo)
    engine::Log::InfoFormat(this, "Follow torque = {0:f2}, (degrees) angularV = {1:f2}, angularVt = {2:f2}",
                            lastTorque.magnitude(), lastAngularVelocity_.magnitude() * detail::kRad2Deg,
                            wt.magnitude() * detail::kRad2Deg);
  // A kinematic body starts its next step from this value; any other has it overwritten by the
  // measured one.
  lastAngularVelocity_ = wt;
}

engine::Routine RigidbodyFollow::ApplySupplementAcceleration() {
  while (true) {
    co_await engine::WaitForFixedUpdate();
    engine::Rigidbody* body = MyRigidbody();
    if (!body || body->isKinematic()) continue;
    const float dt = FixedStep();
    const float s = strengthScale.Value();
    if (followPosition) {
      const Vector3 e = (lastTargetVelocity - body->velocity()) / dt;
      if (supplementStrength > 0) {
        // Adding the previous supplement makes the correction build up against a steady error.
        // With a gain of 0.5, full strength and a constant error of 10 it gives 5, 7.5, 8.75 and
        // on towards 10; with a gain of 1 it would grow until the limit.
        Vector3 a = (e + lastSupplementAcceleration) * supplementStrength * s;
        a = IgnoreSupplementAccelerationOnWorldAxis(a, ignoreSupplementAccelerationWorldAxisStrength);
        a = IgnoreSupplementAccelerationOnWorldAxis(
            a, transform()->TransformDirection(ignoreSupplementAccelerationLocalAxisStrength));
        // The bounded value is the one remembered, so the build-up cannot run past the limit. A
        // limit of 0, the default, leaves no supplement.
        a = Bounded(a, maxSupplementAcceleration);
        body->AddForce(a, engine::ForceMode::Acceleration);
        lastSupplementAcceleration = a;
        if (logInfo)
          engine::Log::InfoFormat(this, "Supplyment Acceleration = {0:f2}, magnitude = {1:f2}", a, a.magnitude());
      }
    }
    if (followRotation) {
      const Vector3 e = (lastTargetAngularVelocity - body->angularVelocity()) / dt;
      if (supplementStrength > 0) {
        const Vector3 torque = Bounded((e + lastSupplementTorque) * supplementStrength * s, maxSupplementTorque);
        body->AddTorque(torque, engine::ForceMode::Acceleration);
        lastSupplementTorque = torque;
        if (logInfo)
          engine::Log::InfoFormat(this, "Supplyment Torque = {0:f2}, magnitude = {1:f2}", torque, torque.magnitude());
      }
    }
  }
}

Vector3 RigidbodyFollow::IgnoreSupplementAccelerationOnWorldAxis(Vector3 acceleration, Vector3 axis) const {
  if (axis.sqrMagnitude() < 1e-10f) return acceleration;
  const Vector3 along = Vector3::Project(acceleration, axis);
  if (along.sqrMagnitude() < 1e-10f) return acceleration;
  // A projection is parallel to its axis, so the angle is near 0 or near 180 and the threshold
  // only tells these apart.
  if (Vector3::Angle(along, axis) >= 10) return acceleration;  // it points the other way
  // For an acceleration of (3, 8, 0) and an axis of (0, 0.25, 0), along is (0, 8, 0), removed is
  // (0, 2, 0) and the result is (3, 6, 0).
  const Vector3 removed = along * std::min(axis.magnitude(), 1.f);
  if (logInfo)
    engine::Log::InfoFormat(this, "Ignore supplement acceleration along axis: {0:f2}, magnitude = {1:f2}", removed,
                            removed.magnitude());
  return acceleration - removed;
}

void RigidbodyFollow::FollowInstantly() {
  engine::Rigidbody* body = MyRigidbody();
  if (target) {
    smoothPosition.SetValue(target->position());
    smoothRotation.SetValueAsQuaternion(target->rotation());
  }
  if (body && target) {
    if (followPosition) {
      body->SetPosition(body->position() + smoothPosition.Value() - MyWorldOrigin());
      body->SetVelocity(Vector3::zero);
    }
    if (followRotation) {
      body->SetRotation(target->rotation());
      body->SetAngularVelocity(Vector3::zero);
    }
  }
  // Cleared even without a target, so that no old velocity or built-up supplement carries over
  // into later steps.
  lastTargetVelocity = lastTargetAngularVelocity = lastAcceleration = lastTorque = Vector3::zero;
  lastSupplementAcceleration = lastSupplementTorque = lastAngularVelocity_ = Vector3::zero;
}

}  // namespace wx
