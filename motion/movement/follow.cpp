/*
 * Recomputes an object's pose from something else each frame: a stored scale or rotation, a
 * target, a camera, the pointer or a point on screen. Much of the work is done in LateUpdate, so
 * it reads poses after the frame's ordinary updates; the follower moves to physics steps when its
 * target has a rigid body. The UI mappers share one base that turns a screen point into the parent
 * rectangle's plane, while derived classes supply only the point and whether there is one. The
 * rectangle agent stands apart: its setters run on demand, and each passes through a lookup that
 * warns about a missing actor and a helper that rewrites one axis.
 */
#include "motion/movement/follow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "framework/extensions/transform_extension_methods.h"
#include "framework/math/math_addons.h"

namespace wx {

// Reaches the world scale indirectly, by multiplying the local scale by wanted over current. With
// a target of 1, a local scale of 1 and a parent scaled by 2, the world scale is 2, so the local
// one becomes 0.5; on the next frame the ratio is 1 and nothing changes.
void KeepLossyScale::LateUpdate() {
  engine::Transform* t = transform();
  const engine::Vector3 lossy = t->lossyScale();
  engine::Vector3 local = t->localScale();
  // Each axis is tested separately because a zero world scale would make the ratio infinite or
  // NaN.
  if (lossy.x != 0) local.x *= targetLossyScale.x / lossy.x;
  if (lossy.y != 0) local.y *= targetLossyScale.y / lossy.y;
  if (lossy.z != 0) local.z *= targetLossyScale.z / lossy.z;
  t->SetLocalScale(local);
}

void KeepRotation::Awake() {
  // The angles are captured in the same space that LateUpdate writes them, so isLocal has to be
  // right before Awake; changing it later reinterprets the stored numbers.
  if (getRotationOnCreate) targetEulerAngles = isLocal ? transform()->localEulerAngles() : transform()->eulerAngles();
}

void KeepRotation::LateUpdate() {
  if (isLocal)
    transform()->SetLocalEulerAngles(targetEulerAngles);
  else
    transform()->SetEulerAngles(targetEulerAngles);
}

LookAt::LookAt() { RegisterMessage("LookAtTargetInstantly", &LookAt::LookAtTargetInstantly); }

// Builds the wanted rotation in world space, brings it into the parent's space, clamps it angle by
// angle, and only then smooths it, so the smoothing heads for a goal that is already within the
// ranges.
void LookAt::LookAtTarget(bool instant) {
  if (!target) return;
  engine::Transform* own = transform();
  engine::Transform* parent = own->parent();
  // The offset is in the target's local space, so the point looked at moves with the target's
  // rotation and scale.
  const engine::Vector3 aim = target->TransformPoint(localOffset);
  // Using the parent's up keeps the look upright relative to the parent, which is also the frame
  // in which roll is limited.
  const engine::Vector3 up = parent ? parent->up() : engine::Vector3::up;
  const engine::Quaternion look = TransformExtensionMethods::WorldToLocalRotationInParent(
      own, engine::Quaternion::LookRotation(aim - own->position(), up));
  float yaw = MathAddons::GetYawAngleFromRotation(look);
  float pitch = MathAddons::GetPitchAngleFromRotation(look);
  float roll = MathAddons::GetRollAngleFromRotation(look);
  MathAddons::FormatAngleInDegree(yaw);
  MathAddons::FormatAngleInDegree(pitch);
  MathAddons::FormatAngleInDegree(roll);
  const engine::Quaternion clamped = MathAddons::RotationFromYawPitchRoll(
      yawAngleRange.Clamp(yaw), pitchAngleRange.Clamp(pitch), rollAngleRange.Clamp(roll));
  if (instant)
    smoothRotation.SetValueAsQuaternion(clamped);
  else
    smoothRotation.FollowToTargetValue(clamped, world().time().deltaTime());
  // The bonus is applied on the right, about the axes of the aimed object, and stays out of the
  // smoothed value. It is added after clamping, so it can carry the final pose beyond the ranges.
  own->SetLocalRotation(smoothRotation.ValueAsQuaternion() * engine::Quaternion::Euler(bonusRotation));
}

void LookAtCamera::LookAtMainCamera() { LookAt(engine::Camera::main()); }

void LookAtCamera::LookAt(const engine::Camera* camera) {
  if (!engine::IsAlive(camera)) return;
  engine::Transform* own = transform();
  const engine::Transform* eye = camera->transform();
  // The parallel mode depends only on the camera's orientation, so objects at different places all
  // face the same way; the other mode turns each one toward the camera's position.
  if (parallelToCameraPlane)
    own->SetRotation(engine::Quaternion::LookRotation(-eye->forward(), eye->up()));
  else
    own->SetRotation(engine::Quaternion::LookRotation(eye->position() - own->position()));
  // The rotation was set afresh just above, so this extra turn does not build up from frame to
  // frame.
  own->Rotate(additionalRotation, engine::Space::Self);
}

// Looked up on each call, so adding or removing the body at run time switches the follower between
// physics steps and frames. FixedUpdate and LateUpdate test opposite results, so only one of them
// drives it at a time.
bool SmoothFollowBehind::TargetHasBody() const {
  return target && target->gameObject()->GetComponent<engine::Rigidbody>();
}

// Without this, the first step would measure movement from a stale position and could take a false
// heading from it.
void SmoothFollowBehind::OnEnable() {
  if (target) oldTargetPosition = target->position();
}

void SmoothFollowBehind::FixedUpdate() {
  if (TargetHasBody()) Follow(world().time().fixedDeltaTime());
}

void SmoothFollowBehind::LateUpdate() {
  if (target && !TargetHasBody()) Follow(world().time().deltaTime());
}

// Damps the bearing and the height separately, while the horizontal distance to the target is set
// exactly on each step.
void SmoothFollowBehind::Follow(float dt) {
  if (!target) return;
  engine::Transform* own = transform();
  const engine::Vector3 targetPosition = target->position();
  engine::Vector3 heading = target->forward();
  if (followMoveDir && dt > 0) {
    const engine::Vector3 moved = targetPosition - oldTargetPosition;
    // Below the minimum speed the heading stays the target's forward axis, so jitter in a resting
    // target does not swing the follower. With 0.1 and a step of 0.02 s, the target must move at
    // least 0.002 units.
    if (moved.magnitude() / dt >= minSpeedToFollowMoveDir)
      heading = moved.magnitude() > 1e-5f ? moved / moved.magnitude() : engine::Vector3::zero;
  }
  // The bearing is measured from +z toward +x, so a heading of (1, 0, 0) gives 90 degrees. A
  // heading with no horizontal part has no bearing and counts as 0.
  const float wantedBearing =
      heading.x == 0 && heading.z == 0 ? 0.f : std::atan2(heading.x, heading.z) * engine::Mathf::Rad2Deg;
  const float currentBearing = own->eulerAngles().y;
  // The fraction of the remaining turn made in this step: damping 3 over 0.02 s gives 0.06. A long
  // step of 0.5 s would give 1.5 and overshoot, hence the limit of 1.
  const float turn = std::clamp(rotationDamping * dt, 0.f, 1.f);
  // Going the shorter way matters at the wrap: from 350 to 10 degrees the difference is +20, so a
  // fraction of 0.06 leads to 351.2 instead of turning back through 180.
  const float bearing = currentBearing + detail::ShorterSignedAngleDegrees(currentBearing, wantedBearing) * turn;
  const float rise = std::clamp(heightDamping * dt, 0.f, 1.f);
  const float currentHeight = own->position().y;
  const float newHeight = currentHeight + (targetPosition.y + height - currentHeight) * rise;
  engine::Vector3 position =
      targetPosition - engine::Quaternion::Euler({0, bearing, 0}) * engine::Vector3::forward * distance;
  position.y = newHeight;
  own->SetPosition(position);
  // Stored even when followMoveDir is off, so switching it on compares against the previous step
  // and not an old position.
  oldTargetPosition = targetPosition;
  // Aims from the newly computed position, with the world's up so that the follower does not roll.
  own->SetRotation(
      engine::Quaternion::LookRotation(targetPosition + lookPositionOffset - position, engine::Vector3::up));
}

// The canvas is searched for until one is found, then reused. The render mode and camera are read
// from the root canvas, since this one may be nested.
const engine::Camera* MapPositionToRectTransformBase::CanvasCamera() {
  if (!canvas_) canvas_ = GetComponentInParent<engine::Canvas>();
  if (!canvas_) return nullptr;
  const engine::Canvas* root = canvas_->rootCanvas();
  if (!root || root->renderMode() == engine::Canvas::RenderMode::ScreenSpaceOverlay) return nullptr;
  return root->worldCamera();
}

// Any failure on the way (no parent rectangle, no target, a point that cannot be projected) falls
// through to the parking position at the end.
void MapPositionToRectTransformBase::LateUpdate() {
  auto* own = dynamic_cast<engine::RectTransform*>(transform());
  auto* parent = own ? dynamic_cast<engine::RectTransform*>(own->parent()) : nullptr;
  engine::Vector2 local;
  if (parent && HasTarget()) {
    const engine::Vector3 screen = TargetScreenPosition();
    const engine::Camera* camera = CanvasCamera();
    if (parent->ScreenPointToLocalPoint({screen.x, screen.y}, camera, local)) {
      // Decided before the limiting below, so it reports where the real point lies even when the
      // element is held at the screen's edge.
      outOfSight_ = !parent->rect().Contains(local);
      engine::Vector2 low, high;
      const engine::Screen& size = world().screen();
      // The screen corners go through the same conversion as the point, so the margins are in the
      // parent's local units. With corners at -400 and 400 and margins of 20, a point at x = 500
      // is held at 380. If a corner cannot be converted, the point is used unlimited.
      if (limitToScreen && engine::Camera::main() && parent->ScreenPointToLocalPoint({0, 0}, camera, low) &&
          parent->ScreenPointToLocalPoint({static_cast<float>(size.width), static_cast<float>(size.height)}, camera,
                                          high)) {
        // The left and bottom bounds win when the margins overlap.
        local.x = std::max(std::min(local.x, high.x - bleedRight), low.x + bleedLeft);
        local.y = std::max(std::min(local.y, high.y - bleedTop), low.y + bleedBottom);
      }
      own->SetLocalPosition({local.x, local.y, 0});
      return;
    }
  }
  if (own) own->SetAnchoredPosition(defaultAnchoredPosition);
}

// Resolved on each call, so without an explicit source camera a change of main camera is picked
// up.
engine::Camera* MapPositionToRectTransform::Camera() const {
  return sourceCamera ? sourceCamera.get() : engine::Camera::main();
}

bool MapPositionToRectTransform::HasTarget() { return waypoint && Camera(); }

engine::Vector3 MapPositionToRectTransform::TargetScreenPosition() {
  if (!HasTarget()) return engine::Vector3::zero;
  return Camera()->WorldToScreenPoint(waypoint->position());
}

engine::Vector3 MapMousePositionToRectTransform::TargetScreenPosition() {
  const engine::Vector2 mouse = world().input().mousePosition();
  return {mouse.x, mouse.y, 0};
}

// The depth comes from where the object stands relative to the destination camera at start, so its
// placement in the scene decides how far in front it stays.
void MapPositionBetweenCameras::Start() {
  if (!sourceCamera) sourceCamera = engine::Camera::main();
  if (!destCamera) destCamera = GetComponentInParent<engine::Camera>();
  if (destCamera) zDepth = destCamera->transform()->InverseTransformPoint(transform()->position()).z;
}

void MapPositionBetweenCameras::LateUpdate() {
  if (!sourceCamera || !destCamera || !waypoint) return;
  engine::Vector3 screen = sourceCamera->WorldToScreenPoint(waypoint->position());
  // A waypoint 40 units ahead of the source camera is still shown at zDepth. One that is not in
  // front keeps its own depth, so it is not brought into view before the destination camera.
  if (screen.z > 0) screen.z = zDepth;
  transform()->SetPosition(destCamera->ScreenToWorldPoint(screen));
}

RectTransformAgent::RectTransformAgent() {
  RegisterMessage("SetAnchoredPositionX", &RectTransformAgent::SetAnchoredPositionX);
  RegisterMessage("SetAnchoredPositionY", &RectTransformAgent::SetAnchoredPositionY);
  RegisterMessage("SetAnchorMinX", &RectTransformAgent::SetAnchorMinX);
  RegisterMessage("SetAnchorMinY", &RectTransformAgent::SetAnchorMinY);
  RegisterMessage("SetAnchorMaxX", &RectTransformAgent::SetAnchorMaxX);
  RegisterMessage("SetAnchorMaxY", &RectTransformAgent::SetAnchorMaxY);
  RegisterMessage("SetAnchorsMinMaxX", &RectTransformAgent::SetAnchorsMinMaxX);
  RegisterMessage("SetAnchorsMinMaxY", &RectTransformAgent::SetAnchorsMinMaxY);
  RegisterMessage("SetPivotX", &RectTransformAgent::SetPivotX);
  RegisterMessage("SetPivotY", &RectTransformAgent::SetPivotY);
  RegisterMessage("SetSizeDeltaX", &RectTransformAgent::SetSizeDeltaX);
  RegisterMessage("SetSizeDeltaY", &RectTransformAgent::SetSizeDeltaY);
}

// On an object with a plain transform the cast gives null, which ActorFor reports when a setter is
// used.
RectTransformAgent::ActorType RectTransformAgent::DefaultActor() const {
  return ActorType(dynamic_cast<engine::RectTransform*>(transform()));
}

engine::RectTransform* RectTransformAgent::ActorFor(std::string_view operation) {
  engine::RectTransform* rect = Actor().get();
  if (!rect) engine::Log::Warning("Actor is null, cannot " + std::string(operation) + ".", this);
  return rect;
}

namespace {

// Reads the whole vector, replaces one component and writes it back, so the other axis keeps its
// value. A null rectangle is skipped quietly because ActorFor has already warned.
template <class Get, class Set>
void ChangeOne(engine::RectTransform* rect, Get get, Set set, bool xAxis, float v) {
  if (!rect) return;
  engine::Vector2 value = (rect->*get)();
  (xAxis ? value.x : value.y) = v;
  (rect->*set)(value);
}

}  // namespace

void RectTransformAgent::SetAnchoredPositionX(float v) {
  ChangeOne(ActorFor("SetAnchoredPositionX"), &engine::RectTransform::anchoredPosition,
            &engine::RectTransform::SetAnchoredPosition, true, v);
}
void RectTransformAgent::SetAnchoredPositionY(float v) {
  ChangeOne(ActorFor("SetAnchoredPositionY"), &engine::RectTransform::anchoredPosition,
            &engine::RectTransform::SetAnchoredPosition, false, v);
}
void RectTransformAgent::SetAnchorMinX(float v) {
  ChangeOne(ActorFor("SetAnchorMinX"), &engine::RectTransform::anchorMin, &engine::RectTransform::SetAnchorMin, true,
            v);
}
void RectTransformAgent::SetAnchorMinY(float v) {
  ChangeOne(ActorFor("SetAnchorMinY"), &engine::RectTransform::anchorMin, &engine::RectTransform::SetAnchorMin, false,
            v);
}
void RectTransformAgent::SetAnchorMaxX(float v) {
  ChangeOne(ActorFor("SetAnchorMaxX"), &engine::RectTransform::anchorMax, &engine::RectTransform::SetAnchorMax, true,
            v);
}
void RectTransformAgent::SetAnchorMaxY(float v) {
  ChangeOne(ActorFor("SetAnchorMaxY"), &engine::RectTransform::anchorMax, &engine::RectTransform::SetAnchorMax, false,
            v);
}
// The actor is fetched once, so a missing one gives a single warning for the two writes. Both
// anchors end at the same x, leaving no horizontal span between them.
void RectTransformAgent::SetAnchorsMinMaxX(float v) {
  engine::RectTransform* rect = ActorFor("SetAnchorsMinMaxX");
  ChangeOne(rect, &engine::RectTransform::anchorMin, &engine::RectTransform::SetAnchorMin, true, v);
  ChangeOne(rect, &engine::RectTransform::anchorMax, &engine::RectTransform::SetAnchorMax, true, v);
}
void RectTransformAgent::SetAnchorsMinMaxY(float v) {
  engine::RectTransform* rect = ActorFor("SetAnchorsMinMaxY");
  ChangeOne(rect, &engine::RectTransform::anchorMin, &engine::RectTransform::SetAnchorMin, false, v);
  ChangeOne(rect, &engine::RectTransform::anchorMax, &engine::RectTransform::SetAnchorMax, false, v);
}
void RectTransformAgent::SetPivotX(float v) {
  ChangeOne(ActorFor("SetPivotX"), &engine::RectTransform::pivot, &engine::RectTransform::SetPivot, true, v);
}
void RectTransformAgent::SetPivotY(float v) {
  ChangeOne(ActorFor("SetPivotY"), &engine::RectTransform::pivot, &engine::RectTransform::SetPivot, false, v);
}
void RectTransformAgent::SetSizeDeltaX(float v) {
  ChangeOne(ActorFor("SetSizeDeltaX"), &engine::RectTransform::sizeDelta, &engine::RectTransform::SetSizeDelta, true,
            v);
}
void RectTransformAgent::SetSizeDeltaY(float v) {
  ChangeOne(ActorFor("SetSizeDeltaY"), &engine::RectTransform::sizeDelta, &engine::RectTransform::SetSizeDelta, false,
            v);
}

}  // namespace wx
