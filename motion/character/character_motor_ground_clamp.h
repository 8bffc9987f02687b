#pragma once
// Keeps a walking character on sloped ground going downhill: finds the ground under the next
// position and adds the downward motion that reaches it.
#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"

namespace wx {

class EnhancedCharacterController;

class CharacterMotorGroundClamp : public engine::Behaviour {
 public:
  float clampSlopeLimit = 60;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleBeforeApplyMove(EnhancedCharacterController* controller, engine::Vector3 motion);
  engine::Ref<EnhancedCharacterController> enhancedController;
};

}  // namespace wx
