#include "localization/localization_language_setter.h"

#include "localization/localization.h"

namespace wx {

LocalizationLanguageSetter::LocalizationLanguageSetter() {
  RegisterMessage("SetLanguage", &LocalizationLanguageSetter::SetLanguage);
  RegisterMessage("SwitchLanguage", &LocalizationLanguageSetter::SwitchLanguage);
}

void LocalizationLanguageSetter::SetLanguage() { Localization::SetCurrentLanguage(targetLanguage); }

void LocalizationLanguageSetter::Awake() {
  if (setOnCreate) SetLanguage();
}

}  // namespace wx
