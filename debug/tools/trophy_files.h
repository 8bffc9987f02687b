#pragma once
// The medals' texts carried into the achievement descriptions of the stores and consoles: the
// trophy exporter rewrites the PlayStation trophy language files, one per language, with the
// trophy set's and every trophy's name and detail in that language; the medal text export
// settings hold the inputs of the other stores' formats.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/resources.h"
#include "engine/text_asset.h"
#include "localization/localization_language_types.h"
#include "localization/localization_text_asset.h"
#include "localization/localized_text.h"
#include "progression/medal.h"

namespace wx {

class PS4TrophyLanguageSmfFileExporter : public engine::Asset {
 public:
  struct TrophySfmFileByLanguage {
    LocalizationLanguageTypes language{};
    engine::Ref<engine::TextAsset> sfmFile;
  };
  explicit PS4TrophyLanguageSmfFileExporter(std::string name = {}) : Asset(std::move(name)) {}

  engine::Ref<LocalizationTextAsset> setName, setDetail;
  // A trophy's id is its place in the list.
  std::vector<engine::Ref<Medal>> medals;
  std::vector<TrophySfmFileByLanguage> trophySfmFileByLanguages;

  // The updated text of every language's file, in list order (a missing file gives an empty text).
  std::vector<std::string> UpdateTrophyFromLocalizationTextsAsset() const;
  // The text with the content of the first element nodeName after findAfterThisText replaced
  // by newNodeText, its &, < and > written as entities; unchanged when any part is missing.
  static std::string SetXmlNodeText(std::string_view text, std::string_view findAfterThisText,
                                    std::string_view nodeName, std::string_view newNodeText);
  // "&", "<" and ">" as entities.
  static std::string EscapeXml(std::string_view text);
};

class MedalsLocalizationExporter : public engine::Asset {
 public:
  struct GameCoreSettings {
    struct LocalizedString {
      std::string id;
      LocalizedText localizedText;
    };
    engine::Ref<engine::TextAsset> localizationFile;
    bool useAlternateTitle = false;
    bool preferShortDetail = true;
    std::string unlockedDescriptionFormat = "{0}";
    std::vector<LocalizedString> extraLocalizedStrings;
    std::vector<std::string> packageLocalizationPaths;
    LocalizedText packageTitle, packageDescription;
  };
  struct Ps4Settings {
    LocalizedText trophySetName, trophySetDetail;
    std::vector<engine::Ref<engine::TextAsset>> sfmFiles;
  };
  struct GooglePlaySettings {
    engine::Ref<engine::TextAsset> achievementsMetadataCsv, achievementsLocalizationsCsv, achievementsIconsMappingsCsv,
        gameIdsCsv;
  };
  explicit MedalsLocalizationExporter(std::string name = {}) : Asset(std::move(name)) {}

  std::vector<engine::Ref<Medal>> medals;
  engine::Ref<engine::TextAsset> steamLocalizationFile;
  bool steamUseAlternateTitle = false;
  GameCoreSettings gameCoreSettings;
  Ps4Settings ps4Settings;
  GooglePlaySettings googlePlaySettings;
};

}  // namespace wx
