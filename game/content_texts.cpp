/*
 * Makes one text asset holding a text's three wordings and returns a text bound to it.
 */
#include "game/content_texts.h"

#include "localization/localization_text_asset.h"
#include "localization/traditional_chinese.h"

namespace wx {

LocalizedText MakeText(engine::Resources& resources, const std::string& assetName, const std::string& chinese,
                       const std::string& english) {
  auto* asset = resources.CreateAt<LocalizationTextAsset>(std::string(kTextsFolder) + "/" + assetName, assetName);
  asset->SetLocalizedTextByLanguage(LocalizationLanguageTypes::Chinese, chinese);
  // The traditional form is derived from the simplified one, so callers supply two wordings for
  // three languages.
  asset->SetLocalizedTextByLanguage(LocalizationLanguageTypes::ChsTraditional, TraditionalChinese(chinese));
  asset->SetLocalizedTextByLanguage(LocalizationLanguageTypes::English, english);
  LocalizedText text(asset);
  text.defaultText = chinese;
  return text;
}

}  // namespace wx
