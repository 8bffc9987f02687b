#pragma once
// One text in several languages, found by exact language: the keyed record, and the translation
// record that text assets hold too.
#include <string>
#include <utility>
#include <vector>

#include "engine/json.h"
#include "localization/localization_language_types.h"

namespace wx {

class LocalizationText {
 public:
  // One translation.
  struct TextByLanguage {
    LocalizationLanguageTypes language = LocalizationLanguageTypes::Chinese;
    std::string text;

    TextByLanguage() = default;
    TextByLanguage(LocalizationLanguageTypes language, std::string text) : language(language), text(std::move(text)) {}

    // The stored text, shaped for display when the language is Arabic.
    std::string Text() const;
    void SetText(std::string value) { text = std::move(value); }
    // The stored text without shaping.
    const std::string& RawText() const { return text; }
    void SetRawText(std::string value) { text = std::move(value); }
  };

  std::string key;
  std::vector<TextByLanguage> textsByLanguages;

  // The first record of exactly that language, or none; there is no fallback.
  const TextByLanguage* FindTextByLanguage(LocalizationLanguageTypes language) const;
  // The record's Text, or the empty text.
  std::string GetLocalizedTextByLanguage(LocalizationLanguageTypes language) const;
  // The text in the current language.
  std::string ToString() const;
  // Stores the text in the record of exactly that language, adding one last when there is none.
  void SetLocalizedTextByLanguage(LocalizationLanguageTypes language, std::string text);
  // Every record's Text in list order, with nothing between them.
  std::string GetAllTexts() const;
};

ENGINE_JSON_FIELDS(LocalizationText::TextByLanguage, language, text);
ENGINE_JSON_FIELDS(LocalizationText, key, textsByLanguages);

// The text in the current language; the empty text for none.
std::string ToString(const LocalizationText* text);

// What the keyed record and text assets do alike with a list of translations.
namespace translations {
using Record = LocalizationText::TextByLanguage;
const Record* FindExact(const std::vector<Record>& records, LocalizationLanguageTypes language);
void SetExact(std::vector<Record>& records, LocalizationLanguageTypes language, std::string text);
std::string JoinAll(const std::vector<Record>& records);
}  // namespace translations

}  // namespace wx
