#pragma once
// The small types of the physics layer: how forces are applied, which axes a body may not move
// or turn along, whether queries see triggers, and what a query or a contact reports.
#include <vector>

#include "engine/enum_names.h"
#include "engine/math/vector.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// How AddForce and AddTorque read their vector.
enum class ForceMode {
  // A force over the step, divided by the mass (a torque by the inertia).
  Force = 0,
  // An instant change of momentum, divided by the mass (a torque impulse by the inertia).
  Impulse = 1,
  // An instant change of velocity, whatever the mass.
  VelocityChange = 2,
  // An acceleration over the step, whatever the mass (or the inertia).
  Acceleration = 5,
};
ENGINE_NAMESPACE_ENUM_NAMES(ForceMode, "ForceMode", Force, Impulse, VelocityChange, Acceleration)

// The axes along which a body does not move or about which it does not turn (world axes); the
// values combine as bits.
enum class RigidbodyConstraints {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Whether a query reports trigger colliders. UseGlobal reports them, as Collide does.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };
ENGINE_NAMESPACE_ENUM_NAMES(QueryTriggerInteraction, "QueryTriggerInteraction", UseGlobal, Ignore, Collide)

// Layers are 0..31; a mask has one bit per layer.
inline constexpr int kLayerCount = 32;
inline constexpr int kAllLayers = -1;
inline constexpr int kDefaultRaycastLayers = -5;  // every layer but 2, "Ignore Raycast"

// The first collider a ray or a sweep met (or one of all of them).
struct RaycastHit {
  Collider* collider = nullptr;
  // Where the ray met the collider (for a sweep: where the swept shape first touched it).
  Vector3 point;
  // The surface normal there, pointing out of the collider.
  Vector3 normal;
  // From the query's origin along its direction.
  float distance = 0;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

// One point of a contact, as one of the two colliders sees it: the normal points away from the
// other collider, towards this one.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  // Negative while the two overlap.
  float separation = 0;
};

// A contact as one side sees it: the other side, and the points of this step (none on exit).
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the body it belongs to, if any
  // The other side's velocity minus this side's (zero for a side without a body).
  Vector3 relativeVelocity;
  // The total impulse the step's solver applied at the points, along their normals.
  Vector3 impulse;
  std::vector<ContactPoint> contacts;

  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace engine
