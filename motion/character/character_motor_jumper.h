#pragma once
// A jump of variable height: a press starts it with the speed that reaches the minimum height,
// holding the button floats it with an upward acceleration that brings its top to the maximum
// height, releasing ends the float. A jump may still start a moment after walking off an edge or
// off ground too steep to jump from.
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace wx {

class EnhancedCharacterController;

class CharacterMotorJumper : public engine::Behaviour {
 public:
  using GenericEvent = engine::Event<CharacterMotorJumper*>;

  float minJumpHeight = 1.2f;
  float maxJumpHeight = 2.4f;
  float floatForceDelay = 0.1f;
  float slopeLimitForJump = 60;
  float exceedSlopeLimitJumpableDelay = 0.3f;
  float leaveGroundJumpableDelay = 0.15f;
  bool maxJumpAid = false;
  float enableMaxJumpAidHoldingTime = 0.3f;

  GenericEvent JumpStarted;
  GenericEvent JumpFloatingEnded;
  GenericEvent JumpEnded;

  CharacterMotorJumper() = default;
  CharacterMotorJumper(const CharacterMotorJumper&) = default;

  float JumpStartSpeedForMinHeight() const;
  float TimeToReachMinHeight() const;
  float JumpFloatAcceleration() const;
  float TimeToReachMaxJumpHeight() const;

  void Jump();
  bool CanJump() const;
  bool CanJump(std::string& cannotJumpReason) const;

  bool IsJumping() const { return isJumping; }
  void SetIsJumping(bool value);
  bool IsHoldingJump() const { return isHoldingJump; }
  void SetIsHoldingJump(bool value);
  bool IsJumpFloating() const { return isJumpFloating; }
  void SetIsJumpFloating(bool value);
  float JumpTimeElasped() const { return jumpTimeElasped; }

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  float Gravity() const;

  bool isJumping = false;
  bool isHoldingJump = false;
  bool isJumpFloating = false;
  float jumpTimeElasped = 0;
  float jumpFloatingTime = 0;
  bool hasUpdated = false;
  float lastWithinSlopeLimitTime = 0;
  engine::Ref<EnhancedCharacterController> enhancedController;
};

}  // namespace wx
