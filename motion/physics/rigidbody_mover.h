#pragma once
// Puts the rigid body of its object at poses that other code works out each frame, without
// breaking the simulation: a kinematic body is carried there by the physics' kinematic move; any
// other body gets, for exactly one physics step, the velocity that brings it there, taken away
// again after the step. It writes down what the last move asked for, so that others can read the
// velocity of the move and of any point of the moved body.
#include "engine/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/rigidbody.h"
#include "engine/routine.h"

namespace wx {

class RigidbodyMover : public engine::Behaviour {
 public:
  // The rigid body on the same object (none without one: then the moves do nothing).
  engine::Rigidbody* MyRigidbody() const { return GetComponent<engine::Rigidbody>(); }

  // The body's pose; writing places it there at once.
  engine::Vector3 Position() const;
  void SetPosition(engine::Vector3 position);
  engine::Quaternion Rotation() const;
  void SetRotation(engine::Quaternion rotation);

  // Towards a world position and rotation, reached in the next physics step.
  void MovePosition(engine::Vector3 position);
  void MoveRotation(engine::Quaternion rotation);

  // The last move over the fixed physics step.
  engine::Vector3 LastMoveVelocity() const;
  // Where the last move was asked to go, from where the body stood when it was asked: zero (and
  // the identity) at the late update of a frame without a move.
  engine::Vector3 LastMoveDeltaPosition() const { return lastMoveDeltaPosition_; }
  // In the body's own frame.
  engine::Quaternion LastMoveDeltaRotation() const { return lastMoveDeltaRotation_; }
  // Radians per second in the world, given by the last rotation of a non-kinematic body; kept
  // until the next one.
  engine::Vector3 LastMoveAngularVelocity() const { return lastMoveAngularVelocity_; }
  // The velocity of a world point carried by the last move.
  engine::Vector3 GetLastMovePointVelocity(engine::Vector3 worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // After every physics step, a non-kinematic body stands still again.
  engine::Routine LateFixedUpdates();

  engine::Vector3 lastMoveDeltaPosition_ = engine::Vector3::zero;
  engine::Quaternion lastMoveDeltaRotation_ = engine::Quaternion::identity;
  bool movedLastFrame_ = false;
  engine::Vector3 lastMoveAngularVelocity_ = engine::Vector3::zero;
};

}  // namespace wx
