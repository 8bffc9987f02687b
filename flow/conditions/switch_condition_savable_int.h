#pragma once
// Compares the value of a saved-number asset (0 without an asset). It announces on every enable,
// at every change of the saved value and, for a value kept in the save file's document, whenever
// the save file's data is replaced.
#include <string>

#include "engine/object.h"
#include "flow/conditions/switch_condition_float_base.h"
#include "persistence/values/savable_int_asset.h"
#include "persistence/values/savable_listening.h"

namespace wx {

class SwitchConditionSavableInt : public SwitchConditionFloatBase {
 public:
  SwitchConditionSavableInt();

  engine::Ref<SavableIntAsset> savableIntAsset;

  using SwitchConditionFloatBase::SetCompareValue;
  void SetCompareValue(int value) { SetCompareValue(static_cast<float>(value)); }

  float Value() const override { return static_cast<float>(SavableIntAsset::ToInt(savableIntAsset)); }
  // The asset's name, "未指定" without one.
  std::string ValueName() const override { return savableIntAsset ? savableIntAsset->name() : "未指定"; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  SavableListening<int> listening_;
};

}  // namespace wx
