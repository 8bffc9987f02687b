/*
 * Answers questions about one hierarchy from lists that are found on first use and held until
 * Refresh. Held entries can be destroyed or switched off in the meantime, so they are tested again
 * at the point of use. The distance calculator walks a Search over the pairs of two hierarchies'
 * non-trigger colliders: it starts at the pair that won last time, rejects pairs by their boxes
 * before measuring the colliders themselves, and stores the winner for the next search.
 * GetDistanceInfoTo does this in one go, DelayGetDistanceInfoTo across frames.
 */
#include "motion/physics/object_physics_info.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/joint.h"
#include "engine/world.h"
#include "framework/math/math_addons.h"

namespace wx {

using engine::Bounds;
using engine::Collider;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;

namespace {

// Asked at each measurement, because a kept list can still name a collider that has since been
// destroyed or disabled.
bool TakesPart(const Collider* c) { return engine::IsAlive(c) && c->isActiveAndEnabled(); }

bool NotConvex(const Collider* c) {
  const auto* mesh = dynamic_cast<const engine::MeshCollider*>(c);
  return mesh && !mesh->convex();
}

bool Holds(const ObjectPhysicsInfo::ConnectedRigidbodyGroup& group, const Rigidbody* body) {
  return std::any_of(group.rigidbodies.begin(), group.rigidbodies.end(),
                     [body](const Ref<Rigidbody>& r) { return r.get() == body; });
}

// Adds the bodies that the body's own joints reach, depth first, in the order it lists them.
void Fill(ObjectPhysicsInfo::ConnectedRigidbodyGroup& group, Rigidbody* body) {
  for (engine::Joint* joint : body->GetComponents<engine::Joint>()) {
    Rigidbody* connected = joint->connectedBody();
    // A joint without a connected body leads nowhere, and a body already in the group is not
    // visited again, which ends the recursion on loops.
    if (!connected || Holds(group, connected)) continue;
    // Added before the recursion: with A jointed to B and B back to A, the visit to B finds A
    // already held and stops. The caller must likewise add the starting body first.
    group.rigidbodies.emplace_back(connected);
    Fill(group, connected);
  }
}

float InverseLerpClamped(float a, float b, float value) {
  // Equal ends would divide by zero below.
  if (a == b) return 0;
  return std::clamp((value - a) / (b - a), 0.f, 1.f);
}

}  // namespace

std::string ObjectPhysicsInfo::ConnectedRigidbodyGroup::ToString() const {
  std::string text = "Connected [";
  for (std::size_t i = 0; i < rigidbodies.size(); ++i) {
    if (i > 0) text += ", ";
    text += rigidbodies[i] ? rigidbodies[i]->ToString() : "null";
  }
  return text + "]";
}

// The info alone owns the token, so weak copies handed out by Token() expire when the info is
// destroyed.
ObjectPhysicsInfo::ObjectPhysicsInfo(engine::Transform* root)
    : rootTransform(root), token_(std::make_shared<const ObjectPhysicsInfo*>(this)) {}

ObjectPhysicsInfo::~ObjectPhysicsInfo() = default;

const std::vector<Ref<Rigidbody>>& ObjectPhysicsInfo::Rigidbodies() {
  return rigidbodiesGetter_.GetComponentsInChildren(rootTransform.get(), true);
}

const std::vector<Ref<Collider>>& ObjectPhysicsInfo::Colliders() {
  return collidersGetter_.GetComponentsInChildren(rootTransform.get(), false);
}

// isTrigger is read once, when the list is built; a collider that changes it later keeps its
// place, in or out, until Refresh.
const std::vector<Ref<Collider>>& ObjectPhysicsInfo::CollidersExcludingTriggers() {
  if (!collidersExcludingTriggers_) {
    collidersExcludingTriggers_.emplace();
    for (const Ref<Collider>& c : Colliders())
      if (c && !c->isTrigger()) collidersExcludingTriggers_->push_back(c);
  }
  return *collidersExcludingTriggers_;
}

const std::vector<ObjectPhysicsInfo::ConnectedRigidbodyGroup>& ObjectPhysicsInfo::ConnectedRigidbodyGroups() {
  if (connectedRigidbodyGroups_) return *connectedRigidbodyGroups_;
  // Stored before it is filled, so a hierarchy without joints keeps an empty list and is not
  // walked again.
  auto& groups = connectedRigidbodyGroups_.emplace();
  for (const Ref<Rigidbody>& ref : Rigidbodies()) {
    Rigidbody* body = ref.get();
    // A body without joints of its own starts no group; it gets into one only when another body's
    // joint reaches it.
    if (!body || body->GetComponents<engine::Joint>().empty()) continue;
    if (std::any_of(groups.begin(), groups.end(), [body](const auto& g) { return Holds(g, body); })) continue;
    ConnectedRigidbodyGroup group;
    group.rigidbodies.emplace_back(body);
    Fill(group, body);
    // Joints are followed one way only, so a later body can lead into a group built earlier. With
    // A jointed to B and C jointed to B, A gives {A, B}; C then gives {C, B}, which shares B with
    // the first group, and the merge makes it {A, B, C}.
    ConnectedRigidbodyGroup* existing = nullptr;
    for (const Ref<Rigidbody>& member : group.rigidbodies) {
      for (ConnectedRigidbodyGroup& g : groups)
        if (Holds(g, member.get())) {
          existing = &g;
          break;
        }
      if (existing) break;
    }
    if (!existing) {
      groups.push_back(std::move(group));
      continue;
    }
    for (const Ref<Rigidbody>& member : group.rigidbodies)
      if (!Holds(*existing, member.get())) existing->rigidbodies.push_back(member);
  }
  return groups;
}

const ObjectPhysicsInfo::ConnectedRigidbodyGroup* ObjectPhysicsInfo::GetConnectedRigidbodyGroupFor(
    const Rigidbody* rigidbody) {
  // A null body must not reach the comparison: it would match a group entry whose body has been
  // destroyed, as that reads as null too.
  if (!engine::IsAlive(rigidbody)) return nullptr;
  for (const ConnectedRigidbodyGroup& g : ConnectedRigidbodyGroups())
    if (Holds(g, rigidbody)) return &g;
  return nullptr;
}

float ObjectPhysicsInfo::TotalMass() {
  float total = 0;
  for (const Ref<Rigidbody>& body : Rigidbodies())
    if (body) total += body->mass();
  return total;
}

Rigidbody* ObjectPhysicsInfo::GetRigidbodyWithMaxMass() {
  Rigidbody* heaviest = nullptr;
  for (const Ref<Rigidbody>& body : Rigidbodies())
    if (body && body->mass() > 0 && (!heaviest || body->mass() > heaviest->mass())) heaviest = body.get();
  return heaviest;
}

// Velocities are read afresh on each call; only the list of bodies is kept.
float ObjectPhysicsInfo::RigidbodiesMaxSpeed() {
  float fastest = 0;
  for (const Ref<Rigidbody>& body : Rigidbodies())
    if (body) fastest = std::max(fastest, body->velocity().magnitude());
  return fastest;
}

float ObjectPhysicsInfo::RigidbodiesMaxAngularSpeed() {
  float fastest = 0;
  for (const Ref<Rigidbody>& body : Rigidbodies())
    if (body) fastest = std::max(fastest, body->angularVelocity().magnitude());
  return fastest;
}

// Both limits are inclusive, so a hierarchy without bodies, whose two maxima are 0, passes with
// limits of 0.
bool ObjectPhysicsInfo::IsMotionless(float maxSpeed, float maxAngularSpeed) {
  return RigidbodiesMaxSpeed() <= maxSpeed && RigidbodiesMaxAngularSpeed() <= maxAngularSpeed;
}

// With maxSpeed 2, maxAngularSpeed 1 and errorScale 0.5, a speed of 1.5 gives (1.5 - 1) / (2 - 1)
// = 0.5 and an angular speed of 0.9 gives (0.9 - 0.5) / (1 - 0.5) = 0.8, so the result is 0.8.
float ObjectPhysicsInfo::GetMotionlessProgress(float maxSpeed, float maxAngularSpeed, float errorScale) {
  const float speed = InverseLerpClamped(maxSpeed * errorScale, maxSpeed, RigidbodiesMaxSpeed());
  const float angular = InverseLerpClamped(maxAngularSpeed * errorScale, maxAngularSpeed, RigidbodiesMaxAngularSpeed());
  return std::max(speed, angular);
}

Bounds ObjectPhysicsInfo::GetColliderBounds(bool ignoreTrigger) {
  if (!rootTransform) return Bounds(Vector3::zero, Vector3::zero);
  const auto& colliders = ignoreTrigger ? CollidersExcludingTriggers() : Colliders();
  // Empty until the first collider supplies its own box; growing from a zero box instead would
  // always take in the world's origin.
  std::optional<Bounds> box;
  for (const Ref<Collider>& c : colliders) {
    if (!TakesPart(c.get())) continue;
    if (!box)
      box = c->bounds();
    else
      box->Encapsulate(c->bounds());
  }
  return box.value_or(Bounds(rootTransform->position(), Vector3::zero));
}

Bounds ObjectPhysicsInfo::GetCachedColliderBounds(bool ignoreTrigger) {
  // One cache for each kind of request, so that a box with triggers is not returned to a caller
  // who asked for one without.
  BoundsCache& cache = ignoreTrigger ? ignoreTriggerColliderBoundsCache_ : colliderBoundsCache_;
  const float now = engine::Time().fixedTime();
  // The stored value is a copy of the same clock, so exact comparison works: it differs once a
  // physics step has advanced it. The initial -1 makes the first request fill the cache.
  if (cache.lastUpdateFixedTime != now) {
    cache.bounds = GetColliderBounds(ignoreTrigger);
    cache.lastUpdateFixedTime = now;
  }
  return cache.bounds;
}

// The list without triggers is derived from the collider list, so the two are dropped together.
// References and group pointers obtained earlier must not be used after this call.
void ObjectPhysicsInfo::Refresh() {
  connectedRigidbodyGroups_.reset();
  rigidbodiesGetter_.Refresh();
  collidersGetter_.Refresh();
  collidersExcludingTriggers_.reset();
}

ObjectPhysicsInfoDistanceCalculator& ObjectPhysicsInfo::DistanceCalculator() {
  if (!distanceCalculator_) distanceCalculator_ = std::make_unique<ObjectPhysicsInfoDistanceCalculator>(*this);
  return *distanceCalculator_;
}

// ---- Distances ------------------------------------------------------------------------------

bool ObjectPhysicsInfoDistanceCalculator::DistanceInfoCache::ReadyToRemove() const {
  // An entry renewed at time 10 is still kept at 11 and is due just after. Being due removes
  // nothing by itself; Renew does the erasing.
  return engine::Time().time() - cacheTime > TimeLimit;
}

// One walk over the pairs of the two lists, from the start indices round to them again.
struct ObjectPhysicsInfoDistanceCalculator::Search {
  // Copies, so a Refresh of either info while a spread search waits does not pull the lists from
  // under it.
  std::vector<Ref<Collider>> own;
  std::vector<Ref<Collider>> others;
  std::size_t ownStart = 0;
  std::size_t otherStart = 0;
  float minSqrDistance = detail::kMaxFloat;
  Ref<Collider> self;
  Ref<Collider> other;
  Vector3 selfPoint;
  Vector3 otherPoint;

  // Wraps round: with five colliders and a start of 3, k from 0 to 4 visits 3, 4, 0, 1, 2. The
  // list must not be empty, which the callers' loop bounds ensure.
  Collider* Own(std::size_t k) const { return own[(ownStart + k) % own.size()].get(); }
  Collider* Other(std::size_t k) const { return others[(otherStart + k) % others.size()].get(); }

  // Tests one pair (the own collider's bounds centre given); true when it took the exact step.
  bool Test(Collider* a, Vector3 ownCentre, Collider* b) {
    if (!TakesPart(b)) return false;
    // Such a pair is left out of the result, and false keeps it from costing a frame in the spread
    // search.
    if (NotConvex(a) || NotConvex(b)) {
      engine::Log::WarningFormat(a->gameObject(),
                                 "None convex MeshCollider exist, distance calculation may be wrong: {0}, {1}", a, b);
      return false;
    }
    const Bounds aBounds = a->bounds();
    const Bounds bBounds = b->bounds();
    // The gap between the two boxes, a cheap lower bound for the distance between the colliders
    // inside them. If a spans 0 to 2 on x and b spans 5 to 9, with the other axes overlapping, the
    // centre 1 gives p at 5 and q at 2: squared gap 9, so the pair is skipped once the best is 9
    // or less.
    const Vector3 p = bBounds.ClosestPoint(ownCentre);
    const Vector3 q = aBounds.ClosestPoint(p);
    if (!((p - q).sqrMagnitude() < minSqrDistance)) return false;
    // The costlier step, on the colliders themselves: b's box centre is projected onto a, and that
    // point onto b.
    const Vector3 p2 = a->ClosestPoint(bBounds.center);
    const Vector3 q2 = b->ClosestPoint(p2);
    const float d = (p2 - q2).sqrMagnitude();
    // Strictly less, so on a tie the pair met first stays, which favours last time's winner since
    // the walk begins there.
    if (d < minSqrDistance) {
      minSqrDistance = d;
      self = a;
      other = b;
      selfPoint = p2;
      otherPoint = q2;
    }
    return true;
  }
};

void ObjectPhysicsInfoDistanceCalculator::StartIndices(const ObjectPhysicsInfo& other,
                                                       const std::vector<Ref<Collider>>& own,
                                                       const std::vector<Ref<Collider>>& others, std::size_t& ownStart,
                                                       std::size_t& otherStart) const {
  ownStart = otherStart = 0;
  for (const DistanceInfoCache& cache : distanceInfoCaches_) {
    // The address alone is not enough: a new info can be created where a destroyed one was, and
    // the expired token tells the two apart.
    if (cache.other != &other || cache.otherPhysicsInfo.expired()) continue;
    if (!cache.closestSelfCollider || !cache.closestOtherCollider) return;
    auto place = [](const std::vector<Ref<Collider>>& list, const Ref<Collider>& c) {
      const auto it = std::find(list.begin(), list.end(), c);
      // A collider that has left the list since the last search falls back to the front.
      return it == list.end() ? std::size_t{0} : static_cast<std::size_t>(it - list.begin());
    };
    ownStart = place(own, cache.closestSelfCollider);
    otherStart = place(others, cache.closestOtherCollider);
    return;
  }
}

void ObjectPhysicsInfoDistanceCalculator::Renew(ObjectPhysicsInfo& other, Collider* self, Collider* closest) {
  auto it = std::find_if(distanceInfoCaches_.begin(), distanceInfoCaches_.end(), [&](const DistanceInfoCache& c) {
    return c.other == &other && !c.otherPhysicsInfo.expired();
  });
  if (it == distanceInfoCaches_.end()) {
    distanceInfoCaches_.push_back(DistanceInfoCache{other.Token(), &other, {}, {}, 0});
    // push_back may move the storage, so the iterator is taken again.
    it = distanceInfoCaches_.end() - 1;
  }
  it->closestSelfCollider = self;
  it->closestOtherCollider = closest;
  // Stamped before the pruning below, so the entry just renewed has age 0 and survives it.
  it->cacheTime = engine::Time().time();
  std::erase_if(distanceInfoCaches_,
                [](const DistanceInfoCache& c) { return c.otherPhysicsInfo.expired() || c.ReadyToRemove(); });
}

void ObjectPhysicsInfoDistanceCalculator::GetDistanceInfoTo(ObjectPhysicsInfo* otherPhysicsInfo, float& minSqrDistance,
                                                            Collider*& closestSelfCollider, Vector3& closesetSelfPoint,
                                                            Collider*& closestOtherCollider, Vector3& closestOtherPoint,
                                                            bool /*logInfo*/) {
  // Every output is set first, so the early returns leave the caller with defined values.
  minSqrDistance = detail::kMaxFloat;
  closestSelfCollider = closestOtherCollider = nullptr;
  closesetSelfPoint = closestOtherPoint = Vector3::zero;
  if (!otherPhysicsInfo) return;
  if (otherPhysicsInfo == &myPhysicsInfo_) {
    minSqrDistance = 0;
    return;
  }
  Search search;
  search.own = myPhysicsInfo_.CollidersExcludingTriggers();
  search.others = otherPhysicsInfo->CollidersExcludingTriggers();
  // Beginning at the last winner tends to give a small distance early, and the box test then
  // rejects more of the remaining pairs.
  StartIndices(*otherPhysicsInfo, search.own, search.others, search.ownStart, search.otherStart);
  for (std::size_t i = 0; i < search.own.size(); ++i) {
    Collider* a = search.Own(i);
    if (!TakesPart(a)) continue;
    const Vector3 centre = a->bounds().center;
    for (std::size_t j = 0; j < search.others.size(); ++j) search.Test(a, centre, search.Other(j));
  }
  Renew(*otherPhysicsInfo, search.self.get(), search.other.get());
  minSqrDistance = search.minSqrDistance;
  closestSelfCollider = search.self.get();
  closestOtherCollider = search.other.get();
  closesetSelfPoint = search.selfPoint;
  closestOtherPoint = search.otherPoint;
}

float ObjectPhysicsInfoDistanceCalculator::GetSqrDistanceTo(ObjectPhysicsInfo* otherPhysicsInfo, bool logInfo) {
  float sqrDistance = 0;
  Collider* self = nullptr;
  Collider* other = nullptr;
  Vector3 selfPoint, otherPoint;
  // Runs the whole search and so renews the cached pair too; only the distance is passed on.
  GetDistanceInfoTo(otherPhysicsInfo, sqrDistance, self, selfPoint, other, otherPoint, logInfo);
  return sqrDistance;
}

engine::Routine ObjectPhysicsInfoDistanceCalculator::DelayGetDistanceInfoTo(
    ObjectPhysicsInfo* otherPhysicsInfo, DistanceCalculationCompletedEventHandler completedEventHandler, float maxTime,
    bool /*logInfo*/) {
  // The handler still hears a result in both cases: the largest float for no other info, 0 for
  // this one itself.
  if (!otherPhysicsInfo || otherPhysicsInfo == &myPhysicsInfo_) {
    if (completedEventHandler)
      completedEventHandler(otherPhysicsInfo ? 0.f : detail::kMaxFloat, nullptr, Vector3::zero, nullptr, Vector3::zero);
    co_return;
  }
  // Taken before the first wait, so the end can tell whether the other info still exists without
  // touching it.
  const std::weak_ptr<const ObjectPhysicsInfo*> otherAlive = otherPhysicsInfo->Token();
  Search search;
  search.own = myPhysicsInfo_.CollidersExcludingTriggers();
  search.others = otherPhysicsInfo->CollidersExcludingTriggers();
  StartIndices(*otherPhysicsInfo, search.own, search.others, search.ownStart, search.otherStart);
  float elapsed = 0;
  for (std::size_t i = 0; i < search.own.size(); ++i) {
    // Held as a Ref, not a bare pointer, because the collider can be destroyed during a wait.
    Ref<Collider> a = search.Own(i);
    if (!TakesPart(a.get())) continue;
    const Vector3 centre = a->bounds().center;
    for (std::size_t j = 0; j < search.others.size(); ++j) {
      if (!a) break;  // gone while the search waited
      // Test stands first so that it runs for every pair; the time limit only decides whether to
      // wait afterwards. With maxTime 0.05 and frames of 0.02, elapsed goes 0, 0.02, 0.04, 0.06:
      // three waits, then the rest in one go. A maxTime of 0 never waits.
      if (search.Test(a.get(), centre, search.Other(j)) && elapsed < maxTime) {
        co_await engine::NextFrame();
        elapsed += engine::Time().deltaTime();
      }
    }
  }
  // A collider destroyed while the search waited reads as none.
  if (!otherAlive.expired()) Renew(*otherPhysicsInfo, search.self.get(), search.other.get());
  search.own.clear();
  search.others.clear();
  if (completedEventHandler)
    completedEventHandler(search.minSqrDistance, search.self.get(), search.selfPoint, search.other.get(),
                          search.otherPoint);
}

}  // namespace wx
