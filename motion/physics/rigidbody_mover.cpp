/*
 * Turns requested poses into moves of a rigid body and keeps a record of the last request.
 * MovePosition and MoveRotation store the delta and raise movedLastFrame_; LateUpdate lowers it
 * and, when no move had raised it, resets the deltas. For a non-kinematic body the routine clears
 * the velocities after each physics step, since otherwise the body would coast on past the
 * requested pose.
 */
#include "motion/physics/rigidbody_mover.h"

#include "engine/transform.h"
#include "engine/world.h"
#include "framework/extensions/rigidbody_extension_methods.h"
#include "framework/math/math_addons.h"

namespace wx {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr const char* kClearing = "LateFixedUpdates";
float FixedStep() { return engine::Time().fixedDeltaTime(); }
}  // namespace

Vector3 RigidbodyMover::Position() const {
  engine::Rigidbody* body = MyRigidbody();
  return body ? body->position() : transform()->position();
}
void RigidbodyMover::SetPosition(Vector3 position) {
  if (engine::Rigidbody* body = MyRigidbody()) body->SetPosition(position);
}
Quaternion RigidbodyMover::Rotation() const {
  engine::Rigidbody* body = MyRigidbody();
  return body ? body->rotation() : transform()->rotation();
}
void RigidbodyMover::SetRotation(Quaternion rotation) {
  if (engine::Rigidbody* body = MyRigidbody()) body->SetRotation(rotation);
}

void RigidbodyMover::MovePosition(Vector3 position) {
  engine::Rigidbody* body = MyRigidbody();
  if (!body) return;
  lastMoveDeltaPosition_ = position - body->position();
  // A non-kinematic body at 2 asked to go to 2.1 with a step of 0.02 gets a velocity of 5, which
  // covers 0.1 in that step.
  if (body->isKinematic())
    body->MovePosition(position);
  else
    body->SetVelocity(lastMoveDeltaPosition_ / FixedStep());
  movedLastFrame_ = true;
}

void RigidbodyMover::MoveRotation(Quaternion rotation) {
  engine::Rigidbody* body = MyRigidbody();
  if (!body) return;
  const Quaternion current = body->rotation();
  lastMoveDeltaRotation_ = MathAddons::QuaternionFromToRotation(current, rotation);
  if (body->isKinematic()) {
    body->MoveRotation(rotation);
  } else {
    lastMoveAngularVelocity_ = MathAddons::GetAngularVelocityFromTo(current, rotation, FixedStep());
    body->SetAngularVelocity(lastMoveAngularVelocity_);
  }
  movedLastFrame_ = true;
}

Vector3 RigidbodyMover::LastMoveVelocity() const { return lastMoveDeltaPosition_ / FixedStep(); }

Vector3 RigidbodyMover::GetLastMovePointVelocity(Vector3 worldPoint) const {
  // Equals the angular velocity crossed with the arm from the body to the point, as both the arm
  // and the operands are reversed. An angular velocity of (0, 0, 2) and a point 1 along x add (0,
  // 2, 0).
  return LastMoveVelocity() + Vector3::Cross(Position() - worldPoint, lastMoveAngularVelocity_);
}

void RigidbodyMover::OnEnable() {
  engine::Rigidbody* body = MyRigidbody();
  // A kinematic body gets no velocity from the moves, so there is nothing to clear.
  if (!body || body->isKinematic()) return;
  StopRoutine(kClearing);
  StartRoutine(kClearing, LateFixedUpdates());
}

void RigidbodyMover::OnDisable() {
  // Stopped whatever the body has become since: a disabled mover clears nothing.
  StopRoutine(kClearing);
}

void RigidbodyMover::LateUpdate() {
  if (!movedLastFrame_) {
    lastMoveDeltaPosition_ = Vector3::zero;
    lastMoveDeltaRotation_ = Quaternion::identity;
  }
  movedLastFrame_ = false;
}

engine::Routine RigidbodyMover::LateFixedUpdates() {
  while (true) {
    co_await engine::WaitForFixedUpdate();
    RigidbodyExtensionMethods::ClearVelocities(MyRigidbody());
  }
}

}  // namespace wx
