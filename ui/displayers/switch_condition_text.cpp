/*
 * Reads the text afresh on each request and relays the displayer's change event between enable and
 * disable.
 */
#include "ui/displayers/switch_condition_text.h"

#include "engine/game_object.h"

namespace wx {

std::optional<std::string> SwitchConditionText::StringValue() const {
  if (!textDisplayer) return std::nullopt;
  return textDisplayer->Text();
}

void SwitchConditionText::OnEnable() {
  // Remembered apart from textDisplayer, which can be reassigned while enabled, so that OnDisable
  // unsubscribes from the same displayer.
  listened_ = textDisplayer;
  if (listened_) listened_->TextChanged.Add(this, &SwitchConditionText::OnTextChanged);
}

void SwitchConditionText::OnDisable() {
  if (listened_) listened_->TextChanged.Remove(this, &SwitchConditionText::OnTextChanged);
  listened_ = nullptr;
}

void SwitchConditionText::Reset() {
  if (!textDisplayer) textDisplayer = GetComponent<TextDisplayer>();
}

}  // namespace wx
