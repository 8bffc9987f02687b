#pragma once
// A saved text as a settings asset, keyed by the asset's own name; it makes its saved value (a
// SavableString with its name, defaultValue and saveLocation) on first use and keeps it.
#include <memory>
#include <optional>
#include <string>

#include "engine/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "persistence/values/savable_asset.h"
#include "persistence/values/savable_string.h"

namespace wx {

class SavableStringAsset : public SavableAsset {
 public:
  using SavableAsset::SavableAsset;

  std::string defaultValue;

  // The saved value, made on first use.
  const std::shared_ptr<SavableString>& Savable() const;

  // The saved text, or defaultValue when nothing is saved.
  std::string Value() const;
  void SetValue(std::string value);
  void Delete();

  // Value becomes the label's or field's text; a missing one changes nothing.
  void SetFrom(const engine::Ref<engine::Text>& uiText);
  void SetFrom(const engine::Ref<engine::InputField>& inputField);
  // Shows Value there; a missing one changes nothing.
  void SetTo(const engine::Ref<engine::Text>& uiText) const;
  void SetTo(const engine::Ref<engine::InputField>& inputField) const;

  // The value; no text (not the empty text) for a missing asset.
  static std::optional<std::string> ToText(const engine::Ref<SavableStringAsset>& asset);

  // "name = value".
  std::string ToString() const;

 private:
  mutable std::shared_ptr<SavableString> savable_;
};

}  // namespace wx
