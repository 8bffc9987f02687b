#pragma once
// The base of components that follow the current language: each applies the language when it is
// enabled and again at every change while it stays enabled.
#include "engine/component.h"
#include "localization/localization_language_types.h"

namespace wx {

class LanguageChangeAwareBehavior : public engine::Behaviour {
 public:
  void OnEnable() override { HandleEnabled(); }
  void OnDisable() override { HandleDisabled(); }

 protected:
  // Applies the current language, then follows the changes. Subclasses that add their own step
  // call this one first.
  virtual void HandleEnabled();
  virtual void HandleDisabled();
  virtual void ResponseToLanguage(LocalizationLanguageTypes language) = 0;

 private:
  void HandleLanguageChanged(LocalizationLanguageTypes newLanguage, LocalizationLanguageTypes oldLanguage);
};

}  // namespace wx
