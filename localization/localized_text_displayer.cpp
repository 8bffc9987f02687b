/*
 * Holds one localized text and pushes its string to the object's text displayer; the setters and
 * the response to a language change all end in DisplayLocalizedTextByLanguage.
 */
#include "localization/localized_text_displayer.h"

#include <utility>

#include "localization/localization.h"

namespace wx {

void LocalizedTextDisplayer::SetText(LocalizedText value) {
  // Compares with the public field, so a value assigned to it directly beforehand is not shown by
  // this call.
  if (value == text) return;
  text = std::move(value);
  DisplayLocalizedText();
}

void LocalizedTextDisplayer::SetLocalizationTextAsset(wx::LocalizationTextAsset* asset) {
  text.textAsset = asset;
  DisplayLocalizedText();
}

void LocalizedTextDisplayer::DisplayLocalizedText() { DisplayLocalizedTextByLanguage(Localization::CurrentLanguage()); }

void LocalizedTextDisplayer::DisplayLocalizedTextByLanguage(LocalizationLanguageTypes language) {
  if (wx::TextDisplayer* displayer = TextDisplayer()) displayer->SetText(text.ToString(language));
}

void LocalizedTextDisplayer::DisplayLocalizedTextOfKey(std::string key) {
  text.defaultText = std::move(key);
  DisplayLocalizedText();
}

}  // namespace wx
