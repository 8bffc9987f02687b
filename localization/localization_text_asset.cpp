/*
 * Gives a text asset's translation with fallbacks on reading, but writes by exact language only.
 * Setting a missing language therefore adds a record and leaves the one that stood in for it
 * untouched.
 */
#include "localization/localization_text_asset.h"

#include "localization/localization.h"

namespace wx {

const LocalizationText::TextByLanguage* LocalizationTextAsset::FindTextByLanguage(
    LocalizationLanguageTypes language) const {
  // With German and English records, a request for French gives English; with German and Italian
  // only, it gives German, the first in the list.
  if (const auto* exact = translations::FindExact(textByLanguages, language)) return exact;
  if (const auto* english = translations::FindExact(textByLanguages, LocalizationLanguageTypes::English))
    return english;
  return textByLanguages.empty() ? nullptr : &textByLanguages.front();
}

std::string LocalizationTextAsset::GetLocalizedTextByLanguage(LocalizationLanguageTypes language) const {
  const auto* record = FindTextByLanguage(language);
  // Shaping follows the language of the record found, not the one asked for: an English record
  // standing in for Arabic is returned as stored.
  return record ? record->Text() : std::string();
}

std::string LocalizationTextAsset::ToString() const {
  return GetLocalizedTextByLanguage(Localization::CurrentLanguage());
}

void LocalizationTextAsset::SetLocalizedTextByLanguage(LocalizationLanguageTypes language, std::string text) {
  translations::SetExact(textByLanguages, language, std::move(text));
}

std::string LocalizationTextAsset::GetAllTexts() const { return translations::JoinAll(textByLanguages); }

std::string ToString(const LocalizationTextAsset* asset) {
  return engine::IsAlive(asset) ? asset->ToString() : std::string();
}

}  // namespace wx
