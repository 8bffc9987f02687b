/*
 * Answers the static Physics calls for the current world. Settings and ignore rules go straight to
 * its scene. A cast or overlap first rejects unusable input, then has the scene synced, runs a
 * Bullet test with a collector that filters by layer and trigger choice, and sorts what was kept.
 * Calls that want one hit take the front of the sorted list. ComputeClosestPoints goes another
 * way: it builds two shapes from the colliders themselves and compares them without the scene.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shapes.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

using namespace physics_detail;

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }

namespace {

// Rays and sweeps go no farther than this: Bullet loses its precision far away.
constexpr float kMaximumReach = 1e5f;

PhysicsScene& CurrentScene() { return PhysicsScene::Of(World::Current()); }

// The scene, brought up to date, for a query.
PhysicsScene& QueryScene() {
  PhysicsScene& scene = CurrentScene();
  scene.Sync();
  return scene;
}

// Tests instead of repairing: callers drop a query or setting with a NaN or infinite component.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Whether a query with this mask and trigger choice reports the collider.
bool Reported(const ColliderState* c, int layerMask, QueryTriggerInteraction triggers) {
  // A state that names no scene is out of the physics and is not reported.
  if (!c || !c->scene) return false;
  if (c->owner->isTrigger() && triggers == QueryTriggerInteraction::Ignore) return false;
  const int layer = c->owner->gameObject()->layer();
  // The range check comes before the shift, because shifting by a negative or too large count is
  // undefined. The shift is unsigned so that the top bit brings no sign with it. Mask 8 reports
  // layer 3 (8 >> 3 is 1) but not layer 2 (8 >> 2 is 2, whose lowest bit is 0).
  return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(layerMask) >> static_cast<unsigned>(layer)) & 1u);
}

// The part of a Bullet object that a ray or sweep met: for a body, the child whose index Bullet
// passes as the triangle index of a part without triangles of its own.
ColliderState* PartOf(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
  // -1 stands for no child index when Bullet passes no shape information.
  return PhysicsScene::ColliderOf(object, info ? info->m_triangleIndex : -1);
}

// What a ray or a sweep keeps of the parts it meets: every reported part, or the nearest.
class HitKeeper {
 public:
  HitKeeper(float reach, int mask, QueryTriggerInteraction triggers, bool all)
      : reach_(reach), mask_(mask), triggers_(triggers), all_(all) {}

  bool Reports(const ColliderState* c) const { return Reported(c, mask_, triggers_); }

  // Keeps the hit at `fraction` of the reach and answers the fraction Bullet may still report
  // beyond (`closest`, the callback's own, narrows when only the nearest is kept).
  btScalar Keep(ColliderState* c, btVector3 point, btVector3 normal, btScalar fraction, btScalar& closest) {
    // Bullet speaks in fractions of the path, callers in distance: with a reach of 20, fraction
    // 0.25 becomes distance 5. The reach must therefore be the very length of the path given to
    // Bullet.
    RaycastHit hit;
    hit.collider = c->owner;
    hit.point = FromBullet(point);
    // A normal of zero length stays as it is, since normalizing it would divide by zero.
    hit.normal = FromBullet(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = fraction * reach_;
    if (all_) {
      hits.push_back(hit);
      // Handing back the unchanged fraction keeps Bullet reporting parts behind this one.
      return closest;
    }
    // Narrowing the callback's fraction makes Bullet pass over parts farther away, so a later
    // report replaces the hit kept so far: 0.6 followed by 0.3 leaves the hit at 0.3.
    closest = fraction;
    hits.assign(1, hit);
    return fraction;
  }

  std::vector<RaycastHit> hits;

 private:
  float reach_;
  int mask_;
  QueryTriggerInteraction triggers_;
  bool all_;
};

// A normal Bullet gives in the object's own space, turned into the world's.
btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool normalInWorldSpace) {
  // Only the rotation is applied; a direction must not pick up the object's position.
  return normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

// Joins Bullet's ray callback with HitKeeper: Bullet calls addSingleResult for a part met,
// HitKeeper decides whether it counts and stores it, and the returned fraction tells Bullet how
// far to go on looking.
struct RayCollector : btCollisionWorld::RayResultCallback, HitKeeper {
  RayCollector(btVector3 from, btVector3 to, float reach, int mask, QueryTriggerInteraction triggers, bool all)
      : HitKeeper(reach, mask, triggers, all), from_(from), to_(to) {
    // The full mask accepts objects of any group, though an object's own mask must still admit
    // kQuery. Layers are not part of this filter; Reports() checks them for each hit.
    m_collisionFilterGroup = PhysicsScene::kQuery;
    m_collisionFilterMask = ~0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    ColliderState* c = PartOf(result.m_collisionObject, result.m_localShapeInfo);
    // A part that is filtered out must not shorten the ray, or it would hide what lies behind it.
    if (!Reports(c)) return m_closestHitFraction;
    m_collisionObject = result.m_collisionObject;
    // A ray result carries no point, so it is found between the two ends: from x = 0 to x = 10,
    // fraction 0.4 gives x = 4.
    return Keep(c, from_.lerp(to_, result.m_hitFraction),
                WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace),
                result.m_hitFraction, m_closestHitFraction);
  }

 private:
  btVector3 from_, to_;
};

// The counterpart of RayCollector for a moving convex shape, with the same filtering and the same
// use of the returned fraction.
struct SweepCollector : btCollisionWorld::ConvexResultCallback, HitKeeper {
  SweepCollector(float reach, int mask, QueryTriggerInteraction triggers, bool all)
      : HitKeeper(reach, mask, triggers, all) {
    m_collisionFilterGroup = PhysicsScene::kQuery;
    m_collisionFilterMask = ~0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    ColliderState* c = PartOf(result.m_hitCollisionObject, result.m_localShapeInfo);
    if (!Reports(c)) return m_closestHitFraction;
    // Despite its name, m_hitPointLocal holds a world position in a convex sweep, so it is passed
    // on without a transform.
    return Keep(c, result.m_hitPointLocal,
                WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace),
                result.m_hitFraction, m_closestHitFraction);
  }
};

// Gathers the colliders that touch a probe object. Bullet reports contact points, not colliders,
// so one collider may arrive several times and is kept once.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const btCollisionObject* probe, int mask, QueryTriggerInteraction triggers)
      : probe_(probe), mask_(mask), triggers_(triggers) {
    m_collisionFilterGroup = PhysicsScene::kQuery;
    m_collisionFilterMask = ~0;
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet also reports pairs that are near but apart; a positive distance is such a gap, while
    // 0 counts as touching.
    if (point.getDistance() > 0) return 0;
    // The probe may come as either side of the pair.
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe_ ? w1 : w0;
    // The shape met may carry its collider's state itself, which tells the parts of one body
    // apart; if it carries none, the object is asked.
    ColliderState* c = static_cast<ColliderState*>(other->getCollisionShape()->getUserPointer());
    if (!c) c = PhysicsScene::ColliderOf(other->getCollisionObject(), -1);
    if (Reported(c, mask_, triggers_) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
  std::vector<ColliderState*> found;

 private:
  const btCollisionObject* probe_;
  int mask_;
  QueryTriggerInteraction triggers_;
};

std::vector<RaycastHit> Ray(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                            QueryTriggerInteraction triggers, bool all) {
  // Written as a negation so that a NaN distance fails too. An infinite distance passes and is cut
  // to kMaximumReach below.
  if (!Finite(origin) || !Finite(direction) || !(maxDistance > 0)) return {};
  const Vector3 unit = direction.normalized();
  // A direction without length points nowhere, so nothing can be hit.
  if (unit == Vector3::zero) return {};
  PhysicsScene& scene = QueryScene();
  const float reach = std::min(maxDistance, kMaximumReach);
  const btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * reach);
  RayCollector collector(from, to, reach, mask, triggers, all);
  scene.dynamics().rayTest(from, to, collector);
  // Bullet reports hits in no order of distance. The stable sort keeps its order between equal
  // distances.
  std::stable_sort(collector.hits.begin(), collector.hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  // The list is a member of the collector, so without the move it would be copied.
  return std::move(collector.hits);
}

std::vector<RaycastHit> Sweep(const btConvexShape& shape, const btTransform& start, Vector3 direction,
                              float maxDistance, int mask, QueryTriggerInteraction triggers, bool all) {
  if (!Finite(direction) || !(maxDistance > 0)) return {};
  const Vector3 unit = direction.normalized();
  if (unit == Vector3::zero) return {};
  PhysicsScene& scene = QueryScene();
  const float reach = std::min(maxDistance, kMaximumReach);
  // The end pose keeps the start's rotation: the shape slides along the direction without turning.
  btTransform end = start;
  end.setOrigin(start.getOrigin() + ToBullet(unit * reach));
  SweepCollector collector(reach, mask, triggers, all);
  scene.dynamics().convexSweepTest(&shape, start, end, collector);
  std::stable_sort(collector.hits.begin(), collector.hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return std::move(collector.hits);
}

// A capsule between two points: its pose (Bullet's capsules stand along Y) and its segment's half
// length.
btTransform CapsulePose(Vector3 point1, Vector3 point2, float& halfSegment) {
  // For (0, 0, 0) and (0, 0, 4) the half length is 2, the middle (0, 0, 2), and the turn takes up
  // to +Z. Equal points give no axis to turn to, so the rotation is the identity and the capsule
  // amounts to a sphere.
  const Vector3 axis = point2 - point1;
  halfSegment = axis.magnitude() * 0.5f;
  const Quaternion turn = halfSegment > 0 ? Quaternion::FromToRotation(Vector3::up, axis) : Quaternion::identity;
  return btTransform(ToBullet(turn), ToBullet((point1 + point2) * 0.5f));
}

std::vector<Collider*> Overlap(const btCollisionShape& shape, const btTransform& pose, int mask,
                               QueryTriggerInteraction triggers) {
  PhysicsScene& scene = QueryScene();
  // The probe lives for this call and is not added to the world; contactTest takes it as an
  // argument.
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
  probe.setWorldTransform(pose);
  OverlapCollector collector(&probe, mask, triggers);
  scene.dynamics().contactTest(&probe, collector);
  // Sorting by the states' own order keeps the answer independent of the order in which Bullet
  // finds the pairs.
  std::stable_sort(collector.found.begin(), collector.found.end(),
                   [](const ColliderState* a, const ColliderState* b) { return a->order < b->order; });
  std::vector<Collider*> out;
  out.reserve(collector.found.size());
  for (ColliderState* c : collector.found) out.push_back(c->owner);
  return out;
}

// Expects a list sorted by distance, so the front is the nearest. On a miss `hit` is left
// untouched; it may be null when the caller wants just the yes or no.
bool Single(std::vector<RaycastHit> hits, RaycastHit* hit) {
  if (hits.empty()) return false;
  if (hit) *hit = hits.front();
  return true;
}

}  // namespace

Vector3 Physics::gravity() { return CurrentScene().gravity(); }
void Physics::SetGravity(Vector3 gravity) {
  // A gravity with a NaN or infinite component is ignored and the old one stays.
  if (Finite(gravity)) CurrentScene().SetGravity(gravity);
}
float Physics::defaultMaxAngularSpeed() { return CurrentScene().defaultMaxAngularSpeed; }
void Physics::SetDefaultMaxAngularSpeed(float speed) {
  // A negative speed is stored as 0; one that is not finite changes nothing.
  if (std::isfinite(speed)) CurrentScene().defaultMaxAngularSpeed = std::max(speed, 0.f);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // The scene stores whether layers meet, the opposite of ignoring, so the setter and the getter
  // both negate.
  CurrentScene().SetLayersMeet(layer1, layer2, !ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !CurrentScene().LayersMeet(layer1, layer2); }

void Physics::IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore) {
  // A collider paired with itself is no pair and is left out.
  if (!IsAlive(collider1) || !IsAlive(collider2) || collider1 == collider2) return;
  CurrentScene().SetPairIgnored(*collider1, *collider2, ignore);
}
bool Physics::GetIgnoreCollision(const Collider* collider1, const Collider* collider2) {
  if (!IsAlive(collider1) || !IsAlive(collider2)) return false;
  return CurrentScene().PairIgnored(*collider1, *collider2);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // Asks for the nearest hit alone, which lets Bullet narrow its search as it goes.
  return Single(Ray(origin, direction, maxDistance, layerMask, triggers, false), hit);
}
std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return Ray(origin, direction, maxDistance, layerMask, triggers, true);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
  // Unlike Raycast, this collects all hits and takes the first of the sorted list.
  return Single(SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers), hit);
}
std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               int layerMask, QueryTriggerInteraction triggers) {
  // The negated test turns away NaN as well as negative radii. Radius 0 is allowed and becomes
  // 1e-4 below, so the shape keeps some size.
  if (!Finite(origin) || !(radius >= 0)) return {};
  btSphereShape sphere(std::max(radius, 1e-4f));
  return Sweep(sphere, btTransform(btQuaternion::getIdentity(), ToBullet(origin)), direction, maxDistance, layerMask,
               triggers, true);
}

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit* hit,
                          float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return Single(CapsuleCastAll(point1, point2, radius, direction, maxDistance, layerMask, triggers), hit);
}
std::vector<RaycastHit> Physics::CapsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                                float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  if (!Finite(point1) || !Finite(point2) || !(radius >= 0)) return {};
  float halfSegment = 0;
  const btTransform pose = CapsulePose(point1, point2, halfSegment);
  // Bullet's capsule height leaves out the round ends, so the whole segment is passed: points 2
  // apart with radius 0.5 give height 2 and a capsule 3 long overall.
  btCapsuleShape capsule(std::max(radius, 1e-4f), 2 * halfSegment);
  return Sweep(capsule, pose, direction, maxDistance, layerMask, triggers, true);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  if (!Finite(position) || !(radius >= 0)) return {};
  btSphereShape sphere(std::max(radius, 1e-4f));
  return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBullet(position)), layerMask, triggers);
}
std::vector<Collider*> Physics::OverlapCapsule(Vector3 point1, Vector3 point2, float radius, int layerMask,
                                               QueryTriggerInteraction triggers) {
  if (!Finite(point1) || !Finite(point2) || !(radius >= 0)) return {};
  float halfSegment = 0;
  const btTransform pose = CapsulePose(point1, point2, halfSegment);
  btCapsuleShape capsule(std::max(radius, 1e-4f), 2 * halfSegment);
  return Overlap(capsule, pose, layerMask, triggers);
}
std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
  if (!Finite(center) || !Finite(halfExtents)) return {};
  // Signs are dropped and thin sides thickened: (-1, 0, 2) becomes (1, 0.0001, 2).
  const Vector3 half =
      Vector3::Max(Vector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)),
                   Vector3(1e-4f, 1e-4f, 1e-4f));
  btBoxShape box(ToBullet(half));
  box.setMargin(0);
  // The rotation is normalized first because a quaternion of another length is no pure rotation.
  return Overlap(box, btTransform(ToBullet(Quaternion::Normalize(orientation)), ToBullet(center)), layerMask, triggers);
}
bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction triggers) {
  // Runs the full overlap, so mask and trigger choice count as they do there.
  return !OverlapSphere(position, radius, layerMask, triggers).empty();
}
bool Physics::CheckCapsule(Vector3 point1, Vector3 point2, float radius, int layerMask,
                           QueryTriggerInteraction triggers) {
  return !OverlapCapsule(point1, point2, radius, layerMask, triggers).empty();
}

std::optional<Physics::ClosestPoints> Physics::ComputeClosestPoints(const Collider* first, const Collider* second) {
  if (!IsAlive(first) || !IsAlive(second) || !first->isActiveAndEnabled() || !second->isActiveAndEnabled())
    return std::nullopt;
  // Anything but a mesh counts as convex here; a collider that yields no shape is caught after
  // building.
  auto convex = [](const Collider& c) {
    const auto* mesh = dynamic_cast<const MeshCollider*>(&c);
    return !mesh || mesh->convex();
  };
  // The casts to btConvexShape below rely on this check.
  if (!convex(*first) || !convex(*second)) return std::nullopt;
  // Both results must outlive the ClosestPoints call, which works on the shapes they own.
  BuiltShape a = BuildShape(*first, first->transform()->lossyScale(), true, true);
  BuiltShape b = BuildShape(*second, second->transform()->lossyScale(), true, true);
  if (!a.shape || !b.shape) return std::nullopt;
  // The offset stands on the right of the pose, so it is applied in the collider's own space
  // before the collider is placed in the world.
  const auto found = physics_detail::ClosestPoints(
      *static_cast<btConvexShape*>(a.shape.get()), ColliderPose(*first).ToBullet() * a.offset,
      *static_cast<btConvexShape*>(b.shape.get()), ColliderPose(*second).ToBullet() * b.offset);
  if (!found) return std::nullopt;
  // Overlapping shapes can give a negative distance, which is answered as 0: -0.2 becomes 0, while
  // the two points stay as found.
  return Physics::ClosestPoints{found->pointOnFirst, found->pointOnSecond, std::max(found->distance, 0.f)};
}

}  // namespace engine
