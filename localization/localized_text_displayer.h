#pragma once
// Shows a localized text in the current language on the text displayer of its object (a generic
// one is added when the object has none), and shows it anew at every change of the language.
#include <string>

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
  // Another text is stored and shown at once, also while the component is disabled; the text
  // already held changes nothing.
  void SetText(LocalizedText value);
  // The held text's asset.
  wx::LocalizationTextAsset* LocalizationTextAsset() const { return text.textAsset.get(); }
  // Sets the held text's asset and shows it at once.
  void SetLocalizationTextAsset(wx::LocalizationTextAsset* asset);

  void DisplayLocalizedText();
  void DisplayLocalizedTextByLanguage(LocalizationLanguageTypes language);
  // The key becomes the held text's default text, shown when the text has no asset.
  void DisplayLocalizedTextOfKey(std::string key);

 protected:
  void ResponseToLanguage(LocalizationLanguageTypes) override { DisplayLocalizedText(); }

 private:
  RequiredComponentGetter<wx::TextDisplayer> textDisplayerGetter_;
};

}  // namespace wx
