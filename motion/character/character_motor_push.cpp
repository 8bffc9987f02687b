/*
 * Three independent components for contact between the character and other bodies. The first
 * sweeps shapes at the character's capsule after a move and passes hits that touch it to
 * GotoSafePlace, which shifts the transform or saves the shift for the next move. The second
 * gathers one force per rigid body from the controller's collision reports, applies the list in
 * FixedUpdate and empties it before the controller's next update. The third sends a message for a
 * hit and applies no force itself. The last two also need a CharacterMotorForwardWalker on the
 * same object to handle hits.
 */
#include "motion/character/character_motor_push.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "motion/character/char_motor_rigid_info.h"
#include "motion/character/character_motor_forward_walker.h"
#include "motion/character/enhanced_character_controller.h"

namespace wx {

using engine::Vector3;

namespace {

// Position of v between a and b, limited to 0..1: 1.75 between 1.5 and 2 gives 0.5. An empty range
// gives 0 instead of a division by zero.
float InverseLerp(float a, float b, float v) { return a == b ? 0 : std::clamp((v - a) / (b - a), 0.f, 1.f); }

float HorizontalDistance(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// ---- Pushed by colliders

void CharacterMotorPushByColliders::OnEnable() {
  enhancedController = GetComponent<EnhancedCharacterController>();
  if (!enhancedController) return;
  enhancedController->BeforeApplyMove.Add(this, &CharacterMotorPushByColliders::HandleBeforeApplyMove);
  enhancedController->AfterApplyMove.Add(this, &CharacterMotorPushByColliders::HandleAfterApplyMove);
}

void CharacterMotorPushByColliders::OnDisable() {
  if (!enhancedController) return;
  enhancedController->BeforeApplyMove.Remove(this, &CharacterMotorPushByColliders::HandleBeforeApplyMove);
  enhancedController->AfterApplyMove.Remove(this, &CharacterMotorPushByColliders::HandleAfterApplyMove);
  // Keeps a correction left from before the disabling from being applied after a later OnEnable.
  pendingCorrection = Vector3::zero;
}

void CharacterMotorPushByColliders::HandleBeforeApplyMove(EnhancedCharacterController* controller, Vector3) {
  // A correction given after the last move joins this one: the controller drops what is handed
  // to it once its move is over.
  if (pendingCorrection == Vector3::zero) return;
  controller->Move(pendingCorrection);
  pendingCorrection = Vector3::zero;
}

void CharacterMotorPushByColliders::HandleAfterApplyMove(EnhancedCharacterController*, Vector3) { PushByColliders(); }

// Goes through the hits in the order the sweep returned them and leaves the output untouched when
// it returns false.
bool CharacterMotorPushByColliders::FirstHit(const std::vector<engine::RaycastHit>& hits,
                                             engine::RaycastHit& hit) const {
  const engine::Collider* own = enhancedController ? enhancedController->Controller() : nullptr;
  for (const engine::RaycastHit& candidate : hits) {
    if (!candidate.collider || candidate.collider->isTrigger() || candidate.collider == own) continue;
    hit = candidate;
    return true;
  }
  return false;
}

// Sweeps from above, then from below, then from four sides. Each sweep starts two radii out from a
// sphere center of the capsule, and its hit point is tested against the capsule's surface before
// use. The self reference ends the pass if a correction led to this component's destruction.
void CharacterMotorPushByColliders::PushByColliders() {
  if (!enhancedController) return;
  const engine::Ref<CharacterMotorPushByColliders> self(this);
  EnhancedCharacterController& c = *enhancedController;
  const engine::CharacterController* engineController = c.Controller();
  if (!engineController) return;
  const float r = engineController->radius(), h = engineController->height(), s = c.SkinWidth();
  const Vector3 U = c.UpSphereCenter(), B = c.BelowSphereCenter();
  const auto triggers = engine::QueryTriggerInteraction::Ignore;
  engine::RaycastHit hit;

  if (FirstHit(
          engine::Physics::SphereCastAll(U + Vector3::up * (2 * r), r, Vector3::down, h + s, pusherLayerMask, triggers),
          hit)) {
    const Vector3 p = hit.point;
    // Drops points above the top of the capsule, or level with the upper cap but outside its
    // sphere. With U.y 1.5 and r 0.5, a point at height 2.1 is dropped.
    if (!(p.y > U.y + r) && !(p.y > U.y && (p - U).magnitude() > r)) GotoSafePlace(hit, Vector3::down);
    if (!self) return;
  }

  // The character's own capsule is no intruder.
  bool overlapped = false;
  for (engine::Collider* other : engine::Physics::OverlapCapsule(U, B, r, pusherLayerMask, triggers))
    if (other != engineController) overlapped = true;
  // The sweep from above runs regardless; the remaining five run only when another collider
  // overlaps the capsule.
  if (!overlapped) return;

  if (FirstHit(
          engine::Physics::SphereCastAll(B + Vector3::down * (2 * r), r, Vector3::up, h, pusherLayerMask, triggers),
          hit)) {
    const Vector3 p = hit.point;
    if (!(p.y < B.y - r) && !(p.y < B.y && (p - B).magnitude() > r)) GotoSafePlace(hit, Vector3::up);
    if (!self) return;
  }

  // Distance from the capsule's axis segment: to the nearer sphere center beyond its ends,
  // horizontal in between.
  const auto fromAxis = [&](Vector3 p) {
    if (p.y > U.y) return (p - U).magnitude();
    if (p.y < B.y) return (p - B).magnitude();
    return HorizontalDistance(p, U);
  };
  struct Side {
    Vector3 shift;
    int axis;       // 0 x, 2 z
    float sign;     // +1: drop points beyond U + r on the shifted side
  };
  const Side sides[] = {
      {Vector3::forward, 2, 1}, {Vector3::back, 2, -1}, {Vector3::left, 0, -1}, {Vector3::right, 0, 1}};
  for (const Side& side : sides) {
    const Vector3 offset = side.shift * (2 * r);
    const Vector3 dir = -side.shift;
    if (!FirstHit(engine::Physics::CapsuleCastAll(U + offset, B + offset, r, dir, 2 * r, pusherLayerMask, triggers),
                  hit))
      continue;
    // How far the point lies toward the side the sweep came from; negative means past the axis.
    // With r 0.5, a point at 0.6 is dropped at once, one at 0.4 only if it is outside the rounded
    // surface, and one at -0.1 is kept.
    const float beyond = (side.axis == 0 ? hit.point.x - U.x : hit.point.z - U.z) * side.sign;
    if (beyond > r || (beyond > 0 && fromAxis(hit.point) > r)) continue;
    GotoSafePlace(hit, dir);
    if (!self) return;
  }
}

// Reads the sphere centers again, because an earlier correction in the same pass may have moved
// the character. The anchor is the point of the capsule's axis nearest to the hit.
void CharacterMotorPushByColliders::GotoSafePlace(const engine::RaycastHit& hit, Vector3 checkDir) {
  EnhancedCharacterController& c = *enhancedController;
  const engine::CharacterController* engineController = c.Controller();
  if (!engineController) return;
  const float r = engineController->radius();
  const Vector3 p = hit.point, U = c.UpSphereCenter(), B = c.BelowSphereCenter(), center = c.Center();
  const Vector3 anchor = p.y > U.y ? U : p.y < B.y ? B : Vector3(center.x, p.y, center.z);
  const bool under = p.y < B.y && HorizontalDistance(p, center) <= 0.01f;
  // A point outside the capsule needs no correction, except one almost straight below the lower
  // sphere center, within 0.01 horizontally.
  if ((p - anchor).magnitude() > r && !under) return;
  const float g = under ? c.Radius() : r;
  const Vector3 n = NormalizedOrZero(p - anchor);
  const float sigma = AngleBetween(checkDir, n) > 90 ? -1.f : 1.f;
  const Vector3 correction = p - (anchor + n * (g * sigma));
  // The transform moves at once; otherwise the corrections of a pass add up and wait for
  // HandleBeforeApplyMove.
  if (offsetAsTransformMovement)
    transform()->SetPosition(transform()->position() + correction);
  else
    pendingCorrection += correction;
}

// ---- Push force

void CharacterMotorPushForce::ApplyForceData::Apply() const {
  // Compares squares to spare a root: the limit corresponds to a force of about 0.00001.
  if (!rigidbody || force.sqrMagnitude() < 9.99999944e-11f) return;
  // Held apart from the rigid body, so the message can be skipped if the object is gone by then.
  const engine::Ref<engine::GameObject> object(rigidbody->gameObject());
  rigidbody->AddForceAtPosition(force, point, engine::ForceMode::Force);
  if (object) object->SendMessage(ApplyForceMessageName, *this);
}

void CharacterMotorPushForce::OnEnable() {
  enhancedController = GetComponent<EnhancedCharacterController>();
  walker = GetComponent<CharacterMotorForwardWalker>();
  if (enhancedController) enhancedController->BeforeUpdate.Add(this, &CharacterMotorPushForce::HandleBeforeUpdate);
}

void CharacterMotorPushForce::OnDisable() {
  if (enhancedController) enhancedController->BeforeUpdate.Remove(this, &CharacterMotorPushForce::HandleBeforeUpdate);
}

// The list lives from one controller update to the next, so several physics steps in between apply
// the same forces again.
void CharacterMotorPushForce::HandleBeforeUpdate(EnhancedCharacterController*) { applyForceDatas.clear(); }

// Kinematic bodies are left out because forces do not move them. A body whose tag is not
// registered is not pushable either.
bool CharacterMotorPushForce::IsPushable(const engine::Rigidbody* body) const {
  if (!engine::IsAlive(body) || body->isKinematic()) return false;
  const CharMotorRigidInfo* info = CharMotorRigidInfoStorage::FindRigidInfoByTag(body->gameObject()->tag());
  return info && info->IsPushable();
}

bool CharacterMotorPushForce::HasForceDataForRigidbody(const engine::Rigidbody* body) const {
  return std::any_of(applyForceDatas.begin(), applyForceDatas.end(),
                     [body](const ApplyForceData& data) { return data.rigidbody.get() == body; });
}

// The slope curve fades the weight out on steep ground: with the default values it is 2 downward
// at 45 degrees and 0 at 55, before the tag's scale. Needs a controller.
Vector3 CharacterMotorPushForce::CalculateWeightForceFor(const engine::Rigidbody* body) const {
  const float k = weightForceScaleBySlopeAngle.Evaluate(enhancedController->GroundSlopeAngle());
  Vector3 force(0, -weightForce * k, 0);
  if (const CharMotorRigidInfo* info = CharMotorRigidInfoStorage::FindRigidInfoByTag(body->gameObject()->tag()))
    force = force * info->weightForceScale;
  return force;
}

// Walking at strength 0.5 with the default factor gives 6, which a tag scale of 0.5 halves to 3.
// Needs a walker.
Vector3 CharacterMotorPushForce::CalculatePushForceFor(const engine::Rigidbody* body) const {
  Vector3 force = walker->TargetForward() * (walker->ForwardStrength() * walkStrengthToForce);
  if (const CharMotorRigidInfo* info = CharMotorRigidInfoStorage::FindRigidInfoByTag(body->gameObject()->tag()))
    force = force * info->pushForceScale;
  return force;
}

// The height of the hit picks the force. Below the lower sphere center it is weight, and zero
// unless grounded; along the straight part it is a push scaled by the angle to the walking
// direction, 1 straight ahead and 0 at 90 degrees by default; on the upper cap the push is scaled
// by how near the hit is to the top.
void CharacterMotorPushForce::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  if (!enhancedController || !walker) return;
  engine::Rigidbody* body = hit.rigidbody;
  if (!IsPushable(body) || HasForceDataForRigidbody(body)) return;
  EnhancedCharacterController& c = *enhancedController;
  const Vector3 U = c.UpSphereCenter(), B = c.BelowSphereCenter();
  ApplyForceData data;
  data.rigidbody = body;
  data.point = hit.point;
  if (hit.point.y < B.y) {
    data.force = c.IsGrounded() ? CalculateWeightForceFor(body) : Vector3::zero;
    data.forceType = ForceTypes::Weight;
  } else {
    float factor = 0;
    if (hit.point.y <= U.y) {
      const Vector3 toPoint = HorizontalDirection(hit.point - c.Center());
      factor = pushForceScaleBySideHitAngle.Evaluate(AngleBetween(toPoint, walker->TargetForward()));
    } else {
      factor = pushForceScaleByTopHitProgress.Evaluate(InverseLerp(U.y, c.UpCenter().y, hit.point.y));
    }
    data.force = CalculatePushForceFor(body) * factor;
    data.forceType = ForceTypes::Push;
  }
  // A force of next to nothing is not recorded, so it does not block a later hit on the same body
  // from adding a real one.
  if (data.force.sqrMagnitude() < 9.99999944e-11f) return;
  applyForceDatas.push_back(data);
}

void CharacterMotorPushForce::FixedUpdate() {
  if (!enhancedController || !enhancedController->enabled()) {
    applyForceDatas.clear();
    return;
  }
  EnhancedCharacterController& c = *enhancedController;
  // Adds the weight on the ground body when no hit has recorded a force for it. The entry stays in
  // the list, so a second physics step before the next clearing does not add it twice.
  if (c.IsGrounded())
    if (engine::Collider* ground = c.Ground())
      if (engine::Rigidbody* body = ground->attachedRigidbody(); IsPushable(body) && !HasForceDataForRigidbody(body)) {
        const Vector3 w = CalculateWeightForceFor(body);
        if (w.sqrMagnitude() >= 9.99999944e-11f)
          applyForceDatas.push_back({body, w, c.BelowCenter(), ForceTypes::Weight});
      }
  // A copy: a receiver of the message may touch the list.
  const std::vector<ApplyForceData> datas = applyForceDatas;
  for (const ApplyForceData& data : datas) data.Apply();
}

// ---- Message broadcaster

void CharacterMotorPushMessageBroadcaster::Start() {
  enhancedController = GetComponent<EnhancedCharacterController>();
  walker = GetComponent<CharacterMotorForwardWalker>();
}

// Goes by this component's own tag list and, unlike the check in CharacterMotorPushForce, accepts
// kinematic bodies.
bool CharacterMotorPushMessageBroadcaster::IsPushable(const engine::Rigidbody* body) const {
  if (!engine::IsAlive(body)) return false;
  const engine::GameObject* object = body->gameObject();
  return std::any_of(pushableTags.begin(), pushableTags.end(),
                     [object](const std::string& tag) { return object->CompareTag(tag); });
}

// Sends one message per reported hit, so a body hit twice is told twice. Below the lower sphere
// center the force is the plain weight, (0, -2, 0) by default, with no scaling by slope or tag.
void CharacterMotorPushMessageBroadcaster::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  if (!enhancedController || !walker || !IsPushable(hit.rigidbody)) return;
  PushInfo info;
  info.point = hit.point;
  info.sceneObject = gameObject();
  info.force = hit.point.y < enhancedController->BelowSphereCenter().y
                   ? Vector3(0, -weightForce, 0)
                   : walker->TargetForward() * (walker->ForwardStrength() * walkStrengthToForce);
  hit.rigidbody->gameObject()->SendMessage(PushMessageName, info);
}

}  // namespace wx
