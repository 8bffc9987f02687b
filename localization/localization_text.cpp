/*
 * Looks up, stores and joins translations held as a plain list of language records. The functions
 * in translations do the work on any such list, and LocalizationText applies them to its own
 * records. Text is stored unshaped and goes through the Arabic fixer each time it is read with
 * Text.
 */
#include "localization/localization_text.h"

#include "localization/arabic_text_fixer.h"
#include "localization/localization.h"

namespace wx {

namespace translations {

// With duplicate records of a language the first one wins. The pointer leads into the vector, so
// adding a record may invalidate it.
const Record* FindExact(const std::vector<Record>& records, LocalizationLanguageTypes language) {
  for (const Record& record : records)
    if (record.language == language) return &record;
  return nullptr;
}

// Changes the same record that FindExact returns, so a later duplicate keeps its old text and
// stays hidden behind the first.
void SetExact(std::vector<Record>& records, LocalizationLanguageTypes language, std::string text) {
  for (Record& record : records) {
    if (record.language == language) {
      record.SetText(std::move(text));
      return;
    }
  }
  records.emplace_back(language, std::move(text));
}

std::string JoinAll(const std::vector<Record>& records) {
  std::string all;
  for (const Record& record : records) all += record.Text();
  return all;
}

}  // namespace translations

std::string LocalizationText::TextByLanguage::Text() const {
  // Shaping happens on reading only. Code that copies a translation should take RawText, because
  // storing this result would send already shaped text through the fixer again.
  if (language == LocalizationLanguageTypes::Arabic) return ArabicTextFixer::Fix(text, true);
  return text;
}

const LocalizationText::TextByLanguage* LocalizationText::FindTextByLanguage(LocalizationLanguageTypes language) const {
  return translations::FindExact(textsByLanguages, language);
}

std::string LocalizationText::GetLocalizedTextByLanguage(LocalizationLanguageTypes language) const {
  const TextByLanguage* record = FindTextByLanguage(language);
  return record ? record->Text() : std::string();
}

// The current language is read on each call, so a string obtained earlier does not follow a change
// of language.
std::string LocalizationText::ToString() const { return GetLocalizedTextByLanguage(Localization::CurrentLanguage()); }

void LocalizationText::SetLocalizedTextByLanguage(LocalizationLanguageTypes language, std::string text) {
  translations::SetExact(textsByLanguages, language, std::move(text));
}

std::string LocalizationText::GetAllTexts() const { return translations::JoinAll(textsByLanguages); }

std::string ToString(const LocalizationText* text) { return text ? text->ToString() : std::string(); }

}  // namespace wx
