/*
 * Rewrites the selected look of the selectable on its object to suit the input method in use.
 * Enabling applies the current method first and then listens for changes. Each change runs the
 * same adaptation, which asks the detector for the method and ignores the event's arguments. The
 * look found at the first adaptation is saved, and later ones either cover it with the normal look
 * or write it back.
 */
#include "ui/selection/selectable_adapt_to_pointer_interaction.h"

#include "engine/ui/selectable.h"
#include "input/method/input_method_detector.h"
#include "ui/selection/select_on_pointer_enter.h"
#include "ui/selection/select_sound_muting.h"

namespace wx {

void SelectableAdaptToPointerInteraction::OnEnable() {
  AdaptToCurrentInputMethod();
  InputMethodDetector::InputMethodChanged().Add(this, &SelectableAdaptToPointerInteraction::HandleInputMethodChanged);
}

void SelectableAdaptToPointerInteraction::OnDisable() {
  InputMethodDetector::InputMethodChanged().Remove(this,
                                                   &SelectableAdaptToPointerInteraction::HandleInputMethodChanged);
}

void SelectableAdaptToPointerInteraction::HandleInputMethodChanged(InputMethod, InputMethod) {
  AdaptToCurrentInputMethod();
}

void SelectableAdaptToPointerInteraction::AdaptToCurrentInputMethod() {
  engine::Selectable* selectable = GetComponent<engine::Selectable>();
  InputMethodDetector* detector = InputMethodDetector::Instance();
  if (!selectable || !detector) return;
  const InputMethod method = detector->CurrentInputMethod();
  const bool touch = method == InputMethod::Touch;
  using Transition = engine::Selectable::Transition;
  switch (selectable->transition()) {
    case Transition::Animation: {
      engine::AnimationTriggers triggers = selectable->animationTriggers();
      // The save has to come before the first overwrite and must not be repeated: a second save
      // during touch would take the normal trigger for the selected one, and the way back would be
      // lost.
      if (!hasSavedDefaultSelectedState) defaultSelectedTrigger = triggers.selectedTrigger;
      hasSavedDefaultSelectedState = true;
      triggers.selectedTrigger = touch ? triggers.normalTrigger : defaultSelectedTrigger;
      // The triggers were edited in a local copy, so the selectable changes only with this call.
      selectable->SetAnimationTriggers(std::move(triggers));
      break;
    }
    case Transition::ColorTint: {
      engine::ColorBlock colors = selectable->colors();
      if (!hasSavedDefaultSelectedState) defaultSelectedColor = colors.selectedColor;
      hasSavedDefaultSelectedState = true;
      colors.selectedColor = touch ? colors.normalColor : defaultSelectedColor;
      selectable->SetColors(colors);
      break;
    }
    case Transition::SpriteSwap: {
      engine::SpriteState sprites = selectable->spriteState();
      if (!hasSavedDefaultSelectedState) defaultSelectedSprite = sprites.selectedSprite;
      hasSavedDefaultSelectedState = true;
      sprites.selectedSprite = touch ? engine::Ref<engine::Sprite>() : defaultSelectedSprite;
      selectable->SetSpriteState(std::move(sprites));
      break;
    }
    case Transition::None:
      break;
  }
  // Reached for each transition kind, None included, since the sound and the pointer behaviour do
  // not depend on the look.
  if (auto* sound = GetComponent<IMutableSelectSound>()) sound->SetMuteSelect(touch);
  if (auto* pointer = GetComponent<SelectOnPointerEnter>())
    pointer->SetDeselectOnExit(method == InputMethod::Mouse || touch);
}

}  // namespace wx
