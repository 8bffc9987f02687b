#pragma once
// A physics body: the colliders on its object and below it move as one, under gravity, forces,
// contacts and joints, on the physics steps of the world. A kinematic body moves only where code
// puts it (and pushes what it meets on the way). The body and its object's transform stay in
// step both ways: moving the transform teleports the body before the next step or query, and
// after every step the body's pose is written to the transform. A body simulates while its object
// is active and the behaviour enabled.
#include <memory>

#include "engine/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_types.h"

namespace engine {

namespace physics_detail {
struct BodyState;
class PhysicsScene;
}  // namespace physics_detail

class Rigidbody : public Behaviour {
 public:
  Rigidbody();
  // A copy starts at rest, with the same settings.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  // Metres per second, in the world.
  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);
  // Radians per second about each world axis.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 angularVelocity);
  bool isKinematic() const;
  void SetIsKinematic(bool kinematic);

  // Kilograms, at least 1e-7 (1 by default).
  float mass() const;
  void SetMass(float mass);
  // How much of the velocity (and of the angular velocity) the air takes away each second:
  // v becomes v / (1 + drag × dt) each step. 0 and 0.05 by default.
  float drag() const;
  void SetDrag(float drag);
  float angularDrag() const;
  void SetAngularDrag(float angularDrag);
  bool useGravity() const;
  void SetUseGravity(bool useGravity);
  RigidbodyConstraints constraints() const;
  void SetConstraints(RigidbodyConstraints constraints);
  // Radians per second; no physics step leaves the body turning faster (7 by default, or the world's
  // default of the time the body was made).
  float maxAngularVelocity() const;
  void SetMaxAngularVelocity(float maxAngularVelocity);
  // In the body's own space: the volume-weighted centre of its colliders unless set.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(Vector3 centerOfMass);
  // Back to the centre of the colliders.
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  // The object's world pose; writing teleports the body (and its object) at once.
  Vector3 position() const;
  void SetPosition(Vector3 position);
  Quaternion rotation() const;
  void SetRotation(Quaternion rotation);
  // Where the body goes during the next physics step: a kinematic body travels there (pushing
  // what is in its way); any other body is put there at the start of the step. The last call
  // before the step wins.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  // Forces and torques; a kinematic body ignores them.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  // A force at a world point: the force on the centre of mass and the torque it makes about it.
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  // A push away from `explosionPosition` (lowered by `upwardsModifier`, which tips the push
  // upwards) on the body's centre of mass, falling off linearly to nothing at `explosionRadius`;
  // a radius of 0 or less reaches everywhere at full force.
  void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                         float upwardsModifier = 0, ForceMode mode = ForceMode::Force);
  // The velocity of a world point carried by the body.
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  // A body at rest long enough sleeps until something touches it or code moves or pushes it.
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics_detail::PhysicsScene;
  std::unique_ptr<physics_detail::BodyState> state_;
};

}  // namespace engine
