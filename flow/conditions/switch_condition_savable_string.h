#pragma once
// Tests the text of a saved-text asset. Without an asset it is false, negated or not. It
// announces on every enable, at every change of the saved text (when switchOnValueChange is set)
// and, for a text kept in the save file's document, whenever the save file's data is replaced.
#include <optional>
#include <string>

#include "engine/object.h"
#include "flow/conditions/switch_condition_string_base.h"
#include "persistence/values/savable_listening.h"
#include "persistence/values/savable_string_asset.h"

namespace wx {

class SwitchConditionSavableString : public SwitchConditionStringBase {
 public:
  engine::Ref<SavableStringAsset> savableStringAsset;
  bool switchOnValueChange = true;

  bool HasMetCondition() const override { return savableStringAsset && SwitchConditionStringBase::HasMetCondition(); }
  std::string ConditionDescription() const override;
  // The asset's name, "None" without one.
  std::string ValueName() const override { return savableStringAsset ? savableStringAsset->name() : "None"; }
  std::optional<std::string> StringValue() const override { return SavableStringAsset::ToText(savableStringAsset); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  SavableListening<std::optional<std::string>> listening_;
};

}  // namespace wx
