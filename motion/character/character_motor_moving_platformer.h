#pragma once
// Carries the character with the ground it stands on when that ground's tag is a moving
// platform: its displacement and its turn from one step to the next, and, when the tag asks, the
// platform's velocity for a while after leaving it.
#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace wx {

class EnhancedCharacterController;

class CharacterMotorMovingPlatformer : public engine::Behaviour {
 public:
  bool inheritPlatformVelocity = false;

  engine::Vector3 PlatformVelocity() const { return platformVelocity; }
  bool IsOnMovingPlatform() const { return isOnMovingPlatform; }
  engine::Vector3 PlatformVelocityAppliedToCharacter() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleBeforeApplyMove(EnhancedCharacterController* controller, engine::Vector3 motion);
  void HandleAfterApplyMove(EnhancedCharacterController* controller, engine::Vector3 motion);
  void HandleGroundEntered(EnhancedCharacterController* controller, engine::Collider* ground);
  void HandleGroundExited(EnhancedCharacterController* controller, engine::Collider* ground);
  void RecordAnchors(const engine::Collider& ground);

  engine::Ref<EnhancedCharacterController> enhancedController;
  engine::Vector3 groundHitLocalPositionOnPlatform = engine::Vector3::zero;
  engine::Vector3 groundHitPositionLastFrame = engine::Vector3::zero;
  engine::Vector3 controllerLocalForwardOnPlatform = engine::Vector3::forward;
  engine::Ref<engine::Rigidbody> movingPlatformRigidbody;
  engine::Vector3 platformVelocity = engine::Vector3::zero;
  bool isOnMovingPlatform = false;
};

class CharacterMotorAccelerator : public engine::Behaviour {
 public:
  float drag = 0.1f;
  float groundFrictionAcceleration = 1;
  engine::Vector3 speed = engine::Vector3::zero;
  engine::Vector3 acceleration = engine::Vector3::zero;

  void ApplyAcceleration(engine::Vector3 a) { acceleration += a; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void BeforeUpdate(EnhancedCharacterController* controller);
  engine::Ref<EnhancedCharacterController> enhancedController;
};

// One layer during the character's own move, another at all other times.
class CharacterMotorApplyMoveLayerSwapper : public engine::Behaviour {
 public:
  int notApplyMoveLayer = 14;
  int applyMoveLayer = 16;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleBeforeApplyMove(EnhancedCharacterController* controller, engine::Vector3 motion);
  void HandleAfterApplyMove(EnhancedCharacterController* controller, engine::Vector3 motion);
  engine::Ref<EnhancedCharacterController> enhancedController;
};

}  // namespace wx
