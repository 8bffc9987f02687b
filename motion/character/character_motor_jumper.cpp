/*
 * Computes the speeds and accelerations of a variable-height jump and drives them through an
 * EnhancedCharacterController. Jump sets the start speed, Update adds the float acceleration step
 * by step and ends the float and the jump, and LateUpdate notes when the ground was last level
 * enough. The formulas are worked out anew from the public heights and delay on each call, so a
 * changed value counts at once. Start has to find the controller before a jump can begin.
 */
#include "motion/character/character_motor_jumper.h"

#include <algorithm>
#include <cmath>

#include "engine/format.h"
#include "engine/world.h"
#include "motion/character/enhanced_character_controller.h"

namespace wx {

namespace {
constexpr float kTimeTolerance = 1e-5f;
}  // namespace

// Negative is down. The fallback lets the formulas give figures before Start has run.
float CharacterMotorJumper::Gravity() const { return enhancedController ? enhancedController->gravity : -20; }

// The speed that gravity uses up over the minimum height: sqrt(2 * 20 * 1.2), about 6.93, at
// gravity -20.
float CharacterMotorJumper::JumpStartSpeedForMinHeight() const {
  return std::sqrt(std::max(-2 * Gravity() * minJumpHeight, 0.f));
}
float CharacterMotorJumper::TimeToReachMinHeight() const {
  const float g = Gravity();
  return g < 0 ? std::sqrt(std::max(-2 * minJumpHeight / g, 0.f)) : 0;
}
// After free flight for the delay, the float must bring v1 to zero over the height that is left,
// so g + a = -v1 * v1 / (2 * rest). With gravity -20 and the default heights and delay, v1 is
// 4.93, rest 1.81 and the result about 13.3.
float CharacterMotorJumper::JumpFloatAcceleration() const {
  const float g = Gravity(), d = floatForceDelay, v0 = JumpStartSpeedForMinHeight();
  const float v1 = v0 + g * d, y1 = v0 * d + g * d * d / 2;
  const float rest = maxJumpHeight - y1;
  if (!(rest > 0)) return 0;
  return -g - v1 * v1 / (2 * rest);
}
float CharacterMotorJumper::TimeToReachMaxJumpHeight() const {
  const float g = Gravity(), d = floatForceDelay;
  const float v1 = JumpStartSpeedForMinHeight() + g * d;
  const float net = g + JumpFloatAcceleration();
  if (net == 0) return d;
  return d - v1 / net;
}

bool CharacterMotorJumper::CanJump() const {
  std::string reason;
  return CanJump(reason);
}

bool CharacterMotorJumper::CanJump(std::string& reason) const {
  reason.clear();
  if (!(minJumpHeight > 0) || !(maxJumpHeight > 0)) {
    reason = "MinMax Jump Height = 0";
    return false;
  }
  if (isJumping) {
    reason = "Is Jumping";
    return false;
  }
  if (!enhancedController) return false;
  const float now = world().time().time();
  const EnhancedCharacterController& c = *enhancedController;
  if (c.IsGrounded()) {
    const float slope = c.GroundSlopeAngle();
    const float since = now - lastWithinSlopeLimitTime;
    if (slope <= slopeLimitForJump || since < exceedSlopeLimitJumpableDelay) return true;
    reason = engine::Format("Slope Angle: {0:0.0}. WinthinSlope Time Elapsed: {1:0.000}", slope, since);
    return false;
  }
  const float since = now - c.LastLeaveGroundTime();
  if (since < leaveGroundJumpableDelay) return true;
  reason = engine::Format("In the Air. LeaveGroundTime Elapsed: {0:0.000}", since);
  return false;
}

void CharacterMotorJumper::Jump() {
  if (!CanJump()) return;
  EnhancedCharacterController& c = *enhancedController;
  // A fall is cancelled first, so a late jump off an edge still gets the full start speed.
  c.SetSpeedY(std::max(c.SpeedY(), 0.f));
  c.SetSpeedY(c.SpeedY() + JumpStartSpeedForMinHeight());
  if (hasUpdated && floatForceDelay > 0) c.SetSpeedY(c.SpeedY() + JumpFloatAcceleration() * world().time().deltaTime());
  isHoldingJump = true;
  isJumpFloating = true;
  jumpTimeElasped = 0;
  jumpFloatingTime = 0;
  // Comes last, so that listeners of JumpStarted find the new jump's flags and timers already set.
  SetIsJumping(true);
}

void CharacterMotorJumper::SetIsJumping(bool value) {
  if (value == isJumping) return;
  isJumping = value;
  if (value)
    JumpStarted.Invoke(this);
  else
    JumpEnded.Invoke(this);
}

void CharacterMotorJumper::SetIsHoldingJump(bool value) {
  if (value == isHoldingJump) return;
  isHoldingJump = value;
  if (!value && isJumpFloating) SetIsJumpFloating(false);
}

void CharacterMotorJumper::SetIsJumpFloating(bool value) {
  if (value == isJumpFloating) return;
  isJumpFloating = value;
  if (!value) {
    jumpFloatingTime = jumpTimeElasped;
    JumpFloatingEnded.Invoke(this);
  }
}

void CharacterMotorJumper::Start() { enhancedController = GetComponent<EnhancedCharacterController>(); }

void CharacterMotorJumper::Update() {
  if (!enhancedController) return;
  // Listeners of the events raised below may destroy this component, so self is tested before
  // members are used again.
  const engine::Ref<CharacterMotorJumper> self(this);
  EnhancedCharacterController& c = *enhancedController;
  const float dt = world().time().deltaTime();
  if (isJumping) {
    // The speed test keeps a jump from ending at takeoff, when the character rises but may still
    // count as grounded.
    if (c.SpeedY() <= 0 && c.IsGrounded()) SetIsJumping(false);
    if (!self || !enhancedController) return;
    const engine::CharacterController* engineController = c.Controller();
    if (isJumping && isJumpFloating && engineController &&
        engine::HasFlag(engineController->collisionFlags(), engine::CollisionFlags::Above))
      SetIsJumpFloating(false);
    if (!self || !enhancedController) return;
  }
  // After an early release the aid keeps the float acceleration going, provided the button was
  // held long enough and the top is not yet due.
  const bool aid =
      maxJumpAid && jumpFloatingTime >= enableMaxJumpAidHoldingTime && jumpTimeElasped <= TimeToReachMaxJumpHeight();
  if (isJumping && (isJumpFloating || aid)) {
    const float g = Gravity(), a = JumpFloatAcceleration(), d = floatForceDelay;
    // Steps that add up to the delay start the float there, whatever the rounding of their sum.
    const bool floating = jumpTimeElasped >= d - kTimeTolerance;
    const float gPrime = floating ? g + a : g;
    const float before = c.SpeedY();
    if (floating) c.SetSpeedY(c.SpeedY() + a * dt);
    const float after = c.SpeedY();
    // The exact path of the step minus that of a step which adds gravity first and then moves. It
    // comes to -gPrime * dt * dt / 2: 0.004 upward for gPrime -20 and dt 0.02.
    const float correction = before * dt + gPrime * dt * dt / 2 - dt * (after + g * dt);
    c.Move(engine::Vector3::up * correction);
    jumpTimeElasped += dt;
    if (isJumpFloating && jumpTimeElasped > TimeToReachMaxJumpHeight()) SetIsJumpFloating(false);
    if (!self) return;
  }
  hasUpdated = true;
}

void CharacterMotorJumper::LateUpdate() {
  hasUpdated = false;
  if (enhancedController && enhancedController->IsGrounded() &&
      enhancedController->GroundSlopeAngle() <= slopeLimitForJump)
    lastWithinSlopeLimitTime = world().time().time();
}

}  // namespace wx
