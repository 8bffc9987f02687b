#pragma once
// Holds while the current language is one of the listed ones, and announces every change of the
// language while it is enabled.
#include <string>

#include "flow/conditions/switch_condition_value_in_list.h"
#include "localization/localization_language_types.h"

namespace wx {

class SwitchConditionLocalizationLanguage : public SwitchConditionValueInList<LocalizationLanguageTypes> {
 public:
  LocalizationLanguageTypes CurrentValue() const override;
  std::string ValueTypeName() const override { return "当前语言"; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleLanguageChanged(LocalizationLanguageTypes, LocalizationLanguageTypes) { OnConditionChanged(); }
};

}  // namespace wx
