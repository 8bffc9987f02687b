/*
 * Reads the override table of the controller in use once, writes the selected clip of each
 * customizable action into it and applies the whole table back. Start fills clipOverrides before
 * the first SetControllerByCustomization; each later selection change writes into that same table,
 * so replacements for clips that are no action's source stay as they were read.
 */
#include "presentation/creature_animation_customizer.h"

#include "engine/log.h"
#include "presentation/animation_runtime_overrider.h"

namespace wx {

void CreatureAnimationCustomizer::OnEnable() {
  if (!customizableAnimationSetting || !sourceAnimatorController) return;
  for (const engine::Ref<CustomizableAnimation>& action : customizableAnimationSetting->customizableAnimations)
    if (action)
      ListenWhileEnabled(action->onSelectionChange, this, &CreatureAnimationCustomizer::SetControllerByCustomization);
}

engine::AnimatorOverrideController* CreatureAnimationCustomizer::Used() const {
  return overrideRunTimeController ? overrideController.get() : sourceAnimatorController.get();
}

void CreatureAnimationCustomizer::Start() {
  if (overrideRunTimeController) {
    if (!animator) {
      engine::Log::Warning("Animator not assign to AnimationCustomizer", this);
      return;
    }
    // Used returns overrideController in this mode, so the wrapper has to be in place before the
    // table is read from it below.
    AnimationRuntimeOverrider::WrapController(*animator, overrideController);
  } else if (!sourceAnimatorController) {
    engine::Log::Warning("AnimatorController not assign to AnimationCustomizer", this);
    return;
  }
  engine::AnimatorOverrideController* used = Used();
  clipOverrides = AnimationClipOverrides(used->overridesCount());
  used->GetOverrides(clipOverrides.pairs());
  SetControllerByCustomization();
}

void CreatureAnimationCustomizer::SetControllerByCustomization() {
  engine::AnimatorOverrideController* used = Used();
  // With overrideRunTimeController set, Start gets here without checking the source controller;
  // without one, no choice is applied.
  if (!customizableAnimationSetting || !sourceAnimatorController || !used) return;
  for (const engine::Ref<CustomizableAnimation>& action : customizableAnimationSetting->customizableAnimations)
    if (action) clipOverrides.Set(action->sourceAnimationName, action->SelectedClip());
  used->ApplyOverrides(clipOverrides.pairs());
}

}  // namespace wx
