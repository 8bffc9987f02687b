#pragma once
// Sits on a language button: pressing it makes its language the current one. It can lock the
// button's font changers to its language, so that the button's name is drawn in its own script.
#include "engine/component.h"
#include "localization/localization_language_types.h"

namespace wx {

class LocalizationLanguageSetter : public engine::Behaviour {
 public:
  // Set the language as soon as the component is created.
  bool setOnCreate = true;
  LocalizationLanguageTypes targetLanguage = LocalizationLanguageTypes::Chinese;
  // Lock every font changer on the object and below it (inactive ones too) to targetLanguage.
  bool lockChangeFontByLanguage = false;

  LocalizationLanguageSetter();

  // A language that is not offered is refused with the localization's warning.
  void SetLanguage();
  // The older name of SetLanguage, which scenes may still bind.
  void SwitchLanguage() { SetLanguage(); }

  void Awake() override;
};

}  // namespace wx
