#pragma once
// Slides the character down ground whose slope lies between a start angle and the steepest
// standable one, with a friction and a speed cap that vary with the slope, start angles by the
// ground's tag, and a ledge test that starts a slide where the ground falls away past the contact.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/physics/collider.h"

namespace wx {

class EnhancedCharacterController;

class CharacterMotorSlopeSlider : public engine::Behaviour {
 public:
  struct SlopeSettings {
    float friction = 0.8f;
    float maxSlideSpeed = 3;
  };
  struct SlopeSliderOverride {
    std::string groundTag = "Ground Tag";
    float slideStartSlopeAngle = 61;
  };

  float slideStartSlopeAngle = 46;
  SlopeSettings slideStartSlopeSettings;
  float slideMaxSlopeAngle = 70;
  SlopeSettings slideMaxSlopeSettings;
  std::vector<SlopeSliderOverride> slopeSliderOverrides;
  bool logDebugInfo = false;

  bool IsSliding() const { return isSliding; }
  engine::Vector3 SlopeSlideVelocity() const { return slopeSlideVelocity; }
  float OverridedSlideStartSlopeAngle() const;
  bool ShouldEnhancedControllerSlide(const EnhancedCharacterController& controller) const;
  static engine::Vector3 GetSlopeSlideDownDir(const EnhancedCharacterController& controller);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void SetIsSliding(bool value);
  void HandleBeforeApplyMove(EnhancedCharacterController* controller, engine::Vector3 motion);
  void HandleGroundEntered(EnhancedCharacterController* controller, engine::Collider* ground);

  bool isSliding = false;
  engine::Vector3 slopeSlideVelocity = engine::Vector3::zero;
  // An index into the overrides; -1 for none.
  int slopeSliderOverride = -1;
  engine::Ref<EnhancedCharacterController> enhancedController;
};

}  // namespace wx
