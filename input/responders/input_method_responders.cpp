/*
 * Connects the current input method to what is shown and to switch conditions. A change event
 * reaches the display components, which look up an entry in a shared asset and hand it to a
 * displayer; the conditions pass it on to OnConditionChanged. The handlers ignore the event's
 * arguments, and the display ones read the detector anew. Subscriptions run from enable to
 * disable, so the two must stay paired.
 */
#include "input/responders/input_method_responders.h"

#include "engine/game_object.h"
#include "input/method/input_method_detector.h"

namespace wx {

engine::Sprite* SpriteByInputMethods::GetSpriteForInputMethod(InputMethod inputMethod) const {
  // There is no fallback to a broader method: an asset with a Joystick entry but no JoystickXbox
  // entry gives no sprite while the method is JoystickXbox.
  const auto* sprite = sprites.Dictionary().Find(inputMethod);
  return sprite ? sprite->get() : nullptr;
}

engine::Sprite* SpriteByInputMethods::Current() const {
  return GetSpriteForInputMethod(InputMethodDetector::CurrentInput());
}

std::string TextByInputMethods::GetTextForInputMethod(InputMethod inputMethod) const {
  const auto* text = texts.Dictionary().Find(inputMethod);
  // A missing row and a row whose asset is not set both give an empty string.
  return text && *text ? (*text)->ToString() : std::string();
}

std::string TextByInputMethods::Current() const { return GetTextForInputMethod(InputMethodDetector::CurrentInput()); }

void DisplaySpriteByInputMethod::HandleInputMethodChanged(InputMethod, InputMethod) {
  if (!spriteByInputMethod) return;
  engine::Sprite* sprite = spriteByInputMethod->Current();
  if (!sprite) return;
  // Built when there is a first sprite to show, then reused.
  if (!spriteDisplayer) spriteDisplayer.emplace(gameObject(), false);
  spriteDisplayer->SetSprite(sprite);
}

TextDisplayer* DisplayTextByInputMethod::Displayer() {
  if (!displayer) displayer = GetComponent<TextDisplayer>();
  if (!displayer) displayer = gameObject()->AddComponent<GenericTextDisplayer>();
  return displayer.get();
}

void DisplayTextByInputMethod::UpdateDisplay() {
  if (textByInputMethods) DisplayForInputMethod(InputMethodDetector::CurrentInput());
}

void DisplayTextByInputMethod::DisplayForInputMethod(InputMethod inputMethod) {
  if (!textByInputMethods) return;
  // A method without a text sets an empty one, unlike the sprite component, which keeps its last
  // picture.
  if (TextDisplayer* shown = Displayer()) shown->SetText(textByInputMethods->GetTextForInputMethod(inputMethod));
}

void DisplayTextByInputMethod::HandleEnabled() {
  // The base call can already set the text. The language subscription is needed as well, because
  // the text is resolved when it is read and would otherwise stay in the old language.
  InputMethodResponder::HandleEnabled();
  Localization::LanguageChanged().Remove(this, &DisplayTextByInputMethod::HandleLanguageChanged);
  Localization::LanguageChanged().Add(this, &DisplayTextByInputMethod::HandleLanguageChanged);
}

void DisplayTextByInputMethod::HandleDisabled() {
  InputMethodResponder::HandleDisabled();
  Localization::LanguageChanged().Remove(this, &DisplayTextByInputMethod::HandleLanguageChanged);
}

InputMethod SwitchConditionInputMethod::CurrentValue() const { return InputMethodDetector::CurrentInput(); }

void SwitchConditionInputMethod::OnEnable() {
  InputMethodDetector::InputMethodChanged().Add(this, &SwitchConditionInputMethod::HandleInputMethodChanged);
}

void SwitchConditionInputMethod::OnDisable() {
  InputMethodDetector::InputMethodChanged().Remove(this, &SwitchConditionInputMethod::HandleInputMethodChanged);
}

void SwitchConditionInputMethod::HandleInputMethodChanged(InputMethod, InputMethod) {
  if (switchOnInputMethodChange) OnConditionChanged();
}

bool SwitchConditionInputMethodFeature::HasMetConditionForValueList(
    const std::vector<InputMethodFeature>& valueList) const {
  InputMethodDetector* detector = InputMethodDetector::Instance();
  // Without a detector the condition is not met, nor is it with an empty list; otherwise one
  // matching feature is enough.
  if (!detector) return false;
  for (InputMethodFeature feature : valueList)
    if (detector->CurrentInputMethodHasFeature(feature)) return true;
  return false;
}

void SwitchConditionInputMethodFeature::OnEnable() {
  InputMethodDetector::InputMethodChanged().Add(this, &SwitchConditionInputMethodFeature::HandleInputMethodChanged);
}

void SwitchConditionInputMethodFeature::OnDisable() {
  InputMethodDetector::InputMethodChanged().Remove(this, &SwitchConditionInputMethodFeature::HandleInputMethodChanged);
}

}  // namespace wx
