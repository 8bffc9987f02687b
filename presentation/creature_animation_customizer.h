#pragma once
// Applies the player's saved animation choices to a creature model's animator: each customizable
// action's chosen clip plays in place of the controller's clip of its source name, at start and
// again whenever a choice changes.
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/component.h"
#include "engine/object.h"
#include "presentation/customizable_animation.h"

namespace wx {

class CreatureAnimationCustomizer : public engine::Behaviour {
 public:
  // Wrap the animator's controller at start; else change the source controller asset itself.
  bool overrideRunTimeController = true;
  engine::Ref<engine::Animator> animator;
  // Needed in both ways.
  engine::Ref<engine::AnimatorOverrideController> sourceAnimatorController;
  engine::Ref<CustomizableAnimationSetting> customizableAnimationSetting;
  AnimationClipOverrides clipOverrides;
  engine::Ref<engine::AnimatorOverrideController> overrideController;

  void SetControllerByCustomization();

  // Follows the selections of the customizable animations while enabled.
  void OnEnable() override;
  void Start() override;

 private:
  engine::AnimatorOverrideController* Used() const;
};

}  // namespace wx
