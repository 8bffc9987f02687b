/*
 * Three components that hook into the events of an EnhancedCharacterController on the same object.
 * The platformer remembers, after a move, where the character touched the platform in the
 * platform's own space; before the next move it compares that point's new place with the old one
 * and moves the character by the difference. The accelerator turns accumulated accelerations into
 * a speed with drag and friction, and the layer swapper changes the object's layer around the
 * move. They share no state, and each subscribes in OnEnable and unsubscribes in OnDisable.
 */
#include "motion/character/character_motor_moving_platformer.h"

#include "engine/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "motion/character/char_motor_rigid_info.h"
#include "motion/character/character_motor_forward_walker.h"
#include "motion/character/enhanced_character_controller.h"

namespace wx {

using engine::Vector3;

// Uses the same conditions as HandleBeforeApplyMove, so a change to one belongs in the other too.
Vector3 CharacterMotorMovingPlatformer::PlatformVelocityAppliedToCharacter() const {
  if (isOnMovingPlatform) return platformVelocity;
  if (inheritPlatformVelocity && !IsZeroVector(platformVelocity) && enhancedController &&
      !enhancedController->IsGrounded())
    return platformVelocity;
  return Vector3::zero;
}

void CharacterMotorMovingPlatformer::OnEnable() {
  enhancedController = GetComponent<EnhancedCharacterController>();
  if (!enhancedController) return;
  EnhancedCharacterController& c = *enhancedController;
  c.BeforeApplyMove.Add(this, &CharacterMotorMovingPlatformer::HandleBeforeApplyMove);
  c.AfterApplyMove.Add(this, &CharacterMotorMovingPlatformer::HandleAfterApplyMove);
  c.GroundEntered.Add(this, &CharacterMotorMovingPlatformer::HandleGroundEntered);
  c.GroundExited.Add(this, &CharacterMotorMovingPlatformer::HandleGroundExited);
}

void CharacterMotorMovingPlatformer::OnDisable() {
  if (!enhancedController) return;
  EnhancedCharacterController& c = *enhancedController;
  c.BeforeApplyMove.Remove(this, &CharacterMotorMovingPlatformer::HandleBeforeApplyMove);
  c.AfterApplyMove.Remove(this, &CharacterMotorMovingPlatformer::HandleAfterApplyMove);
  c.GroundEntered.Remove(this, &CharacterMotorMovingPlatformer::HandleGroundEntered);
  c.GroundExited.Remove(this, &CharacterMotorMovingPlatformer::HandleGroundExited);
}

// Stores contact point and facing in the platform's local space, so that transforming them back
// later shows how the platform has moved and turned. Needs a live ground and a controller that has
// been found.
void CharacterMotorMovingPlatformer::RecordAnchors(const engine::Collider& ground) {
  const engine::Transform* platform = ground.transform();
  const Vector3 hitPoint = enhancedController->GroundHitPoint();
  groundHitLocalPositionOnPlatform = platform->InverseTransformPoint(hitPoint);
  groundHitPositionLastFrame = hitPoint;
  controllerLocalForwardOnPlatform = platform->InverseTransformDirection(transform()->forward());
}

void CharacterMotorMovingPlatformer::HandleGroundEntered(EnhancedCharacterController*, engine::Collider* ground) {
  if (!engine::IsAlive(ground)) return;
  engine::Rigidbody* body = ground->attachedRigidbody();
  // The collider's own tag comes first; the tag of its rigid body counts only if the first is not
  // registered.
  const CharMotorRigidInfo* info = CharMotorRigidInfoStorage::FindRigidInfoByTag(ground->gameObject()->tag());
  if (!info && body) info = CharMotorRigidInfoStorage::FindRigidInfoByTag(body->gameObject()->tag());
  if (info) {
    inheritPlatformVelocity = info->inheritMovingPlatformVelocity;
    if (info->isMovingPlatform) {
      RecordAnchors(*ground);
      // Must precede the assignment below: a velocity measured on another body does not carry
      // over, while touching the same body again keeps it.
      if (movingPlatformRigidbody.get() != body) platformVelocity = Vector3::zero;
      movingPlatformRigidbody = body;
      isOnMovingPlatform = true;
      return;
    }
  }
  movingPlatformRigidbody = nullptr;
  platformVelocity = Vector3::zero;
  isOnMovingPlatform = false;
}

// The velocity stays, because a character in the air may go on using it until it lands on ground
// that resets it.
void CharacterMotorMovingPlatformer::HandleGroundExited(EnhancedCharacterController*, engine::Collider*) {
  isOnMovingPlatform = false;
}

void CharacterMotorMovingPlatformer::HandleBeforeApplyMove(EnhancedCharacterController* controller, Vector3) {
  EnhancedCharacterController& c = *controller;
  const float dt = world().time().deltaTime();
  // Covers ground that vanished without an exit event, before it is dereferenced below. The
  // inherited velocity can then take over in this same step.
  if (isOnMovingPlatform && !c.Ground()) isOnMovingPlatform = false;
  if (isOnMovingPlatform) {
    const engine::Transform* platform = c.Ground()->transform();
    const Vector3 f = HorizontalDirection(platform->TransformDirection(controllerLocalForwardOnPlatform));
    const Vector3 facing = transform()->forward();
    if (f != Vector3::zero && !IsZeroVector(f - facing)) {
      const float delta = DeltaAngleDegrees(YawOf(facing), YawOf(f));
      // Adds the platform's turn to the controller's forward instead of replacing it: a platform
      // that yawed by 10 degrees turns that forward by 10, wherever it points.
      c.SetForward(engine::Quaternion::AngleAxis(delta, Vector3::up) * c.Forward());
    }
    // Takes in rotation as well as translation, since a contact point away from the platform's
    // axis travels along an arc.
    Vector3 m = platform->TransformPoint(groundHitLocalPositionOnPlatform) - groundHitPositionLastFrame;
    if (!IsZeroVector(m)) {
      if (m.y > 0) {
        // Lifted at once, so that the rising platform does not stop the move.
        transform()->SetPosition(transform()->position() + Vector3::up * m.y);
        // Already applied to the transform, so the Move below must not lift a second time.
        m.y = 0;
      }
      c.Move(m);
    }
    // With a zero time step the last velocity is kept rather than divided by zero.
    if (dt > 0) platformVelocity = m / dt;
  } else if (inheritPlatformVelocity && !IsZeroVector(platformVelocity) && !c.IsGrounded()) {
    c.Move(platformVelocity * dt);
  }
}

// Anchors are taken after the character's own move, so that the next comparison holds the
// platform's motion and not the walking.
void CharacterMotorMovingPlatformer::HandleAfterApplyMove(EnhancedCharacterController* controller, Vector3) {
  if (!isOnMovingPlatform || !controller->Ground()) {
    movingPlatformRigidbody = nullptr;
    return;
  }
  RecordAnchors(*controller->Ground());
}

// ---- Accelerator

void CharacterMotorAccelerator::OnEnable() {
  enhancedController = GetComponent<EnhancedCharacterController>();
  if (enhancedController) enhancedController->BeforeUpdate.Add(this, &CharacterMotorAccelerator::BeforeUpdate);
}

void CharacterMotorAccelerator::OnDisable() {
  if (enhancedController) enhancedController->BeforeUpdate.Remove(this, &CharacterMotorAccelerator::BeforeUpdate);
}

// Integrates the accelerations gathered since the last update, then clears them, so a lasting push
// has to be applied again for each update. Vertical speed is cleared on the ground before they are
// added, which lets an upward one still lift the character.
void CharacterMotorAccelerator::BeforeUpdate(EnhancedCharacterController* controller) {
  const float dt = world().time().deltaTime();
  const bool grounded = controller->IsGrounded();
  if (grounded) speed.y = 0;
  speed += acceleration * dt;
  if (!IsZeroVector(speed)) {
    Vector3 a = -speed * drag;
    if (grounded) a -= speed.normalized() * groundFrictionAcceleration;
    const Vector3 delta = a * dt;
    // Braking may stop the motion but not reverse it. At speed 0.01 on the ground with the default
    // values and dt 0.02, delta is about 0.02, so the speed becomes zero.
    if (delta.magnitude() > speed.magnitude())
      speed = Vector3::zero;
    else
      speed += delta;
    controller->Move(speed * dt);
  }
  acceleration = Vector3::zero;
}

// ---- Layer swapper

void CharacterMotorApplyMoveLayerSwapper::Awake() { applyMoveLayer = gameObject()->layer(); }

void CharacterMotorApplyMoveLayerSwapper::OnEnable() {
  enhancedController = GetComponent<EnhancedCharacterController>();
  if (!enhancedController) return;
  enhancedController->BeforeApplyMove.Add(this, &CharacterMotorApplyMoveLayerSwapper::HandleBeforeApplyMove);
  enhancedController->AfterApplyMove.Add(this, &CharacterMotorApplyMoveLayerSwapper::HandleAfterApplyMove);
}

void CharacterMotorApplyMoveLayerSwapper::OnDisable() {
  if (!enhancedController) return;
  enhancedController->BeforeApplyMove.Remove(this, &CharacterMotorApplyMoveLayerSwapper::HandleBeforeApplyMove);
  enhancedController->AfterApplyMove.Remove(this, &CharacterMotorApplyMoveLayerSwapper::HandleAfterApplyMove);
}

// Awake has replaced the field's default with the object's starting layer, so the move itself runs
// on that layer.
void CharacterMotorApplyMoveLayerSwapper::HandleBeforeApplyMove(EnhancedCharacterController*, Vector3) {
  gameObject()->SetLayer(applyMoveLayer);
}

void CharacterMotorApplyMoveLayerSwapper::HandleAfterApplyMove(EnhancedCharacterController*, Vector3) {
  gameObject()->SetLayer(notApplyMoveLayer);
}

}  // namespace wx
