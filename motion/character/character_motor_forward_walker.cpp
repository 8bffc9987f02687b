/*
 * Drives the enhanced controller through its events. Before the controller's update, UpdateSpeed
 * turns speedDir toward targetForward and writes the horizontal speed, UpdateFacing turns the
 * controller's forward toward the same target, and the slope slowdown then trims the speed just
 * written. Collider hits trim it further. The two turns keep separate TurningInfo states, so the
 * direction of travel and the facing may differ while turning. After the move, targetForward falls
 * back to the transform's facing, so a wished direction must be set anew for each update.
 */
#include "motion/character/character_motor_forward_walker.h"

#include <algorithm>
#include <cmath>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "motion/character/enhanced_character_controller.h"

namespace wx {

using engine::Vector3;

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
// Equal bounds give 0 and so avoid a division by zero.
float InverseLerp(float a, float b, float v) { return a == b ? 0 : std::clamp((v - a) / (b - a), 0.f, 1.f); }
}  // namespace

// Yaw is 0 along +z and grows toward +x, so (1, 0, 0) is 90.
float YawOf(Vector3 v) { return std::atan2(v.x, v.z) * engine::Mathf::Rad2Deg; }
// Gives the shortest signed turn, in (-180, 180]. From 350 to 10 the difference of -340 wraps to
// 20; from 10 to 350 it is 340 and becomes -20.
float DeltaAngleDegrees(float from, float to) {
  float d = to - from;
  d = std::clamp(d - 360 * std::floor(d / 360), 0.f, 360.f);
  return d > 180 ? d - 360 : d;
}
Vector3 YawVector(float degrees) {
  const float r = degrees * engine::Mathf::Deg2Rad;
  return {std::sin(r), 0, std::cos(r)};
}

// A null or empty list gives 1, which leaves the setting as it is.
float PhysicsSettings::Product(float PhysicsSettingsModifier::*field) const {
  float product = 1;
  if (modifiers)
    for (const PhysicsSettingsModifier& m : *modifiers) product *= m.*field;
  return product;
}

void PhysicsSettings::Lerp(const PhysicsSettings& a, const PhysicsSettings& b, float t) {
  // A new numeric setting must be added to this list or it is not blended. The call below is
  // qualified because plain Lerp would find this method.
  for (float PhysicsSettings::*field :
       {&PhysicsSettings::speed, &PhysicsSettings::groundAcceleration, &PhysicsSettings::groundDeceleration,
        &PhysicsSettings::airAcceleration, &PhysicsSettings::airDeceleration, &PhysicsSettings::slowTurnSpeed,
        &PhysicsSettings::slowTurnDeltaAngle, &PhysicsSettings::fastTurnSpeed, &PhysicsSettings::fastTurnDeltaAngle,
        &PhysicsSettings::brakeTurnAngle, &PhysicsSettings::slowFaceTurnDeltaAngle, &PhysicsSettings::slowFaceTurnSpeed,
        &PhysicsSettings::fastFaceTurnDeltaAngle, &PhysicsSettings::fastFaceTurnSpeed,
        &PhysicsSettings::airTurnSpeedScale})
    this->*field = wx::Lerp(a.*field, b.*field, t);
}

void TurningInfo::SetIsTurning(bool value, float now) {
  // Repeating the present state must not move the start time. A start also writes the end time, so
  // LastTurnTime is 0 while a turn runs.
  if (value == isTurning) return;
  isTurning = value;
  turnEndTime = now;
  if (value) turnStartTime = now;
}

void CharacterMotorForwardWalker::SetForwardStrength(float value) {
  // std::clamp would let NaN through, so it is turned into 0 first.
  forwardStrength = std::isnan(value) ? 0 : std::clamp(value, 0.f, 1.f);
}

void CharacterMotorForwardWalker::SetTargetForward(Vector3 value) {
  const Vector3 flat(value.x, 0, value.z);
  // The negated comparison rejects NaN as well as vectors too short to give a direction; the old
  // target then stays.
  if (!(flat.sqrMagnitude() >= 9.99999944e-11f)) return;
  if (fixedDirectionsCount <= 0) {
    targetForward = flat.normalized();
    return;
  }
  // With 8 directions a sector is 45 degrees: a yaw of 100 is 2.22 sectors, rounds to 2 and gives
  // 90.
  const float sector = 360.f / static_cast<float>(fixedDirectionsCount);
  const float k = std::nearbyint(YawOf(flat) / sector);
  targetForward = YawVector(k * sector);
}

float CharacterMotorForwardWalker::AirPhysicsIntensity() const {
  if (!enhancedController || enhancedController->IsGrounded()) return 0;
  const float t = world().time().time() - enhancedController->LastLeaveGroundTime();
  // With the default delay and fade of 0.1 each, 0.15 s in the air gives 0.5. A fade time of 0
  // never reaches the division, because one of these two returns catches every time.
  if (t <= airPhysicsDelay) return 0;
  if (t >= airPhysicsDelay + airPhysicsFadeTime) return 1;
  return (t - airPhysicsDelay) / airPhysicsFadeTime;
}

void CharacterMotorForwardWalker::OnEnable() {
  enhancedController = GetComponent<EnhancedCharacterController>();
  if (!enhancedController) return;
  EnhancedCharacterController& c = *enhancedController;
  const auto& keys = slowOnSlopeByAngle.keys();
  if (engine::CharacterController* engineController = c.Controller(); engineController && keys.size() >= 2) {
    const float last = keys.back().time;
    // The slope limit must reach to within one degree of the curve's last key: with a last key at
    // 70, a limit of 45 is raised to 69.
    if (engineController->slopeLimit() < last - 1) {
      engine::Log::Warning(
          engine::Format("Slow On SLope By Angle curve max key slope angle [{0}] > CC.SlopeLimit [{1}]-1, increase "
                         "slope limit!",
                         last, engineController->slopeLimit()),
          this);
      engineController->SetSlopeLimit(last - 1);
    }
  }
  const Vector3 facing = transform()->forward();
  c.SetForward(facing);
  // Facing straight up or down has no horizontal part, so the former direction is kept.
  speedDir = HorizontalDirection(facing) == Vector3::zero ? speedDir : HorizontalDirection(facing);
  targetForward = speedDir;
  c.BeforeUpdate.Add(this, &CharacterMotorForwardWalker::HandleBeforeUpdate);
  c.AfterApplyMove.Add(this, &CharacterMotorForwardWalker::HandleAfterApplyMove);
}

void CharacterMotorForwardWalker::OnDisable() {
  if (!enhancedController) return;
  enhancedController->BeforeUpdate.Remove(this, &CharacterMotorForwardWalker::HandleBeforeUpdate);
  enhancedController->AfterApplyMove.Remove(this, &CharacterMotorForwardWalker::HandleAfterApplyMove);
}

void CharacterMotorForwardWalker::HandleBeforeUpdate(EnhancedCharacterController* controller) {
  EnhancedCharacterController& c = *controller;
  const float dt = world().time().deltaTime();
  UpdateSpeed(c, dt);
  UpdateFacing(c, dt);
  if (c.IsGrounded()) {
    ReduceWalkSpeedByGroundHit(c);
  } else {
    const float slope = c.GroundSlopeAngle();
    // For a short while after leaving the ground, a slope too steep to stand on still slows the
    // walk; otherwise full uphill speed would return as soon as grounding is lost.
    if (c.standMaxSlopeAngle < slope && slope < 90 &&
        world().time().time() - c.LastLeaveGroundTime() < slowOnSlopeAirLastingTime)
      ReduceWalkSpeedByGroundHit(c);
  }
}

void CharacterMotorForwardWalker::UpdateSpeed(EnhancedCharacterController& c, float dt) {
  const float now = world().time().time();
  const PhysicsSettings& s = physicsSettings;
  const float delta = DeltaAngleDegrees(YawOf(speedDir), YawOf(targetForward));
  const float a = std::fabs(delta);
  if (delta != 0) {
    bool measure = false;
    if (!speedTurningInfo.IsTurning()) {
      speedTurningInfo.SetIsTurning(true, now);
      measure = true;
    } else if (speedTurningInfo.turnStartDeltaAngle < a) {
      measure = true;
    }
    if (measure) {
      speedTurningInfo.turnStartDeltaAngle = a;
      speedTurningInfo.turnSpeed = Lerp(s.ModifiedSlowTurnSpeed(), s.ModifiedFastTurnSpeed(),
                                        InverseLerp(s.slowTurnDeltaAngle, s.fastTurnDeltaAngle, a));
      // Once set, braking outlasts the shrinking angle and ends only when the direction reaches
      // the target.
      if (!isBrakeTurning) isBrakeTurning = a >= s.brakeTurnAngle;
    }
  }
  const bool grounded = c.IsGrounded();
  const float intensity = AirPhysicsIntensity();
  float step = speedTurningInfo.turnSpeed * dt;
  if (!grounded) step *= Lerp(1, s.airTurnSpeedScale, intensity);
  // Snapping to the target when one step covers the rest prevents swinging past it.
  if (a <= step) {
    speedDir = targetForward;
    speedTurningInfo.SetIsTurning(false, now);
  } else {
    speedDir = YawVector(YawOf(speedDir) + (delta < 0 ? -step : step));
  }
  const float accel = Lerp(s.ModifiedGroundAcceleration(), s.ModifiedAirAcceleration(), intensity);
  if (!isBrakeTurning) {
    float target = forwardStrength * s.ModifiedSpeed();
    float current = std::sqrt(c.SpeedX() * c.SpeedX() + c.SpeedZ() * c.SpeedZ());
    // In the air, a strength below the threshold keeps the present speed and only its direction
    // turns.
    if (!grounded && forwardStrength < airTurnForwardStrength) target = current;
    const float decel = Lerp(s.ModifiedGroundDeceleration(), s.ModifiedAirDeceleration(), intensity);
    if (current < target)
      current = std::min(current + accel * dt, target);
    else if (current > target)
      current = std::max(current - decel * dt, target);
    // The whole speed is laid along speedDir, so turning redirects it without loss.
    c.SetSpeedX(current * speedDir.x);
    c.SetSpeedZ(current * speedDir.z);
    return;
  }
  if (grounded ? brakeTurnOnGround : brakeTurnInAir) {
    c.SetSpeedZ(0);
    c.SetSpeedX(0);
  } else {
    const Vector3 u = NormalizedOrZero(c.Speed());
    // The floor of 0 keeps braking from reversing the motion.
    const float m = std::max(std::sqrt(c.SpeedX() * c.SpeedX() + c.SpeedZ() * c.SpeedZ()) - accel * dt, 0.f);
    c.SetSpeedX(m * u.x);
    c.SetSpeedZ(m * u.z);
  }
  // Cleared after the speed is written, so the update that completes the turn still brakes.
  if (a <= step) isBrakeTurning = false;
}

void CharacterMotorForwardWalker::UpdateFacing(EnhancedCharacterController& c, float dt) {
  const float now = world().time().time();
  const PhysicsSettings& s = physicsSettings;
  const float delta = DeltaAngleDegrees(YawOf(c.Forward()), YawOf(targetForward));
  const float a = std::fabs(delta);
  if (delta != 0 && (!faceTurningInfo.IsTurning() || faceTurningInfo.turnStartDeltaAngle < a)) {
    faceTurningInfo.SetIsTurning(true, now);
    faceTurningInfo.turnStartDeltaAngle = a;
    faceTurningInfo.turnSpeed = Lerp(s.ModifiedSlowFaceTurnSpeed(), s.ModifiedFastFaceTurnSpeed(),
                                     InverseLerp(s.slowFaceTurnDeltaAngle, s.fastFaceTurnDeltaAngle, a));
  }
  float step = faceTurningInfo.turnSpeed * dt;
  // The air scale applies in full at once here, while UpdateSpeed fades it in with the air
  // intensity.
  if (!c.IsGrounded()) step *= s.airTurnSpeedScale;
  if (a <= step) {
    c.SetForward(targetForward);
    faceTurningInfo.SetIsTurning(false, now);
  } else {
    c.SetForward(YawVector(YawOf(c.Forward()) + (delta < 0 ? -step : step)));
  }
}

void CharacterMotorForwardWalker::ReduceWalkSpeedByGroundHit(EnhancedCharacterController& c) {
  // The ground normal, reversed and flattened, points uphill; on level ground it is zero and
  // nothing is slowed.
  const Vector3 h = HorizontalDirection(-c.GroundHitNormal());
  if (h == Vector3::zero) return;
  const Vector3 s(c.SpeedX(), 0, c.SpeedZ());
  if (AngleBetween(h, s) >= 90) return;
  if (c.GroundHitNormal().y <= -0.99f) return;
  const Vector3 p = ProjectOn(s, h);
  // Only the uphill part of the speed shrinks, by the curve's share: none at 5 degrees, all of it
  // at 70 with the default keys. Speed across the slope stays.
  const float g = slowOnSlopeByAngle.Evaluate(c.GroundSlopeAngle());
  c.SetSpeedX(c.SpeedX() - p.x * g);
  c.SetSpeedZ(c.SpeedZ() - p.z * g);
}

void CharacterMotorForwardWalker::ReduceWalkSpeedByTopHit(EnhancedCharacterController& c, Vector3 normal) {
  const Vector3 h = HorizontalDirection(-normal);
  if (h == Vector3::zero) return;
  const Vector3 s(c.SpeedX(), 0, c.SpeedZ());
  if (AngleBetween(h, s) >= 90) return;
  if (normal.y <= -0.99f) return;
  // Projecting on the full normal lets a slanted ceiling take only part of the speed: normal
  // (-0.6, -0.8, 0) cuts a speed of 5 along x by 1.8 to 3.2.
  const Vector3 p = ProjectOn(s, normal);
  c.SetSpeedX(c.SpeedX() - p.x);
  c.SetSpeedZ(c.SpeedZ() - p.z);
}

void CharacterMotorForwardWalker::ReduceWalkSpeedBySideHit(EnhancedCharacterController& c, Vector3 normal) {
  const Vector3 h = HorizontalDirection(-normal);
  if (h == Vector3::zero) return;
  // The speed along the wall stays: with normal (-1, 0, 0), a speed of (3, 0, 4) becomes (0, 0,
  // 4).
  const Vector3 p = ProjectOn(Vector3(c.SpeedX(), 0, c.SpeedZ()), h);
  c.SetSpeedX(c.SpeedX() - p.x);
  c.SetSpeedZ(c.SpeedZ() - p.z);
}

void CharacterMotorForwardWalker::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  if (!enhancedController) return;
  EnhancedCharacterController& c = *enhancedController;
  // The capsule's sphere centres split the hits by height; those at or below the lower centre are
  // left to the ground slowdown.
  if (hit.point.y > c.UpSphereCenter().y)
    ReduceWalkSpeedByTopHit(c, hit.normal);
  else if (hit.point.y > c.BelowSphereCenter().y)
    ReduceWalkSpeedBySideHit(c, hit.normal);
}

void CharacterMotorForwardWalker::HandleAfterApplyMove(EnhancedCharacterController*, Vector3) {
  targetForward = HorizontalDirection(transform()->forward()) == Vector3::zero
                      ? targetForward
                      : HorizontalDirection(transform()->forward());
}

}  // namespace wx
