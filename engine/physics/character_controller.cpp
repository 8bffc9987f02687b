#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

namespace {

constexpr int kMaxSlides = 5;
constexpr float kMinMove = 1e-5f;
// How many skin widths past the move a sweep looks: the skin is measured along the surface's
// normal, so a move slanting onto a surface meets it farther along.
constexpr float kSkinReach = 10;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float SlopeOf(Vector3 normal) { return Vector3::Angle(normal, Vector3::up); }

Vector3 Horizontal(Vector3 v) { return {v.x, 0, v.z}; }

float DistanceToSegment(Vector3 point, Vector3 a, Vector3 b) {
  const Vector3 ab = b - a;
  const float sqr = ab.sqrMagnitude();
  const float t = sqr > 0 ? std::clamp(Vector3::Dot(point - a, ab) / sqr, 0.f, 1.f) : 0.f;
  return (point - (a + ab * t)).magnitude();
}

// Where the capsule (its centre there, its end spheres' centres `half` above and below) touches
// the collider: of the collider's points nearest to the centre and to the end spheres' centres,
// the one nearest to the capsule's axis, the centre's on a tie. A face met flat along its length
// (a wall, a crate's side) so touches at the height of the centre, or as near to it as the face
// goes, and the ground under the lower sphere right below it.
Vector3 TouchPoint(const Collider& collider, Vector3 center, float half, Vector3 swept) {
  const Vector3 top = center + Vector3::up * half, bottom = center - Vector3::up * half;
  Vector3 best = swept;
  float nearest = DistanceToSegment(swept, top, bottom);
  for (const Vector3 from : {bottom, top, center}) {
    const Vector3 point = collider.ClosestPoint(from);
    if (!Finite(point)) continue;
    const float distance = DistanceToSegment(point, top, bottom);
    if (distance <= nearest + 1e-4f) {
      nearest = std::min(nearest, distance);
      best = point;
    }
  }
  return best;
}

}  // namespace

struct CharacterController::Hit {
  RaycastHit hit;
  // How far the capsule may go before its skin meets the hit.
  float free = 0;
  // The capsule's centre where it stops.
  Vector3 centerAtHit;
};

CharacterController::CharacterController() {
  SetRadius(0.5f);
  SetHeight(2);
}

void CharacterController::SetSkinWidth(float width) {
  if (std::isfinite(width)) skinWidth_ = std::max(width, 0.0001f);
}
void CharacterController::SetSlopeLimit(float degrees) {
  if (std::isfinite(degrees)) slopeLimit_ = std::clamp(degrees, 0.f, 180.f);
}
void CharacterController::SetStepOffset(float offset) {
  if (std::isfinite(offset)) stepOffset_ = std::max(offset, 0.f);
}

int CharacterController::CastMask() const {
  const int layer = gameObject()->layer();
  int mask = 0;
  for (int other = 0; other < kLayerCount; ++other)
    if (!Physics::GetIgnoreLayerCollision(layer, other)) mask |= 1 << other;
  return mask;
}

// The first collider the capsule, its centre at `from`, meets along the direction within the
// distance (and the skin beyond), leaving out its own collider, triggers, the colliders set apart
// from it and those it moves away from.
bool CharacterController::Cast(Vector3 from, Vector3 direction, float distance, Hit& sweep) const {
  const Vector3 scale = transform()->lossyScale();
  const float r = radius() * std::max(std::fabs(scale.x), std::fabs(scale.z));
  const float half = std::max(height() * std::fabs(scale.y) * 0.5f - r, 0.f);
  const Vector3 up = Vector3::up * half;
  const std::vector<RaycastHit> hits =
      Physics::CapsuleCastAll(from + up, from - up, r, direction, distance + kSkinReach * skinWidth_, CastMask(),
                              QueryTriggerInteraction::Ignore);
  for (const RaycastHit& hit : hits) {
    if (hit.collider == this || Physics::GetIgnoreCollision(this, hit.collider)) continue;
    if (Vector3::Dot(hit.normal, direction) >= 0) continue;  // moving away from it
    sweep.hit = hit;
    // Along the direction the skin is as thick as its share along the normal.
    const float across = -Vector3::Dot(hit.normal, direction);
    const float skin = skinWidth_ / std::max(across, 0.1f);
    sweep.free = std::max(hit.distance - skin, 0.f);
    // Met farther than the move goes: nothing stops it.
    if (sweep.free >= distance) return false;
    sweep.centerAtHit = from + direction * hit.distance;
    sweep.hit.point = TouchPoint(*hit.collider, sweep.centerAtHit, half, hit.point);
    return true;
  }
  return false;
}

void CharacterController::Report(const RaycastHit& contact, Vector3 moveDirection, float moveLength) {
  if (!engine::IsAlive(contact.collider)) return;
  ControllerColliderHit hit;
  hit.controller = this;
  hit.collider = contact.collider;
  hit.rigidbody = contact.collider->attachedRigidbody();
  hit.point = contact.point;
  hit.normal = contact.normal;
  hit.moveDirection = moveDirection;
  hit.moveLength = moveLength;
  const Ref<CharacterController> self(this);
  // A copy of the list: a listener may add or remove components.
  const std::vector<Component*> components = gameObject()->components();
  std::vector<Ref<Component>> refs(components.begin(), components.end());
  for (const Ref<Component>& component : refs) {
    if (!self) return;
    if (!component) continue;
    auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    if (behaviour && !behaviour->enabled()) continue;
    if (auto* listener = dynamic_cast<ControllerHitListener*>(component.get())) listener->OnControllerColliderHit(hit);
  }
}

CharacterController::Pass CharacterController::Sweep(Vector3 position, Vector3 motion, PassKind kind) const {
  Pass pass;
  pass.position = position;
  const Vector3 scale = transform()->lossyScale();
  const float r = radius() * std::max(std::fabs(scale.x), std::fabs(scale.z));
  const float half = std::max(height() * std::fabs(scale.y) * 0.5f - r, 0.f);
  Vector3 remaining = motion;
  for (int slide = 0; slide < kMaxSlides; ++slide) {
    const float length = remaining.magnitude();
    if (length < kMinMove) break;
    const Vector3 dir = remaining / length;
    Hit sweep;
    if (!Cast(pass.position + center(), dir, length, sweep)) {
      pass.position += remaining;
      break;
    }
    pass.position += dir * sweep.free;
    remaining -= dir * sweep.free;
    const Vector3 n = sweep.hit.normal;
    const float lower = sweep.centerAtHit.y - half, upper = sweep.centerAtHit.y + half;
    const bool below = sweep.hit.point.y < lower;
    const bool above = sweep.hit.point.y > upper;
    const bool steep = !above && SlopeOf(n) > slopeLimit_;
    pass.flags |= below ? CollisionFlags::Below : above ? CollisionFlags::Above : CollisionFlags::Sides;
    pass.hits.push_back({sweep.hit, dir, length});
    if (below && steep) pass.steepGround = true;
    if (kind == PassKind::Up) break;
    if (kind == PassKind::Down) {
      // Ground it may stand on ends a fall; anything else it slides down along.
      if (below && !steep) break;
      if (Vector3::Dot(remaining, n) < 0) remaining -= n * Vector3::Dot(remaining, n);
      remaining.y = std::min(remaining.y, 0.f);
      continue;
    }
    if (steep) {
      // Too steep to climb: a wall for the walk.
      const Vector3 wall = Horizontal(n).normalized();
      Vector3 flat = Horizontal(remaining);
      if (wall != Vector3::zero && Vector3::Dot(flat, wall) < 0) flat -= wall * Vector3::Dot(flat, wall);
      remaining = flat;
    } else if (Vector3::Dot(remaining, n) < 0) {
      remaining -= n * Vector3::Dot(remaining, n);
      if (!below) remaining.y = std::min(remaining.y, 0.f);
    }
  }
  return pass;
}

// Up (the rise of the motion, and the step offset when it may climb a step), along, then down.
CharacterController::Pass CharacterController::Attempt(Vector3 start, Vector3 motion, bool stepping) const {
  Pass result;
  result.position = start;
  const Vector3 horizontal = Horizontal(motion);
  float lift = 0;
  if (motion.y > 0) {
    Pass up = Sweep(result.position, {0, motion.y, 0}, PassKind::Up);
    result.Join(up);
  } else if (stepping) {
    // The lift itself touches nothing the move reports.
    const Pass up = Sweep(result.position, {0, stepOffset_, 0}, PassKind::Up);
    lift = up.position.y - result.position.y;
    result.position = up.position;
  }
  result.Join(Sweep(result.position, horizontal, PassKind::Side));
  const float down = lift + std::max(-motion.y, 0.f);
  if (down > 0) {
    Pass fall = Sweep(result.position, {0, -down, 0}, PassKind::Down);
    result.steepGround = result.steepGround || fall.steepGround;
    result.Join(fall);
  }
  return result;
}

void CharacterController::Pass::Join(const Pass& other) {
  position = other.position;
  flags |= other.flags;
  steepGround = steepGround || other.steepGround;
  hits.insert(hits.end(), other.hits.begin(), other.hits.end());
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  if (!enabled() || !gameObject()->activeInHierarchy() || !Finite(motion)) return CollisionFlags::None;
  Transform* t = transform();
  const Vector3 start = t->position();
  const bool stepping =
      isGrounded() && stepOffset_ > 0 && motion.y <= 0 && Horizontal(motion).sqrMagnitude() > kMinMove * kMinMove;
  Pass pass = Attempt(start, motion, stepping);
  // A step up that lands on ground too steep to stand on is no step.
  if (stepping && pass.steepGround && pass.position.y > start.y + kMinMove) pass = Attempt(start, motion, false);
  t->SetPosition(pass.position);
  collisionFlags_ = pass.flags;
  const float dt = world().time().deltaTime();
  if (dt > 0) velocity_ = (pass.position - start) / dt;
  const Ref<CharacterController> self(this);
  for (const Pass::Contact& contact : pass.hits) {
    if (!self) break;
    Report(contact.hit, contact.direction, contact.length);
  }
  return pass.flags;
}

}  // namespace engine
