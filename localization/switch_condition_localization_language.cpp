/*
 * Reads the language afresh at each question and, from OnEnable to OnDisable, passes the language
 * change event on as a change of the condition.
 */
#include "localization/switch_condition_localization_language.h"

#include "localization/localization.h"

namespace wx {

LocalizationLanguageTypes SwitchConditionLocalizationLanguage::CurrentValue() const {
  return Localization::CurrentLanguage();
}

void SwitchConditionLocalizationLanguage::OnEnable() {
  SwitchConditionValueInList::OnEnable();
  Localization::LanguageChanged().Add(this, &SwitchConditionLocalizationLanguage::HandleLanguageChanged);
}

void SwitchConditionLocalizationLanguage::OnDisable() {
  // Undoes OnEnable in reverse order, so the handler is attached only between the base's two
  // steps.
  Localization::LanguageChanged().Remove(this, &SwitchConditionLocalizationLanguage::HandleLanguageChanged);
  SwitchConditionValueInList::OnDisable();
}

}  // namespace wx
