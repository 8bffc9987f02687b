/*
 * Turns a text asset or a default text into the string to show. ToString picks the template
 * through FindTextByLanguage, and FormatWithMyParams fills it with the parameter assets' texts in
 * the same language. A formatting failure is logged and the unfilled text is used, so callers get
 * a string in either case.
 */
#include "localization/localized_text.h"

#include "engine/format.h"
#include "engine/log.h"
#include "localization/localization.h"

namespace wx {

bool LocalizedText::IsValid() const { return textAsset || !defaultText.empty(); }

bool LocalizedText::IsNotNullAndValid(const LocalizedText* localizedText) {
  return localizedText && localizedText->IsValid();
}

std::string LocalizedText::ToString() const { return ToString(Localization::CurrentLanguage()); }

std::string LocalizedText::ToString(LocalizationLanguageTypes language) const {
  const LocalizationText::TextByLanguage* record = FindTextByLanguage(language);
  std::string text = record ? record->Text() : defaultText;
  // Without parameters the formatter is not run at all, so braces in the text stay exactly as
  // written.
  if (formatParamTextAssets.empty()) return text;
  std::string firstPass = FormatWithMyParams(text, language);
  std::string placeholder;
  for (std::size_t i = 0; i < formatParamTextAssets.size(); ++i) {
    // Appended piece by piece: "{" + text trips a false overlap warning of optimized builds.
    placeholder = '{';
    placeholder += std::to_string(i);
    placeholder += '}';
    // With the template "{0}" and the parameter texts "{1}" and "gold", the first pass gives "{1}"
    // and this second one gives "gold".
    if (firstPass.find(placeholder) != std::string::npos) return FormatWithMyParams(firstPass, language);
  }
  return firstPass;
}

const LocalizationText::TextByLanguage* LocalizedText::FindTextByLanguage(LocalizationLanguageTypes language) const {
  return textAsset ? textAsset->FindTextByLanguage(language) : nullptr;
}

std::string LocalizedText::FormatWithMyParams(std::string_view format, LocalizationLanguageTypes language) const {
  std::vector<std::string> texts;
  texts.reserve(formatParamTextAssets.size());
  for (const auto& param : formatParamTextAssets)
    texts.push_back(param ? param->GetLocalizedTextByLanguage(language) : std::string());
  const std::vector<engine::FormatArg> args(texts.begin(), texts.end());
  engine::Result<std::string> formatted = engine::TryFormat(format, args);
  if (!formatted) {
    engine::Log::Warning(formatted.error(), textAsset.get());
    return std::string(format);
  }
  return std::move(formatted).value();
}

std::vector<engine::Ref<LocalizationTextAsset>> LocalizedText::GetAllTextAssets() const {
  std::vector<engine::Ref<LocalizationTextAsset>> all;
  all.reserve(formatParamTextAssets.size() + 1);
  if (textAsset) all.push_back(textAsset);
  all.insert(all.end(), formatParamTextAssets.begin(), formatParamTextAssets.end());
  return all;
}

void LocalizedText::ChangeTextAssetName(std::string_view) {}

std::string ToString(const LocalizedText* localizedText) {
  return localizedText ? localizedText->ToString() : std::string();
}

}  // namespace wx
