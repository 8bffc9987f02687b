/*
 * Builds the ordered, duplicate-free list of text assets for a spreadsheet. A setter gathers
 * assets from its sources, strikes out those that exporters of higher priority hold, and passes
 * the rest to SetTexts, which filters and sorts them. The striking out reads the other exporters'
 * lists as they are at that moment, so setters of higher priority have to be run first.
 */
#include "localization/localization_text_assets_exporter.h"

#include <algorithm>

#include "engine/log.h"
#include "localization/i_localized_texts_source.h"
#include "localization/localization_settings.h"

namespace wx {

namespace {

bool StartsWith(const std::string& text, const std::string& part) { return text.starts_with(part); }
bool EndsWith(const std::string& text, const std::string& part) { return text.ends_with(part); }
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

void RemoveAll(TextAssetList& list, const TextAssetList& held) {
  // Compares the references to assets, not their names, so two different assets with the same name
  // do not cancel each other.
  std::erase_if(list, [&](const engine::Ref<LocalizationTextAsset>& asset) {
    return std::find(held.begin(), held.end(), asset) != held.end();
  });
}

}  // namespace

int LocalizationTextAssetsExporter::CustomSorter::GetSortValue(const LocalizationTextAsset* textAsset) const {
  if (!textAsset) return 0;
  const std::string& name = textAsset->name();
  // An empty criterion is skipped because every string starts with, ends with and contains the
  // empty string; without these tests an unset field would claim every asset.
  if (!namePrefix.empty() && StartsWith(name, namePrefix)) return sortValue;
  if (!namePostfix.empty() && EndsWith(name, namePostfix)) return sortValue;
  if ((!nameContains.empty() && Contains(name, nameContains)) ||
      (!commentContains.empty() && Contains(textAsset->comment, commentContains)))
    return sortValue;
  // This lookup uses the asset's fallbacks, so an asset without a record in textLanguage is tested
  // by its English text or, failing that, its first record.
  if (!textContains.empty() && Contains(textAsset->GetLocalizedTextByLanguage(textLanguage), textContains))
    return sortValue;
  return 0;
}

const std::vector<std::string>& LocalizationTextAssetsExporter::defaultPlaceholdersToCheck() {
  static const std::vector<std::string> placeholders = {"{0}",    "{1}",     "{2}", "{3}",  "{4}",     "{5}",
                                                        "{6}",    "{7}",     "{8}", "{9}",  "<color=", "</color>",
                                                        "<size=", "</size>", "<b>", "</b>", "<i>",     "</i>"};
  return placeholders;
}

std::vector<LocalizationLanguageTypes> LocalizationTextAssetsExporter::AvailableLanguages() const {
  // Returned as a copy, so the caller's list stays as it is when the settings change. Without an
  // override, a locked game gives the lock language alone.
  if (!overrideAvailableLanguages.empty()) return overrideAvailableLanguages;
  return LocalizationSettings::Instance()->AvailableLanguageTypes();
}

std::vector<std::string> LocalizationTextAssetsExporter::PlaceholdersToCheck() const {
  std::vector<std::string> placeholders = defaultPlaceholdersToCheck();
  placeholders.insert(placeholders.end(), bonusPlaceholdersToCheck.begin(), bonusPlaceholdersToCheck.end());
  return placeholders;
}

void LocalizationTextAssetsExporter::SetTexts(const std::vector<engine::Ref<LocalizationTextAsset>>& assets) {
  // The argument must not be this exporter's own textAssets, because clearing would empty it
  // before the loop reads it.
  textAssets.clear();
  for (const auto& asset : assets)
    if (asset && std::find(textAssets.begin(), textAssets.end(), asset) == textAssets.end())
      textAssets.push_back(asset);
  SortTextAssets();
}

void LocalizationTextAssetsExporter::SortTextAssets() {
  // Missing assets have to go before the sort, since the comparison reads each asset's name.
  std::erase_if(textAssets, [](const auto& asset) { return !asset; });
  std::stable_sort(textAssets.begin(), textAssets.end(), [this](const auto& a, const auto& b) {
    const int sortA = GetCustomSortValue(a.get());
    const int sortB = GetCustomSortValue(b.get());
    // Lower values come first, so unclaimed assets, at 0, precede a group with value 1, and a
    // negative value puts a group ahead of them. For example, "b" at 0 comes before "a" at 1.
    if (sortA != sortB) return sortA < sortB;
    return a->name() < b->name();
  });
}

int LocalizationTextAssetsExporter::GetCustomSortValue(const LocalizationTextAsset* textAsset) const {
  for (const CustomSorter& sorter : customSorters)
    if (const int value = sorter.GetSortValue(textAsset); value != 0) return value;
  return CustomSorter::DefaultSortValue;
}

void LocalizationTextAssetsExporterBaseSetter::RemoveDuplicatedTextAssetsFromExporter(
    TextAssetList* textAssets, const LocalizationTextAssetsExporter* exporter) {
  if (!textAssets || !exporter) return;
  RemoveAll(*textAssets, exporter->textAssets);
}

void LocalizationTextAssetsExporterBaseSetter::RemoveDuplicatedTextAssetsFromPrevExporters(
    TextAssetList* textAssets, const LocalizationTextAssetsExporter* thisExporter) const {
  if (!textAssets || !thisExporter) return;
  for (const LocalizationTextAssetsExporter* exporter : GetAllExportersByPriority()) {
    // Stops at the exporter itself, so its own present texts are not struck out. With exporters A,
    // B and C, filling B removes only what A holds. An exporter that is not in the list is checked
    // against all of them.
    if (exporter == thisExporter) break;
    RemoveDuplicatedTextAssetsFromExporter(textAssets, exporter);
  }
}

void LocalizationTextAssetsExporterBaseSetter::RemoveDuplicatedTextAssetsFromAllSources(
    TextAssetList* textAssets, const LocalizationTextAssetsExporter* thisExporter) const {
  if (!textAssets || !thisExporter) return;
  for (const auto& setter : highPrioritySetters)
    if (setter)
      for (const LocalizationTextAssetsExporter* exporter : setter->GetAllExportersByPriority())
        RemoveDuplicatedTextAssetsFromExporter(textAssets, exporter);
  for (const auto& exporter : highPriorityExporters) RemoveDuplicatedTextAssetsFromExporter(textAssets, exporter.get());
  RemoveDuplicatedTextAssetsFromPrevExporters(textAssets, thisExporter);
}

std::vector<LocalizationTextAssetsExporter*> LocalizationTextAssetsExporterGenericSetter::GetAllExportersByPriority()
    const {
  // The single entry may be null when no exporter is set; RemoveDuplicatedTextAssetsFromExporter
  // skips such an entry.
  return {exporter.get()};
}

void LocalizationTextAssetsExporterGenericSetter::SetExporters() {
  if (!exporter) return;
  // The sources may add missing or repeated assets to this list, since SetTexts drops both. It
  // replaces the exporter's earlier content, so running this again does not pile up texts.
  TextAssetList list;
  for (const SourceFolderSetting& folder : sourceFolderSettings) AddTextAssetsInPath(&list, folder);
  for (const auto& source : sourceObjects) AddTextAssetFromSourceObject(&list, source.get());
  RemoveDuplicatedTextAssetsFromAllSources(&list, exporter.get());
  exporter->SetTexts(list);
}

void LocalizationTextAssetsExporterGenericSetter::AddTextAssetsInPath(TextAssetList*,
                                                                      const SourceFolderSetting&) const {}

void LocalizationTextAssetsExporterGenericSetter::AddTextAssetFromSourceObject(TextAssetList* textAssets,
                                                                               engine::Object* sourceObject) const {
  if (!textAssets || !sourceObject) return;
  // An object that is both a source and a text asset is handled as a source, so only the texts it
  // lists are added.
  if (auto* source = dynamic_cast<ILocalizedTextsSource*>(sourceObject)) {
    for (LocalizedText* text : source->GetAllLocalizedTexts()) {
      if (!text) continue;
      for (const auto& asset : text->GetAllTextAssets()) textAssets->push_back(asset);
      // A default text is a string outside the text assets, so it does not enter the list; the
      // warning names the object and the wording so that an author can find it.
      if (!text->defaultText.empty())
        engine::Log::WarningFormat(sourceObject,
                                   "{0} has {1} using default text: {2}. Please check and confirm this is intended.",
                                   sourceObject, "LocalizedText", text->defaultText);
    }
  } else if (auto* asset = dynamic_cast<LocalizationTextAsset*>(sourceObject)) {
    textAssets->emplace_back(asset);
  }
}

}  // namespace wx
