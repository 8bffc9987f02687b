/*
 * Puts a check for the asset in front of the base class's description, and lets listening_
 * announce changes of the saved text from enable until OnDisable stops it.
 */
#include "flow/conditions/switch_condition_savable_string.h"

namespace wx {

std::string SwitchConditionSavableString::ConditionDescription() const {
  if (!savableStringAsset) return "未指定savableStringAsset，永远为false";
  return SwitchConditionStringBase::ConditionDescription();
}

void SwitchConditionSavableString::OnEnable() {
  OnConditionChanged();
  listening_.Start(
      savableStringAsset ? savableStringAsset->Savable() : nullptr, switchOnValueChange,
      [this] { OnConditionChanged(); }, this);
}

void SwitchConditionSavableString::OnDisable() { listening_.Stop(); }

}  // namespace wx
