/*
 * Before the controller applies a move, casts a ray down from where the ground contact will be
 * after it and adds a vertical move to the ground found there.
 */
#include "motion/character/character_motor_ground_clamp.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "motion/character/enhanced_character_controller.h"

namespace wx {

using engine::Vector3;

void CharacterMotorGroundClamp::OnEnable() {
  enhancedController = GetComponent<EnhancedCharacterController>();
  if (enhancedController)
    enhancedController->BeforeApplyMove.Add(this, &CharacterMotorGroundClamp::HandleBeforeApplyMove);
}

void CharacterMotorGroundClamp::OnDisable() {
  if (enhancedController)
    enhancedController->BeforeApplyMove.Remove(this, &CharacterMotorGroundClamp::HandleBeforeApplyMove);
}

void CharacterMotorGroundClamp::HandleBeforeApplyMove(EnhancedCharacterController* controller, Vector3 m) {
  EnhancedCharacterController& c = *controller;
  // A rising character is left alone, so a jump is not pulled back down, and nearly level ground
  // needs no clamping.
  if (!c.IsGrounded() || c.SpeedY() > 0 || !(c.GroundHitNormal().y < 0.99f) || c.GroundSlopeAngle() > clampSlopeLimit)
    return;
  const Vector3 origin = c.GroundHitPoint() + m + Vector3::up * c.SkinWidth();
  // The deepest drop to look for is the horizontal distance times the limit's tangent: 0.1 forward
  // at 60 degrees gives about 0.17, plus the two margins.
  const float reach = std::sqrt(m.x * m.x + m.z * m.z) * std::tan(clampSlopeLimit * engine::Mathf::Deg2Rad) +
                      c.nearGroundDistance + c.SkinWidth();
  // The character's own capsule is no ground of its own.
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(origin, Vector3::down, reach, c.nearGroundLayerMask,
                                                                   engine::QueryTriggerInteraction::Ignore)) {
    if (hit.collider == c.Controller()) continue;
    c.Move(Vector3::up * (hit.point.y - origin.y));
    return;
  }
}

}  // namespace wx
