/*
 * Pointer events only record a held flag, which Update carries to Vinput. In demonstration mode
 * the flow is reversed: Update overwrites the flag from Vinput and drives the animator with it.
 */
#include "input/vinput/vinput_button_by_ui_button.h"

#include "engine/animation/animator.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "input/vinput/vinput.h"

namespace wx {

void VinputButtonByUiButton::OnPointerDown(engine::PointerEventData&) { isButtonDown = true; }

void VinputButtonByUiButton::OnPointerUp(engine::PointerEventData&) { isButtonDown = false; }

void VinputButtonByUiButton::OnPointerExit(engine::PointerEventData&) { isButtonDown = false; }

void VinputButtonByUiButton::Update() {
  if (!inputDemoMode) {
    Vinput::SetButton(0, ButtonName(), isButtonDown, overrideValue);
    return;
  }
  isButtonDown = Vinput::GetButton(0, ButtonName());
  engine::Button* button = GetComponent<engine::Button>();
  engine::Animator* animator = button ? button->GetComponent<engine::Animator>() : nullptr;
  if (animator) animator->SetTrigger(isButtonDown ? "Pressed" : "Normal");
}

void VinputButtonByUiButton::OnDisable() {
  // Were the flag kept, the first Update after enabling again would write the button as held.
  isButtonDown = false;
  Vinput::SetButton(0, ButtonName(), false, overrideValue);
}

}  // namespace wx
