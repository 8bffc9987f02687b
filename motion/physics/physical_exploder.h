#pragma once
// Blows a set of debris bodies apart with an explosion force and, when asked, random forces and
// torques, and switches their colliders off and on again.
#include <vector>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/transform.h"

namespace wx {

class PhysicalExploder : public engine::Behaviour {
 public:
  // What carries the explosion point (this object's transform when none), and the point in its
  // space.
  engine::Ref<engine::Transform> explosionWaypoint;
  engine::Vector3 offset = engine::Vector3::zero;
  float explosionRadius = 10;
  std::vector<engine::Ref<engine::Rigidbody>> allDebris;
  bool enableDebrisGravity = true;
  bool enableColliders = true;
  float enableCollidersDelay = 0;
  float explosionForce = 10;
  // Per-axis bounds of an extra random force and torque on each body.
  engine::Vector3 randomForce = engine::Vector3::zero;
  engine::Vector3 randomTorque = engine::Vector3::zero;
  engine::ForceMode forceMode = engine::ForceMode::Impulse;
  bool explodeOnAwake = false;

  engine::Vector3 ExplosionPosition() const;
  void Explode();
  // Switches on the colliders that the last explosion collected.
  void EnableDebrisColliders();
  const std::vector<engine::Ref<engine::Collider>>& AllDebrisColliders() const { return allDebrisColliders_; }

  void OnEnable() override;

 private:
  std::vector<engine::Ref<engine::Collider>> allDebrisColliders_;
};

}  // namespace wx
