#include "localization/localized_text_displayer.h"

#include <utility>

#include "localization/localization.h"

namespace wx {

void LocalizedTextDisplayer::SetText(LocalizedText value) {
  text = std::move(value);
  DisplayLocalizedText();
}

void LocalizedTextDisplayer::DisplayLocalizedText() { DisplayLocalizedTextByLanguage(Localization::CurrentLanguage()); }

void LocalizedTextDisplayer::DisplayLocalizedTextByLanguage(LocalizationLanguageTypes language) {
  if (wx::TextDisplayer* displayer = TextDisplayer()) displayer->SetText(text.ToString(language));
}

}  // namespace wx
