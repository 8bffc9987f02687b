#include "motion/character/character_motor_rigidbody_safe_positioner.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physic_material.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/extensions/transform_extension_methods.h"
#include "motion/character/enhanced_character_controller.h"

namespace wx {

using engine::CollisionFlags;
using engine::Vector3;

void CharacterMotorRigidbodySafePositioner::RigidbodyHelper::FixedUpdate() {
  // Only the two step markers are reset here. The flags keep their old value until Report hears of
  // a body, so they mean something only while isColliding is true.
  isColliding = false;
  freshStep = true;
}

// The reports of one step are joined: a still collider reported after a pushing body hides
// nothing of the push.
void CharacterMotorRigidbodySafePositioner::RigidbodyHelper::Report(const engine::Collision& collision) {
  const bool hasBody = collision.rigidbody != nullptr;
  if (debugMode) {
    std::string line = "Collding with " + (collision.collider ? collision.collider->name() : std::string("null")) +
                       " (rigidbody:" + (hasBody ? "True" : "False") + ") ";
    // These flags describe this one collision for the log, while lastCollisionFlags joins the
    // collisions of the whole step.
    if (hasBody) {
      const auto* capsule = GetComponent<engine::CapsuleCollider>();
      const float c = transform()->position().y + (capsule ? capsule->center().y : 0);
      const float H = capsule ? capsule->height() : 0;
      CollisionFlags flags = CollisionFlags::None;
      for (const engine::ContactPoint& point : collision.contacts)
        flags |= point.point.y > c + H / 2   ? CollisionFlags::Above
                 : point.point.y < c - H / 2 ? CollisionFlags::Below
                                             : CollisionFlags::Sides;
      if (engine::HasFlag(flags, CollisionFlags::Above)) line += " ABOVE |";
      if (engine::HasFlag(flags, CollisionFlags::Below)) line += " BELOW |";
      if (engine::HasFlag(flags, CollisionFlags::Sides)) line += " SIDES |";
    }
    engine::Log::Info(line, this);
  }
  // Contacts with colliders that have no rigidbody, such as plain level geometry, end here and
  // never cause a push.
  if (!hasBody) return;
  isColliding = true;
  // The first body of a step clears the flags of the earlier step, and later ones add to them.
  // Clearing on every report would lose a side contact when a second body touches from above.
  if (freshStep) lastCollisionFlags = CollisionFlags::None;
  freshStep = false;
  const auto* capsule = GetComponent<engine::CapsuleCollider>();
  const float c = transform()->position().y + (capsule ? capsule->center().y : 0);
  const float H = capsule ? capsule->height() : 0;
  // A contact counts as Above or Below only when it lies beyond the capsule's ends. With c = 1 and
  // H = 2 the ends are at 2 and 0, so a point at y = -0.01 is Below, while one at exactly 0 is
  // Sides.
  for (const engine::ContactPoint& point : collision.contacts)
    lastCollisionFlags |= point.point.y > c + H / 2   ? CollisionFlags::Above
                          : point.point.y < c - H / 2 ? CollisionFlags::Below
                                                      : CollisionFlags::Sides;
}

void CharacterMotorRigidbodySafePositioner::OnEnable() {
  enhancedController = GetComponent<EnhancedCharacterController>();
  CreateSafePositionerObject();
  if (!enhancedController) return;
  enhancedController->Teleported.Add(this, &CharacterMotorRigidbodySafePositioner::HandleTeleported);
  enhancedController->BeforeApplyMove.Add(this, &CharacterMotorRigidbodySafePositioner::HandleBeforeApplyMove);
}

// Destroys the companion with all its components, so each enable builds a new one, while the
// material stays in its field for reuse.
void CharacterMotorRigidbodySafePositioner::OnDisable() {
  if (safePositionerRigidbody) engine::Destroy(safePositionerRigidbody->gameObject());
  if (!enhancedController) return;
  enhancedController->Teleported.Remove(this, &CharacterMotorRigidbodySafePositioner::HandleTeleported);
  enhancedController->BeforeApplyMove.Remove(this, &CharacterMotorRigidbodySafePositioner::HandleBeforeApplyMove);
}

void CharacterMotorRigidbodySafePositioner::CreateSafePositionerObject() {
  engine::GameObject* own = gameObject();
  engine::GameObject* companion = world().CreateGameObject(own->name() + " Rigidbody Safe Positioner");
  companion->SetLayer(own->layer());
  // The companion becomes a sibling of the character, not a child: as a child it would be carried
  // along by the character's transform and the offset would not show a push. The parent is set
  // before the local scale is copied, so both scales refer to the same space.
  if (engine::Transform* parent = transform()->parent()) companion->transform()->SetParent(parent);
  TransformExtensionMethods::CopyPositionRotation(companion->transform(), transform());
  companion->transform()->SetLocalScale(transform()->localScale());
  companion->transform()->SetSiblingIndex(transform()->GetSiblingIndex() + 1);
  auto* capsule = companion->AddComponent<engine::CapsuleCollider>();
  if (!material) {
    material = world().resources().Create<engine::PhysicMaterial>("safe_positioner");
    material->bounciness = 0;
    material->dynamicFriction = 0;
    material->staticFriction = 0;
    material->frictionCombine = engine::PhysicMaterialCombine::Minimum;
    material->bounceCombine = engine::PhysicMaterialCombine::Minimum;
  }
  capsule->SetSharedMaterial(material.get());
  safePositionerCollider = capsule;
  auto* body = companion->AddComponent<engine::Rigidbody>();
  // The body must not be kinematic, or contacts could not move it. With gravity off and rotation
  // frozen it stays upright and moves only by the velocity set in FixedUpdate and by contacts.
  body->SetIsKinematic(false);
  body->SetUseGravity(false);
  body->SetMass(0.01f);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  safePositionerRigidbody = body;
  // Needs safePositionerCollider to be assigned already, since it returns early without it.
  SyncColliderShape();
  // The companion sits in the same place as the character, so without this exclusion the two
  // capsules would collide with each other all the time.
  if (engine::CharacterController* controller = enhancedController ? enhancedController->Controller() : nullptr)
    engine::Physics::IgnoreCollision(capsule, controller, true);
  safePositionerHelper = companion->AddComponent<RigidbodyHelper>();
}

// Copies the controller's capsule shape, and runs again every physics step so that a change of
// height or radius at runtime reaches the companion. Values are written only when they differ.
void CharacterMotorRigidbodySafePositioner::SyncColliderShape() {
  engine::CharacterController* controller = enhancedController ? enhancedController->Controller() : nullptr;
  if (!controller || !safePositionerCollider) return;
  engine::CapsuleCollider& capsule = *safePositionerCollider;
  if (!IsZeroVector(capsule.center() - controller->center())) capsule.SetCenter(controller->center());
  if (capsule.height() != controller->height()) capsule.SetHeight(controller->height());
  if (capsule.radius() != controller->radius()) capsule.SetRadius(controller->radius());
}

void CharacterMotorRigidbodySafePositioner::FixedUpdate() {
  if (!safePositionerRigidbody || !enhancedController) return;
  engine::Rigidbody& body = *safePositionerRigidbody;
  const Vector3 d = transform()->position() - body.transform()->position();
  const float step = world().time().fixedDeltaTime();
  // A gap of up to two radii is closed by velocity, so that bodies in between can hold the
  // companion back: 0.1 units with a step of 0.02 gives a speed of 5. A wider gap is jumped with
  // the velocity cleared. A step under 0.001 also jumps, which avoids dividing by almost nothing.
  if (d.magnitude() > 2 * enhancedController->Radius() || step < 0.001f) {
    body.SetPosition(body.position() + d);
    body.SetVelocity(Vector3::zero);
  } else {
    body.SetVelocity(d / step);
  }
  SyncColliderShape();
}

// Brings the body along at once, instead of leaving the gap for the next FixedUpdate to close.
void CharacterMotorRigidbodySafePositioner::HandleTeleported(EnhancedCharacterController*) {
  if (safePositionerRigidbody) safePositionerRigidbody->SetPosition(transform()->position());
}

// Runs inside the controller's Step, before the gathered motion is applied. The offset is measured
// anew on each call, so once the character has taken it up, a further frame before the next
// physics step does not add the same displacement again.
void CharacterMotorRigidbodySafePositioner::HandleBeforeApplyMove(EnhancedCharacterController*, Vector3) {
  if (!safePositionerHelper || !safePositionerHelper->IsColliding() || !safePositionerRigidbody) return;
  const Vector3 d = safePositionerRigidbody->transform()->position() - transform()->position();
  const CollisionFlags f = safePositionerHelper->LastCollisionFlags();
  // Only the axes that match a contact side are kept. An offset of (0.02, 0.05, 0) with Sides
  // alone gives a push of (0.02, 0, 0).
  Vector3 push = Vector3::zero;
  if (engine::HasFlag(f, CollisionFlags::Sides)) {
    push.x = d.x;
    push.z = d.z;
  }
  if (engine::HasFlag(f, CollisionFlags::Above) || engine::HasFlag(f, CollisionFlags::Below)) push.y = d.y;
  // With a contact below, the vertical push may only lower the character: an offset of 0.05
  // becomes 0, while -0.05 stays.
  if (engine::HasFlag(f, CollisionFlags::Below)) push.y = std::min(push.y, 0.f);
  ApplyPushMovementHybrid(push);
}

// The vertical part joins the controller's gathered motion and is swept in this same step. The
// horizontal part is written to the transform right away, so it is missing from TotalMotion but
// still counts in Velocity, because Step takes its start position before this event.
void CharacterMotorRigidbodySafePositioner::ApplyPushMovementHybrid(Vector3 pushMovement) {
  enhancedController->Move(Vector3(0, pushMovement.y, 0));
  transform()->SetPosition(transform()->position() + Vector3(pushMovement.x, 0, pushMovement.z));
}

// Here the horizontal part is swept by the engine's controller as well, together with the other
// motion gathered for the step.
void CharacterMotorRigidbodySafePositioner::ApplyPushMovementByControllerMove(Vector3 pushMovement) {
  if (enhancedController) enhancedController->Move(pushMovement);
}

}  // namespace wx
