#pragma once
// Lets dynamic bodies push the character: a light companion capsule with a body follows the
// character through the physics simulation, and the character moves by as much as the companion
// was pushed aside.
#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/contact_listener.h"

namespace engine {
class CapsuleCollider;
class PhysicMaterial;
}  // namespace engine

namespace wx {

class EnhancedCharacterController;

class CharacterMotorRigidbodySafePositioner : public engine::Behaviour {
 public:
  // On the companion: what it touched in the last physics step.
  class RigidbodyHelper : public engine::Behaviour, public engine::ContactListener {
   public:
    bool debugMode = false;
    bool IsColliding() const { return isColliding; }
    engine::CollisionFlags LastCollisionFlags() const { return lastCollisionFlags; }

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override { Report(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { Report(collision); }

   private:
    void Report(const engine::Collision& collision);
    engine::CollisionFlags lastCollisionFlags = engine::CollisionFlags::Sides;
    bool isColliding = false;
    // No report of a body was heard yet in this physics step.
    bool freshStep = true;
  };

  engine::CapsuleCollider* HelperCollider() const { return safePositionerCollider.get(); }

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  // The whole push through the controller's motion: an alternative the character does not use.
  void ApplyPushMovementByControllerMove(engine::Vector3 pushMovement);

 private:
  void CreateSafePositionerObject();
  void SyncColliderShape();
  void HandleTeleported(EnhancedCharacterController* controller);
  void HandleBeforeApplyMove(EnhancedCharacterController* controller, engine::Vector3 motion);
  void ApplyPushMovementHybrid(engine::Vector3 pushMovement);

  engine::Ref<EnhancedCharacterController> enhancedController;
  engine::Ref<engine::CapsuleCollider> safePositionerCollider;
  engine::Ref<engine::Rigidbody> safePositionerRigidbody;
  engine::Ref<RigidbodyHelper> safePositionerHelper;
  engine::Ref<engine::PhysicMaterial> material;
};

}  // namespace wx
