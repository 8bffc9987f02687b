/*
 * Makes its target language current on request or, if set so, on waking. Waking can also lock the
 * fonts of the texts below it to that language, so that they don't follow the current one.
 */
#include "localization/localization_language_setter.h"

#include "engine/game_object.h"
#include "localization/change_font_by_language.h"
#include "localization/localization.h"

namespace wx {

LocalizationLanguageSetter::LocalizationLanguageSetter() {
  // Bindings refer to these strings, as the language menu does with "SetLanguage".
  RegisterMessage("SetLanguage", &LocalizationLanguageSetter::SetLanguage);
  RegisterMessage("SwitchLanguage", &LocalizationLanguageSetter::SwitchLanguage);
}

void LocalizationLanguageSetter::SetLanguage() { Localization::SetCurrentLanguage(targetLanguage); }

void LocalizationLanguageSetter::Awake() {
  if (setOnCreate) SetLanguage();
  if (lockChangeFontByLanguage)
    for (ChangeFontByLanguage* changer : gameObject()->GetComponentsInChildren<ChangeFontByLanguage>(true))
      changer->LockLanguage(targetLanguage);
}

}  // namespace wx
