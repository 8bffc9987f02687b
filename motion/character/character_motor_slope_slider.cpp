/*
 * Integrates a slide velocity along the downhill direction of the ground and feeds it to the
 * controller as extra motion. The work happens at BeforeApplyMove, so the slide is part of the
 * same step's move. GroundEntered picks the start angle for the new ground and turns a running
 * slide onto its slope, and LateUpdate cuts the velocity back to the descent really achieved. A
 * slide that loses the ground goes on with its last velocity until ground is found again.
 */
#include "motion/character/character_motor_slope_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/world.h"
#include "motion/character/enhanced_character_controller.h"

namespace wx {

using engine::Vector3;

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
// Equal bounds give 0 instead of a division by zero, so the start settings apply when both slide
// angles are the same.
float InverseLerp(float a, float b, float v) { return a == b ? 0 : std::clamp((v - a) / (b - a), 0.f, 1.f); }
}  // namespace

float CharacterMotorSlopeSlider::OverridedSlideStartSlopeAngle() const {
  // The range test covers -1 and also an index left over after the override list was shortened at
  // runtime.
  if (slopeSliderOverride >= 0 && slopeSliderOverride < static_cast<int>(slopeSliderOverrides.size()))
    return slopeSliderOverrides[static_cast<std::size_t>(slopeSliderOverride)].slideStartSlopeAngle;
  return slideStartSlopeAngle;
}

// Builds the downhill direction from the horizontal part of the normal and a drop of that length
// times the slope's tangent. For a 45 degree normal (0.707, 0.707, 0) it gives (0.707, -0.707, 0).
// A vertical wall returns straight down, as the tangent has no usable value at 90 degrees, and a
// level normal gives zero.
Vector3 CharacterMotorSlopeSlider::GetSlopeSlideDownDir(const EnhancedCharacterController& c) {
  const Vector3 n = c.GroundHitNormal();
  if (n.y == 0) return Vector3::down;
  const float alpha = c.GroundSlopeAngle() * engine::Mathf::Deg2Rad;
  return NormalizedOrZero({n.x, -std::sqrt(n.x * n.x + n.z * n.z) * std::tan(alpha), n.z});
}

bool CharacterMotorSlopeSlider::ShouldEnhancedControllerSlide(const EnhancedCharacterController& c) const {
  return c.IsGrounded() && c.SpeedY() <= 0 && c.GroundHitNormal().y < 0.99f &&
         c.GroundSlopeAngle() >= OverridedSlideStartSlopeAngle();
}

void CharacterMotorSlopeSlider::OnEnable() {
  enhancedController = GetComponent<EnhancedCharacterController>();
  if (!enhancedController) return;
  enhancedController->BeforeApplyMove.Add(this, &CharacterMotorSlopeSlider::HandleBeforeApplyMove);
  enhancedController->GroundEntered.Add(this, &CharacterMotorSlopeSlider::HandleGroundEntered);
}

void CharacterMotorSlopeSlider::OnDisable() {
  if (!enhancedController) return;
  enhancedController->BeforeApplyMove.Remove(this, &CharacterMotorSlopeSlider::HandleBeforeApplyMove);
  enhancedController->GroundEntered.Remove(this, &CharacterMotorSlopeSlider::HandleGroundEntered);
}

// The velocity is cleared only when a running slide ends, so the next slide starts from rest.
void CharacterMotorSlopeSlider::SetIsSliding(bool value) {
  if (isSliding && !value) slopeSlideVelocity = Vector3::zero;
  isSliding = value;
}

void CharacterMotorSlopeSlider::HandleBeforeApplyMove(EnhancedCharacterController* controller, Vector3) {
  EnhancedCharacterController& c = *controller;
  const float dt = world().time().deltaTime();
  // A normal with y of 0.99 or more, a slope under about 8 degrees, counts as level. An upward
  // speed, as in a jump, also leaves this branch and ends the slide if the character is still
  // grounded.
  if (c.IsGrounded() && c.SpeedY() <= 0 && c.GroundHitNormal().y < 0.99f) {
    float alpha = c.GroundSlopeAngle();
    const float s = OverridedSlideStartSlopeAngle();
    if (alpha < s) {
      const Vector3 h = HorizontalDirection(c.GroundHitNormal());
      const Vector3 origin = c.GroundHitPoint() + h * 0.1f;
      // The ray starts 0.1 downhill of the contact and is long enough to meet the slope if it
      // continues. At 30 degrees the surface lies 0.058 lower there and the ray is 0.1 / cos(35) =
      // 0.122 long. Finding nothing means an edge.
      const float length = 0.1f / std::cos(std::min(alpha + 5, 90.f) * engine::Mathf::Deg2Rad);
      bool ground = false;
      for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
               origin, Vector3::down, length, c.nearGroundLayerMask, engine::QueryTriggerInteraction::Ignore))
        if (hit.collider != c.Controller()) ground = true;
      if (!ground) {
        // Raising the angle to the start angle makes the branch below treat the ledge as the
        // gentlest sliding slope, while the direction still follows the real normal.
        alpha = s;
        if (logDebugInfo) engine::Log::Warning("On Ledge.", this);
      }
    }
    // Above standMaxSlopeAngle the slide ends, and the controller's own escape motion takes over.
    if (s <= alpha && alpha <= c.standMaxSlopeAngle) {
      const Vector3 dir = GetSlopeSlideDownDir(c);
      // The slide keeps the part of its own velocity that goes down this slope.
      slopeSlideVelocity = ProjectOn(slopeSlideVelocity, dir);
      // With a start of 46 and a maximum of 70, a slope of 58 gives t = 0.5. The acceleration is
      // then sin(58) * 20 * (1 - 0.8), about 3.4, for gravity -20 and friction 0.8. The minus sign
      // turns the negative gravity into a positive pull along dir.
      const float t = InverseLerp(s, slideMaxSlopeAngle, alpha);
      const float f = Lerp(slideStartSlopeSettings.friction, slideMaxSlopeSettings.friction, t);
      const float a = -std::sin(alpha * engine::Mathf::Deg2Rad) * c.gravity * (1 - f);
      slopeSlideVelocity += dir * (a * dt);
      // Slopes between slideMaxSlopeAngle and standMaxSlopeAngle have no speed cap, though they
      // keep the friction of the maximum.
      if (alpha <= slideMaxSlopeAngle) {
        const float cap = Lerp(slideStartSlopeSettings.maxSlideSpeed, slideMaxSlopeSettings.maxSlideSpeed, t);
        if (slopeSlideVelocity.magnitude() > cap) slopeSlideVelocity = dir * cap;
      }
      c.Move(slopeSlideVelocity * dt);
      isSliding = true;
    } else {
      SetIsSliding(false);
    }
  } else if (c.IsGrounded()) {
    SetIsSliding(false);
  } else if (isSliding) {
    c.Move(slopeSlideVelocity * dt);
  }
  if (logDebugInfo && isSliding)
    engine::Log::Info(
        engine::Format("SlopeSlideVelocity: {0}", engine::Format("({0:F4}, {1:F4}, {2:F4})", slopeSlideVelocity.x,
                                                                 slopeSlideVelocity.y, slopeSlideVelocity.z)),
        this);
}

// Scales the slide down when the character descended more slowly than the slide asked, for
// instance against an obstacle. With a slide of (2, -3, 0) and a real vertical velocity of -1, k
// is 1/3 and the slide becomes (0.67, -1, 0). A faster fall leaves it unchanged, and no descent at
// all stops it.
void CharacterMotorSlopeSlider::LateUpdate() {
  if (!isSliding || slopeSlideVelocity.y == 0 || !enhancedController) return;
  const float k =
      std::min(std::max(slopeSlideVelocity.y, enhancedController->Velocity().y), 0.f) / slopeSlideVelocity.y;
  slopeSlideVelocity *= k;
}

void CharacterMotorSlopeSlider::HandleGroundEntered(EnhancedCharacterController* controller, engine::Collider* ground) {
  // Reset first, so that ground without a listed tag returns to the default angle. The first
  // matching entry wins, and the choice must precede the slide test below, which reads the angle
  // through it.
  slopeSliderOverride = -1;
  for (std::size_t i = 0; i < slopeSliderOverrides.size(); ++i)
    if (ground && ground->gameObject()->CompareTag(slopeSliderOverrides[i].groundTag)) {
      slopeSliderOverride = static_cast<int>(i);
      break;
    }
  if (!isSliding) return;
  if (!ShouldEnhancedControllerSlide(*controller))
    SetIsSliding(false);
  else
    slopeSlideVelocity = ProjectOn(slopeSlideVelocity, GetSlopeSlideDownDir(*controller));
}

}  // namespace wx
