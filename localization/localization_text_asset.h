#pragma once
// A settings asset holding one text of the game in every language it is translated into, with
// notes for the translators. An asset is known by its asset name.
#include <string>
#include <vector>

#include "engine/resources.h"
#include "localization/localization_text.h"

namespace wx {

class LocalizationTextAsset : public engine::Asset {
 public:
  using Asset::Asset;

  std::vector<LocalizationText::TextByLanguage> textByLanguages;
  // Notes for authors and translators; the game itself never shows them.
  std::string comment;
  // A reference text that makes the translation accurate (for a template, a sample of what its
  // placeholders stand for).
  std::string translateRef;
  std::string translatorComment;
  // The text as it is really used, above all for templates with placeholders such as {0}{1}.
  std::string translatorExample;

  // The record of that language, else the first English record, else the first record; none
  // only for an asset without records.
  const LocalizationText::TextByLanguage* FindTextByLanguage(LocalizationLanguageTypes language) const;
  // The found record's Text, or the empty text.
  std::string GetLocalizedTextByLanguage(LocalizationLanguageTypes language) const;
  // The text in the current language. It stands in for the object's own text form on purpose:
  // what an asset converts to is its text (logs that name the asset through a pointer or as a
  // context still show "Name (LocalizationTextAsset)").
  std::string ToString() const;
  // Stores the text in the first record of exactly that language, adding one last when there is
  // none.
  void SetLocalizedTextByLanguage(LocalizationLanguageTypes language, std::string text);
  // Every record's Text in list order, with nothing between them.
  std::string GetAllTexts() const;
};

// The asset's text in the current language; the empty text for none.
std::string ToString(const LocalizationTextAsset* asset);

}  // namespace wx
