/*
 * Ties a component's enabled time to the language change event: enabling applies the language and
 * subscribes, disabling unsubscribes.
 */
#include "localization/language_change_aware_behavior.h"

#include "localization/localization.h"

namespace wx {

void LanguageChangeAwareBehavior::HandleEnabled() {
  // Done before subscribing, because reading the current language may itself raise
  // LanguageChanged, which would apply the language here a second time.
  ResponseToLanguage(Localization::CurrentLanguage());
  Localization::LanguageChanged().Add(this, &LanguageChangeAwareBehavior::HandleLanguageChanged);
}

void LanguageChangeAwareBehavior::HandleDisabled() {
  Localization::LanguageChanged().Remove(this, &LanguageChangeAwareBehavior::HandleLanguageChanged);
}

void LanguageChangeAwareBehavior::HandleLanguageChanged(LocalizationLanguageTypes newLanguage,
                                                        LocalizationLanguageTypes) {
  ResponseToLanguage(newLanguage);
}

}  // namespace wx
