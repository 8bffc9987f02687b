/*
 * Answers lookups by asset name with a linear search over the assets loaded for the current world.
 * Both lookups share Find and differ only in which language they ask the found asset for; a name
 * that isn't found gives the text "NULL", not an empty string.
 */
#include "localization/global_localized_text.h"

#include "engine/log.h"
#include "engine/world.h"
#include "framework/finders/object_resources_loader.h"
#include "localization/localization_text_asset.h"

namespace wx {

namespace {

struct GlobalTexts {
  ObjectsResourcesLoader<LocalizationTextAsset> globalLocalizationTextAssets{
      std::string(GlobalLocalizedText::ResourcesPath)};
  bool loaded = false;
};
engine::PerWorld<GlobalTexts> gTexts;

// The folder is read once, at the first lookup of the run.
const LocalizationTextAsset* Find(std::string_view key) {
  GlobalTexts& texts = *gTexts;
  const auto& assets = texts.globalLocalizationTextAssets.Objects();
  // The flag keeps the warning about an empty folder to the first lookup in a world; later ones
  // find nothing silently.
  if (!texts.loaded) {
    texts.loaded = true;
    if (assets.empty())
      engine::Log::Warning(
          "Cannot load any LocalizationTextAsset from Resource path: Global Localization. Put at least 1 "
          "LocalizationTextsAsset there to enable the GlobalLocalizedText function.");
  }
  // Names may repeat: the first match in the loader's order wins, and absent entries are skipped.
  for (const auto& asset : assets)
    if (asset && asset->name() == key) return asset.get();
  return nullptr;
}

}  // namespace

std::string GlobalLocalizedText::GetByKey(std::string_view key) {
  const LocalizationTextAsset* asset = Find(key);
  return asset ? asset->ToString() : std::string(EmptyText);
}

std::string GlobalLocalizedText::GetByKeyInLanguage(std::string_view key, LocalizationLanguageTypes language) {
  const LocalizationTextAsset* asset = Find(key);
  return asset ? asset->GetLocalizedTextByLanguage(language) : std::string(EmptyText);
}

}  // namespace wx
