/*
 * Advances the character by one step per frame: acceleration becomes speed, speed becomes motion,
 * and the sum is swept by the engine's controller. Other components add motion or acceleration
 * between steps or from the BeforeUpdate and BeforeApplyMove events. Hit callbacks during the
 * sweep record ground and side contacts, and a downward cast can find ground when the sweep did
 * not. Each change of ground passes through SetGround, which raises the events and messages.
 * Handlers may destroy this component, so a reference to itself is tested after the calls out.
 */
#include "motion/character/enhanced_character_controller.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace wx {

using engine::Vector3;

Vector3 NormalizedOrZero(Vector3 v) {
  const float length = v.magnitude();
  return length > 1e-5f ? v / length : Vector3::zero;
}
Vector3 HorizontalDirection(Vector3 v) { return NormalizedOrZero({v.x, 0, v.z}); }
bool IsZeroVector(Vector3 v) { return v.sqrMagnitude() < 9.99999944e-11f; }
Vector3 ProjectOn(Vector3 v, Vector3 onNormal) {
  // Dividing by the squared length lets onNormal have any length: (1, -1, 0) on (0, -2, 0) gives
  // (0, -1, 0).
  const float sqr = onNormal.sqrMagnitude();
  if (sqr < FLT_MIN) return Vector3::zero;
  return onNormal * (Vector3::Dot(v, onNormal) / sqr);
}
float AngleBetween(Vector3 a, Vector3 b) {
  if (NormalizedOrZero(a) == Vector3::zero || NormalizedOrZero(b) == Vector3::zero) return 0;
  return Vector3::Angle(a, b);
}

engine::CharacterController* EnhancedCharacterController::Controller() const {
  return GetComponent<engine::CharacterController>();
}

float EnhancedCharacterController::SkinWidth() const {
  const auto* c = Controller();
  return c ? c->skinWidth() : 0;
}
// The outer size includes the skin: radius 0.5 with skin 0.08 gives 0.58, and Height adds the skin
// twice. The sphere centres below use the bare capsule instead. Without a controller the sizes are
// 0.
float EnhancedCharacterController::Radius() const {
  const auto* c = Controller();
  return c ? c->radius() + c->skinWidth() : 0;
}
float EnhancedCharacterController::Height() const {
  const auto* c = Controller();
  return c ? c->height() + 2 * c->skinWidth() : 0;
}
Vector3 EnhancedCharacterController::Center() const {
  const auto* c = Controller();
  return transform()->position() + (c ? c->center() : Vector3::zero);
}
Vector3 EnhancedCharacterController::UpCenter() const { return Center() + Vector3::up * (Height() / 2); }
Vector3 EnhancedCharacterController::BelowCenter() const { return Center() - Vector3::up * (Height() / 2); }
Vector3 EnhancedCharacterController::UpSphereCenter() const {
  const auto* c = Controller();
  return Center() + Vector3::up * (c ? c->height() / 2 - c->radius() : 0);
}
Vector3 EnhancedCharacterController::BelowSphereCenter() const {
  const auto* c = Controller();
  return Center() - Vector3::up * (c ? c->height() / 2 - c->radius() : 0);
}

void EnhancedCharacterController::SetForward(Vector3 value) {
  const Vector3 flat(value.x, 0, value.z);
  // An input without a horizontal part keeps the previous facing, so LookRotation in Step never
  // gets a zero direction from here.
  if (flat.sqrMagnitude() < 9.99999944e-11f) return;
  forward = flat.normalized();
}

engine::Collider* EnhancedCharacterController::Ground() const { return ground.get(); }

bool EnhancedCharacterController::IsGrounded() const {
  const auto* c = Controller();
  return (c && c->isGrounded()) || ground;
}
// True when the ground is known only from the downward cast or an earlier contact, while the
// engine's controller itself reports none.
bool EnhancedCharacterController::IsNearGrounded() const {
  const auto* c = Controller();
  return !(c && c->isGrounded()) && ground;
}

// Measures the normal's tilt from vertical: (0, 1, 0) gives 0 and (1, 0, 0) gives 90. The zero
// normal held before the first ground hit also gives 90.
float EnhancedCharacterController::GroundSlopeAngle() const {
  const Vector3 n = groundHitNormal;
  return 90 - std::atan2(n.y, std::sqrt(n.x * n.x + n.z * n.z)) * engine::Mathf::Rad2Deg;
}

void EnhancedCharacterController::Update() { Step(world().time().deltaTime()); }

void EnhancedCharacterController::Step(float dt) {
  const engine::Ref<EnhancedCharacterController> self(this);
  // Taken before any handler runs, so that displacement made directly on the transform by a
  // handler counts in Velocity.
  const Vector3 p0 = transform()->position();
  BeforeUpdate.Invoke(this);
  if (!self) return;
  // Speed is updated before motion, so this step's gravity already moves the character: at gravity
  // -20 and dt 0.02 a character at rest gets speed -0.4 and motion -0.008.
  totalAcceleration.y += gravity;
  speed += totalAcceleration * dt;
  totalMotion += speed * dt;
  totalMotion += GetHorizontalMotionToAvoidStuckOnUnStandableGround(totalMotion, dt);
  BeforeApplyMove.Invoke(this, totalMotion);
  if (!self) return;
  transform()->SetRotation(engine::Quaternion::LookRotation(forward));
  // The contact records must be cleared before the sweep, because OnControllerColliderHit fills
  // them while the controller moves.
  hitsFromSide.clear();
  hitGroundThisUpdate = false;
  totalCollisionFlags = engine::CollisionFlags::None;
  if (engine::CharacterController* controller = Controller(); controller && controller->enabled()) {
    ApplyMove(*controller);
    if (!self) return;
  }
  const auto* controller = Controller();
  if (!hitGroundThisUpdate && doNearGroundDetection && !(controller && controller->isGrounded()))
    DetectIsNearGroundedByRaycast();
  // Neither the sweep nor the cast found ground, so the character leaves it, which raises the exit
  // events.
  if (!hitGroundThisUpdate) SetGround(nullptr);
  if (!self) return;
  // Keeps gravity from piling up while standing. On ground too steep to stand on the downward
  // speed stays and drives the escape motion.
  if (IsGroundedAndCanStand() && speed.y < 0) speed.y = 0;
  AfterApplyMove.Invoke(this, totalMotion);
  if (!self) return;
  // Cleared after the last event, so motion added in AfterApplyMove is dropped, while motion added
  // between steps waits for the next one.
  totalMotion = Vector3::zero;
  totalAcceleration = Vector3::zero;
  // With time stopped or dt at zero the previous velocity is kept, which also avoids a division by
  // zero.
  if (world().time().timeScale() > 0 && dt > 0) velocity = (transform()->position() - p0) / dt;
}

void EnhancedCharacterController::ApplyMove(engine::CharacterController& controller) {
  using engine::CollisionFlags;
  // Hit callbacks can run during Move and may destroy the engine's controller, so it is checked
  // again before the second move.
  const engine::Ref<engine::CharacterController> engineController(&controller);
  if (!alwaysMoveDown || totalMotion.y < 0) {
    totalCollisionFlags |= controller.Move(totalMotion);
    if (!alwaysMoveDown && engine::HasFlag(totalCollisionFlags, CollisionFlags::Above))
      speed.y = std::min(speed.y, 0.f);
    return;
  }
  // Lifts the move by e and then presses down by the same amount, so a level or rising move still
  // ends with a downward sweep that can touch the ground. With skin 0.08, e is 0.09 and the two
  // cancel out on a free path.
  const float e = SkinWidth() + 0.01f;
  totalCollisionFlags |= controller.Move(totalMotion + Vector3::up * e);
  if (engine::HasFlag(totalCollisionFlags, CollisionFlags::Above)) speed.y = std::min(speed.y, 0.f);
  if (engineController) totalCollisionFlags |= controller.Move(Vector3::down * e);
}

void EnhancedCharacterController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  // Hits below the lower sphere's centre are ground, those up to the upper sphere's centre are
  // sides, and higher ones are not recorded. With several ground hits in one step the last one
  // stays.
  if (hit.point.y < BelowSphereCenter().y) {
    groundHitPoint = hit.point;
    // The stored normal is turned to face upward, as the slope calculations expect.
    groundHitNormal = hit.normal.y > 0 ? hit.normal : -hit.normal;
    groundHitMovement = totalMotion;
    hitGroundThisUpdate = true;
    // Comes after the hit fields are written, because GroundEntered handlers read the new normal.
    SetGround(hit.collider);
  } else if (hit.point.y <= UpSphereCenter().y) {
    hitsFromSide.push_back(hit);
  }
}

Vector3 EnhancedCharacterController::GetHorizontalMotionToAvoidStuckOnUnStandableGround(Vector3 motion,
                                                                                        float dt) const {
  if (!IsGrounded()) return Vector3::zero;
  // Takes this step's own gravity back out, so a character that has only just begun to fall from
  // rest gets y = 0 and no escape motion.
  const float y = motion.y - gravity * dt * dt;
  const float alpha = GroundSlopeAngle();
  if (!(y < 0 && standMaxSlopeAngle < alpha && alpha < 90)) return Vector3::zero;
  // Following the slope down by |y| needs |y| / tan(alpha) sideways. For y = -0.1 on 80 degrees
  // that is about 0.018, directed away from the slope.
  return HorizontalDirection(groundHitNormal) * (-y / std::tan(alpha * engine::Mathf::Deg2Rad));
}

void EnhancedCharacterController::DetectIsNearGroundedByRaycast() {
  engine::RaycastHit hit;
  if (!NearGroundCast(nearGroundDistance, hit)) return;
  groundHitPoint = hit.point;
  const auto* c = Controller();
  const float r = c ? c->radius() : 0;
  Vector3 d = BelowSphereCenter() - hit.point;
  d.y = 0;
  const float a = d.magnitude();
  // Rebuilds the normal as if the lower sphere rested on the hit point. With r = 0.5 and a
  // horizontal offset of 0.3, v is 0.4 and the normal tilts by about 37 degrees. An offset of r or
  // more gives a horizontal normal, so 90 degrees.
  const float v = a < r ? std::sqrt(r * r - a * a) : 0;
  groundHitNormal = NormalizedOrZero({d.x, v, d.z});
  groundHitMovement = totalMotion;
  hitGroundThisUpdate = true;
  SetGround(hit.collider);
}

bool EnhancedCharacterController::NearGroundCast(float distanceBelow, engine::RaycastHit& nearGroundHit) const {
  nearGroundHit = engine::RaycastHit{};
  const auto* c = Controller();
  if (!c) return false;
  const float r = c->radius();
  const float R = r + c->skinWidth();
  const Vector3 below = BelowSphereCenter(), belowCenter = BelowCenter(), center = Center();
  // The sphere starts raised with its lowest point at the lower sphere's centre, so it can still
  // meet ground already at the feet. It travels until that point is distanceBelow under the bare
  // capsule.
  const auto hits = engine::Physics::SphereCastAll(below + Vector3::up * R, R, Vector3::down, r + distanceBelow,
                                                   nearGroundLayerMask, engine::QueryTriggerInteraction::Collide);
  bool found = false;
  float best = 0;
  for (const engine::RaycastHit& hit : hits) {
    if (!hit.collider || hit.collider->isTrigger() || hit.collider == c) continue;
    const float dx = hit.point.x - center.x, dz = hit.point.z - center.z;
    // Keeps only hits within the outer radius of the axis and below the lower sphere's centre,
    // which leaves out walls beside the character. Among the rest, the hit nearest the foot point
    // wins.
    if (std::sqrt(dx * dx + dz * dz) >= R || !(hit.point.y < below.y)) continue;
    const float distance = (hit.point - belowCenter).magnitude();
    if (!found || distance < best) {
      found = true;
      best = distance;
      nearGroundHit = hit;
    }
  }
  return found;
}

// Leaving the old ground is announced while it is still stored, and the new one is stored before
// its own events. The same ground again raises nothing, and a destroyed collider counts as none.
void EnhancedCharacterController::SetGround(engine::Collider* value) {
  if (value && !engine::IsAlive(value)) value = nullptr;
  if (value == ground.get()) return;
  const engine::Ref<EnhancedCharacterController> self(this);
  const engine::Ref<engine::Collider> old = ground;
  if (old) {
    GroundExited.Invoke(this, old.get());
    if (!self) return;
    SendMessageToColliderAndRigidbody(old.get(), MessageGroundExit);
    if (!self) return;
  }
  ground = value;
  if (value) {
    // Velocity is refreshed only at the end of Step, so this still holds the speed from before the
    // landing.
    lastGroundedVelocity = velocity;
    GroundEntered.Invoke(this, value);
    if (!self) return;
    if (engine::IsAlive(value)) SendMessageToColliderAndRigidbody(value, MessageGroundEnter);
    if (!self) return;
    // Grounded is raised only on coming from the air. Walking from one collider to another raises
    // GroundExited and GroundEntered alone.
    if (!old && engine::IsAlive(value)) Grounded.Invoke(this, value);
  } else {
    lastLeaveGroundTime = world().time().time();
    Floated.Invoke(this, old.get());
  }
}

void EnhancedCharacterController::SendMessageToColliderAndRigidbody(engine::Collider* groundCollider,
                                                                    std::string_view message) {
  if (!engine::IsAlive(groundCollider)) return;
  const engine::Ref<engine::Collider> collider(groundCollider);
  engine::Rigidbody* body = groundCollider->attachedRigidbody();
  const engine::Ref<engine::GameObject> bodyObject(body ? body->gameObject() : nullptr);
  engine::GameObject* own = groundCollider->gameObject();
  own->SendMessage(message, this);
  // The rigidbody's object gets the message too, but only when it differs from the collider's own,
  // so no object hears it twice. The first message may destroy it, hence the held reference.
  if (bodyObject && bodyObject.get() != own) bodyObject->SendMessage(message, this);
}

void EnhancedCharacterController::TeleportTo(Vector3 position) {
  transform()->SetPosition(position);
  speed = Vector3::zero;
  SetGround(nullptr);
  // Raised last, so that handlers see the new position, zero speed and no ground.
  Teleported.Invoke(this);
}

void EnhancedCharacterController::TeleportTo(Vector3 position, Vector3 targetForward) {
  const engine::Ref<EnhancedCharacterController> self(this);
  TeleportTo(position);
  if (!self) return;
  SetForward(targetForward);
  // Turns the character at once instead of at the next Step, and skips a target without direction.
  if (NormalizedOrZero(targetForward) != Vector3::zero)
    transform()->SetRotation(engine::Quaternion::LookRotation(targetForward));
}

// Leaving the ground here sends the exit events and message, so whatever the character stood on
// does not go on counting it.
void EnhancedCharacterController::OnDisable() { SetGround(nullptr); }

}  // namespace wx
