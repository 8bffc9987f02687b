#pragma once
// Walks the character: turns a wished direction and a strength into the controller's horizontal
// speed and turns its facing toward the direction, each turn at a rate that grows with its size;
// a large turn brakes; in the air the ground values fade into air values; uphill walking on steep
// ground is slowed, and what the character bumps into takes the speed that goes into it.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/physics/character_controller.h"

namespace wx {

class EnhancedCharacterController;

// Multipliers on the walker's physics settings, applied as they are read.
struct PhysicsSettingsModifier {
  float speedMultiplier = 1;
  float groundAccelerationMultiplier = 1;
  float groundDecelerationMultiplier = 1;
  float airAccelerationMultiplier = 1;
  float airDecelerationMultiplier = 1;
  float slowTurnSpeedMultiplier = 1;
  float fastTurnSpeedMultiplier = 1;
  float slowFaceTurnSpeedMultiplier = 1;
  float fastFaceTurnSpeedMultiplier = 1;
};

struct PhysicsSettings {
  float speed = 5;
  float groundAcceleration = 30;
  float groundDeceleration = 100000;
  float airAcceleration = 10;
  float airDeceleration = 10;
  float slowTurnSpeed = 800;
  float slowTurnDeltaAngle = 22.5f;
  float fastTurnSpeed = 1800;
  float fastTurnDeltaAngle = 45;
  float brakeTurnAngle = 120;
  float slowFaceTurnDeltaAngle = 5;
  float slowFaceTurnSpeed = 600;
  float fastFaceTurnDeltaAngle = 45;
  float fastFaceTurnSpeed = 1200;
  float airTurnSpeedScale = 0.8f;
  std::shared_ptr<std::vector<PhysicsSettingsModifier>> modifiers =
      std::make_shared<std::vector<PhysicsSettingsModifier>>();

  float ModifiedSpeed() const { return speed * Product(&PhysicsSettingsModifier::speedMultiplier); }
  float ModifiedGroundAcceleration() const {
    return groundAcceleration * Product(&PhysicsSettingsModifier::groundAccelerationMultiplier);
  }
  float ModifiedGroundDeceleration() const {
    return groundDeceleration * Product(&PhysicsSettingsModifier::groundDecelerationMultiplier);
  }
  float ModifiedAirAcceleration() const {
    return airAcceleration * Product(&PhysicsSettingsModifier::airAccelerationMultiplier);
  }
  float ModifiedAirDeceleration() const {
    return airDeceleration * Product(&PhysicsSettingsModifier::airDecelerationMultiplier);
  }
  float ModifiedSlowTurnSpeed() const {
    return slowTurnSpeed * Product(&PhysicsSettingsModifier::slowTurnSpeedMultiplier);
  }
  float ModifiedFastTurnSpeed() const {
    return fastTurnSpeed * Product(&PhysicsSettingsModifier::fastTurnSpeedMultiplier);
  }
  float ModifiedSlowFaceTurnSpeed() const {
    return slowFaceTurnSpeed * Product(&PhysicsSettingsModifier::slowFaceTurnSpeedMultiplier);
  }
  float ModifiedFastFaceTurnSpeed() const {
    return fastFaceTurnSpeed * Product(&PhysicsSettingsModifier::fastFaceTurnSpeedMultiplier);
  }

  // Every numeric setting between a's and b's (t clamped to [0, 1]); the modifiers stay.
  void Lerp(const PhysicsSettings& a, const PhysicsSettings& b, float t);
  // A shallow copy: the modifier list is shared.
  PhysicsSettings Clone() const { return *this; }

 private:
  float Product(float PhysicsSettingsModifier::*field) const;
};

struct TurningInfo {
  float turnStartDeltaAngle = 10;
  float turnSpeed = 10;
  bool isTurning = false;
  float turnStartTime = 0;
  float turnEndTime = 0;

  bool IsTurning() const { return isTurning; }
  void SetIsTurning(bool value, float now);
  float LastTurnTime() const { return turnEndTime - turnStartTime; }
};

// Angles in degrees as the motor modules read them.
float YawOf(engine::Vector3 v);
float DeltaAngleDegrees(float from, float to);
engine::Vector3 YawVector(float degrees);

class CharacterMotorForwardWalker : public engine::Behaviour, public engine::ControllerHitListener {
 public:
  PhysicsSettings physicsSettings;
  int fixedDirectionsCount = 0;
  bool brakeTurnOnGround = true;
  bool brakeTurnInAir = false;
  engine::AnimationCurve slowOnSlopeByAngle{engine::Keyframe{5, 0}, engine::Keyframe{70, 1}};
  float slowOnSlopeAirLastingTime = 0.2f;
  float airTurnForwardStrength = 0;
  float airPhysicsDelay = 0.1f;
  float airPhysicsFadeTime = 0.1f;

  CharacterMotorForwardWalker() = default;
  CharacterMotorForwardWalker(const CharacterMotorForwardWalker&) = default;

  float ForwardStrength() const { return forwardStrength; }
  void SetForwardStrength(float value);
  engine::Vector3 SpeedDir() const { return speedDir; }
  engine::Vector3 TargetForward() const { return targetForward; }
  void SetTargetForward(engine::Vector3 value);
  bool IsBrakeTurning() const { return isBrakeTurning; }
  float AirPhysicsIntensity() const;
  const TurningInfo& SpeedTurningInfo() const { return speedTurningInfo; }

  void OnEnable() override;
  void OnDisable() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

 private:
  void HandleBeforeUpdate(EnhancedCharacterController* controller);
  void HandleAfterApplyMove(EnhancedCharacterController* controller, engine::Vector3 motion);
  void UpdateSpeed(EnhancedCharacterController& c, float dt);
  void UpdateFacing(EnhancedCharacterController& c, float dt);
  void ReduceWalkSpeedByGroundHit(EnhancedCharacterController& c);
  void ReduceWalkSpeedByTopHit(EnhancedCharacterController& c, engine::Vector3 normal);
  void ReduceWalkSpeedBySideHit(EnhancedCharacterController& c, engine::Vector3 normal);

  float forwardStrength = 0;
  engine::Vector3 speedDir = engine::Vector3::forward;
  engine::Vector3 targetForward = engine::Vector3::forward;
  engine::Ref<EnhancedCharacterController> enhancedController;
  TurningInfo speedTurningInfo;
  TurningInfo faceTurningInfo;
  bool isBrakeTurning = false;
};

}  // namespace wx
