#pragma once
// Shows a localized text in the current language on the text displayer of its object (a generic
// one is added when the object has none), and shows it anew at every change of the language.
#include "framework/finders/component_getter.h"
#include "localization/language_change_aware_behavior.h"
#include "localization/localized_text.h"
#include "ui/displayers/text_displayer.h"

namespace wx {

class LocalizedTextDisplayer : public LanguageChangeAwareBehavior {
 public:
  LocalizedText text;

  wx::TextDisplayer* TextDisplayer() { return textDisplayerGetter_.GetComponent<GenericTextDisplayer>(gameObject()); }
  const LocalizedText& Text() const { return text; }
  // Stores the text and shows it at once, also while the component is disabled.
  void SetText(LocalizedText value);

  void DisplayLocalizedText();
  void DisplayLocalizedTextByLanguage(LocalizationLanguageTypes language);

 protected:
  void ResponseToLanguage(LocalizationLanguageTypes) override { DisplayLocalizedText(); }

 private:
  RequiredComponentGetter<wx::TextDisplayer> textDisplayerGetter_;
};

}  // namespace wx
