#pragma once
// The screens of the customizable animations: the customisation screen (one selector per action,
// with its previous, next and preview buttons and a preview model) and the expression menu (one
// player per action, which plays the chosen clip on the creature).
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/animation_runtime_overrider.h"
#include "presentation/customizable_animation.h"

namespace wx {

class CustomizableAnimationSelector;

class CreatureAnimationCustomizeEditor : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> previewAnimator;
  engine::Ref<CustomizableAnimationSetting> customizableAnimationSetting;
  engine::Ref<TemplateSpawner> selectorSpawner;
  std::vector<engine::Ref<CustomizableAnimationSelector>> selectors;

  // One selector per action, in order, after the old ones are gone.
  void InitializeSelector();
  // Shows the selectors when hidden and hides them when shown, through the spawner's transition.
  void ShowHideSelectors();
  void ClearSelector();

  void Start() override { InitializeSelector(); }
};

class CustomizableAnimationSelector : public engine::Behaviour {
 public:
  static constexpr const char* previewStateTrigger = "preview";

  engine::Ref<CustomizableAnimation> customizableAnimation;
  AnimationClipOverrides clipOverrides;
  engine::SceneEvent<void> onCustomizableAnimationChange;
  engine::Ref<engine::Text> actionName;
  engine::Ref<engine::Text> selectedAnimationName;
  engine::Ref<engine::Button> previousAnimationButton;
  engine::Ref<engine::Button> nextAnimationButton;
  engine::Ref<engine::Button> previewButton;

  CustomizableAnimation* GetCustomizableAnimation() const { return customizableAnimation.get(); }
  // A different action raises onCustomizableAnimationChange.
  void SetCustomizableAnimation(CustomizableAnimation* value);
  // The preview model's animator of the customisation screen above.
  engine::Animator* PreviewAnimator() const;
  AnimationRuntimeOverrider* RuntimeOverrider() const { return GetComponent<AnimationRuntimeOverrider>(); }
  void UpdateAnimationNameDisplay();
  // The chosen clip on the preview model, played from its idle.
  void PreviewClip();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override { UpdateAnimationNameDisplay(); }

 private:
  void HandleChange();
};

class CreatureExpressAnimationPlayer;

class CustomizableAnimationPlayerManager : public engine::Behaviour {
 public:
  engine::Ref<CustomizableAnimationSetting> animationSetting;
  engine::Ref<AnimationRuntimeOverrider> runtimeOverrider;
  engine::Ref<TemplateSpawner> playerSpawner;
  std::vector<engine::Ref<CreatureExpressAnimationPlayer>> players;

  void InitializePlayer();
  void Start() override { InitializePlayer(); }
};

class CreatureExpressAnimationPlayer : public engine::Behaviour {
 public:
  engine::Ref<CustomizableAnimation> customizableAnimation;
  engine::Ref<engine::Text> animationName;
  // The trigger that plays the action.
  std::string triggerName;

  CustomizableAnimationPlayerManager* AnimationPlayerManager() const {
    return GetComponentInParent<CustomizableAnimationPlayerManager>();
  }
  engine::Animator* Animator() const;
  // The chosen clip on the creature, played; then the menu closes.
  void OverrideAndPlay();
  // Logs "Other Animation is being Played" and plays nothing outside the idle.
  void PlayExpressAnimation();
};

}  // namespace wx
