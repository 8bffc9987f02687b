#pragma once
// The physics of the current world: gravity, which layers collide, pairs of colliders kept apart
// from each other's contacts, and queries (rays, sphere and capsule sweeps, overlaps, closest
// points). Queries see the scene as it stands: transforms moved since the last step count.
// A layer mask has one bit per layer; a query leaves out colliders whose object's layer is not in
// it.
#include <optional>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;

class Physics {
 public:
  // (0, -9.81, 0) by default.
  static Vector3 gravity();
  static void SetGravity(Vector3 gravity);
  // The maximum angular velocity that new bodies start with (radians per second, 7 by default).
  static float defaultMaxAngularSpeed();
  static void SetDefaultMaxAngularSpeed(float speed);

  // Whether colliders of the two layers meet (all do at first); layers outside 0..31 are ignored.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // The two colliders pass through each other (and report nothing) while ignored.
  static void IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore = true);
  static bool GetIgnoreCollision(const Collider* collider1, const Collider* collider2);

  // The first collider along the ray within maxDistance.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A sphere swept from origin along the direction: the first collider it touches.
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit = nullptr,
                         float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A capsule with its end spheres' centres at point1 and point2, swept along the direction.
  static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit* hit = nullptr,
                          float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> CapsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                                float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The colliders that overlap the shape, in the order they were enabled.
  static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapCapsule(Vector3 point1, Vector3 point2, float radius, int layerMask = kAllLayers,
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation = Quaternion::identity, int layerMask = kAllLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(Vector3 position, float radius, int layerMask = kAllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckCapsule(Vector3 point1, Vector3 point2, float radius, int layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The closest points of two colliders, each on its own surface, and their distance (0 when they
  // overlap, with both points in the overlap). None when either is missing, not taking part, or a
  // mesh that is not convex.
  struct ClosestPoints {
    Vector3 pointOnFirst;
    Vector3 pointOnSecond;
    float distance = 0;
  };
  static std::optional<ClosestPoints> ComputeClosestPoints(const Collider* first, const Collider* second);

  static constexpr float kInfinity = 3.40282347e+38f;
};

}  // namespace engine
