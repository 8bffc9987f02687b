#pragma once
// A physics body: its velocities and whether only code moves it (kinematic). There is no
// simulation step yet, so the body's pose is its object's world pose.
#include "engine/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class Rigidbody : public Component {
 public:
  Rigidbody() = default;

  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 velocity) { velocity_ = velocity; }
  // Degrees per second about each axis.
  Vector3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vector3 angularVelocity) { angularVelocity_ = angularVelocity; }
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic) { isKinematic_ = kinematic; }

  Vector3 position() const;
  void SetPosition(Vector3 position);
  Quaternion rotation() const;
  void SetRotation(Quaternion rotation);

 private:
  Vector3 velocity_;
  Vector3 angularVelocity_;
  bool isKinematic_ = false;
};

}  // namespace engine
