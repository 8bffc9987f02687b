#pragma once
// What goes into one spreadsheet of texts exchanged with translators: which text assets, in which
// order (sort groups claim texts by name, comment or wording), for which languages, and which
// placeholders a translation must keep. Setters fill exporters from the game's content so that a
// text goes to one spreadsheet only. None of this changes what the player sees.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/resources.h"
#include "localization/localization_language_types.h"
#include "localization/localization_text_asset.h"

namespace wx {

class LocalizationTextAssetsExporter : public engine::Asset {
 public:
  using Asset::Asset;

  // Groups texts together in the export order.
  struct CustomSorter {
    static constexpr int DefaultSortValue = 0;

    int sortValue = 1;
    std::string namePrefix;
    std::string namePostfix;
    std::string nameContains;
    std::string commentContains;
    std::string textContains;
    LocalizationLanguageTypes textLanguage = LocalizationLanguageTypes::Chinese;

    // sortValue when a test claims the asset (name prefix, postfix, part of the name or the
    // comment, part of the text in textLanguage, in that order); 0 otherwise or for none.
    int GetSortValue(const LocalizationTextAsset* textAsset) const;
  };

  // The numbered placeholders and the text renderer's rich-text tags.
  static const std::vector<std::string>& defaultPlaceholdersToCheck();

  std::vector<engine::Ref<LocalizationTextAsset>> textAssets;
  std::vector<CustomSorter> customSorters;
  // The spreadsheet's file, when it has one.
  std::string excelTextAsset;
  std::vector<LocalizationLanguageTypes> overrideAvailableLanguages;
  std::vector<std::string> bonusPlaceholdersToCheck;

  // The override when it has entries, else the offered languages.
  std::vector<LocalizationLanguageTypes> AvailableLanguages() const;
  std::vector<std::string> PlaceholdersToCheck() const;

  // Every given asset once, in the order of first appearance, missing ones left out, then sorted.
  void SetTexts(const std::vector<engine::Ref<LocalizationTextAsset>>& assets);
  // Leaves out missing assets and sorts by sort value, then by name.
  void SortTextAssets();
  // The first non-zero sort value of the sorters; 0 when none claims the asset.
  int GetCustomSortValue(const LocalizationTextAsset* textAsset) const;
};

using TextAssetList = std::vector<engine::Ref<LocalizationTextAsset>>;

class LocalizationTextAssetsExporterBaseSetter : public engine::Asset {
 public:
  using Asset::Asset;

  std::vector<engine::Ref<LocalizationTextAssetsExporterBaseSetter>> highPrioritySetters;
  std::vector<engine::Ref<LocalizationTextAssetsExporter>> highPriorityExporters;

  // The exporters this setter fills, highest priority first.
  virtual std::vector<LocalizationTextAssetsExporter*> GetAllExportersByPriority() const = 0;

  // Takes out of the list every asset the exporter holds.
  static void RemoveDuplicatedTextAssetsFromExporter(TextAssetList* textAssets,
                                                     const LocalizationTextAssetsExporter* exporter);
  // ... of the exporters before this one in this setter's priority.
  void RemoveDuplicatedTextAssetsFromPrevExporters(TextAssetList* textAssets,
                                                   const LocalizationTextAssetsExporter* thisExporter) const;
  // ... of the high-priority setters' and exporters', then of the earlier exporters.
  void RemoveDuplicatedTextAssetsFromAllSources(TextAssetList* textAssets,
                                                const LocalizationTextAssetsExporter* thisExporter) const;
};

class LocalizationTextAssetsExporterGenericSetter : public LocalizationTextAssetsExporterBaseSetter {
 public:
  using LocalizationTextAssetsExporterBaseSetter::LocalizationTextAssetsExporterBaseSetter;

  struct SourceFolderSetting {
    std::string folderPath;
    bool includeSubFolders = false;
    std::string objectNameContains;
  };

  std::vector<SourceFolderSetting> sourceFolderSettings;
  // Content that lists its texts, or text assets themselves; anything else is ignored.
  std::vector<engine::Ref<engine::Object>> sourceObjects;
  engine::Ref<LocalizationTextAssetsExporter> exporter;
  bool logInfo = false;

  std::vector<LocalizationTextAssetsExporter*> GetAllExportersByPriority() const override;
  // Fills the exporter from the sources, leaving out what other exporters already hold.
  void SetExporters();
  // Searching the project's folders is done while authoring; in the running game it adds nothing.
  void AddTextAssetsInPath(TextAssetList* textAssets, const SourceFolderSetting& folderSetting) const;
  void AddTextAssetFromSourceObject(TextAssetList* textAssets, engine::Object* sourceObject) const;
};

}  // namespace wx
