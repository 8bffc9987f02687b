/*
 * Gives plain-text access to a SavableString and copies text between it and labels or input
 * fields; the reads, writes and deletes here all go through Savable().
 */
#include "persistence/values/savable_string_asset.h"

#include <utility>

#include "engine/format.h"

namespace wx {

const std::shared_ptr<SavableString>& SavableStringAsset::Savable() const {
  // One object is kept for the asset's life, because listeners add their handlers to it and
  // SavableListening holds it only weakly.
  if (!savable_) savable_ = std::make_shared<SavableString>(name(), defaultValue, saveLocation);
  return savable_;
}

// The conversion turns a stored "no text" into the empty text, so callers cannot tell the two
// apart here.
std::string SavableStringAsset::Value() const { return static_cast<std::string>(*Savable()); }
void SavableStringAsset::SetValue(std::string value) { Savable()->SetValue(std::move(value)); }
void SavableStringAsset::Delete() { Savable()->Delete(); }

void SavableStringAsset::SetFrom(const engine::Ref<engine::Text>& uiText) {
  if (uiText) SetValue(uiText->text());
}
void SavableStringAsset::SetFrom(const engine::Ref<engine::InputField>& inputField) {
  if (inputField) SetValue(inputField->text());
}
void SavableStringAsset::SetTo(const engine::Ref<engine::Text>& uiText) const {
  if (uiText) uiText->SetText(Value());
}
void SavableStringAsset::SetTo(const engine::Ref<engine::InputField>& inputField) const {
  if (inputField) inputField->SetText(Value());
}

std::optional<std::string> SavableStringAsset::ToText(const engine::Ref<SavableStringAsset>& asset) {
  // Only a missing asset gives none.
  if (!asset) return std::nullopt;
  return asset->Value();
}

std::string SavableStringAsset::ToString() const { return engine::Format("{0} = {1}", name(), Value()); }

}  // namespace wx
