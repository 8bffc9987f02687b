#pragma once
// The languages the build offers (the first is the default), the optional lock to one language,
// and where the player's language option is saved. One asset, at "localization_settings".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources.h"
#include "framework/random/save_location.h"
#include "localization/localization_language_types.h"

namespace wx {

class LocalizationSettings : public engine::Asset {
 public:
  static constexpr std::string_view ResourcesPath = "localization_settings";

  explicit LocalizationSettings(std::string name = std::string(ResourcesPath));

  // While set, the only available language is lockLanguageType.
  bool languageLocked = false;
  LocalizationLanguageTypes lockLanguageType = LocalizationLanguageTypes::English;
  // In menu order; the first is the default language.
  std::vector<LocalizationLanguageTypes> availableLanguageTypes;
  // The save document by default: on a console each user of the machine keeps their own language.
  SaveLocation saveMethod = SaveLocation::SaveData;
  // Enables the informational log lines of the current language.
  bool logInfo = false;

  // The asset at ResourcesPath; when there is none, a default one made in memory (offering
  // English only), with a warning, which then stays in use.
  static LocalizationSettings* Instance();

  // [lockLanguageType] while locked; else the configured list, which, when empty, is replaced for
  // the rest of the run by [English] with a warning.
  const std::vector<LocalizationLanguageTypes>& AvailableLanguageTypes();
  // The available languages' names joined with ", ".
  std::string AvailableLanguageNames();
  // The first available language (the lock language while locked).
  LocalizationLanguageTypes DefaultLanguage();
  // [lockLanguageType], made on first need and dropped whenever the lock changes.
  const std::vector<LocalizationLanguageTypes>& LockedLanguageTypes();

  // Set the current language to the configured language after or before the current one.
  void ChangeCurrentLanguageToNextAvailable();
  void ChangeCurrentLanguageToPrevAvailable();
  // The configured language `indexOffset` places after the current one, wrapping around (the
  // configured list also while locked; a language that is not configured counts as the first).
  LocalizationLanguageTypes GetAvailableLanguageByOffsetToCurrent(int indexOffset);

  // Switching the lock on makes the lock language current (and the player's option).
  void SetLanguageLocked(bool value);
  // A new lock language; while locked it becomes current.
  void SetLockLanguage(LocalizationLanguageTypes language);
  void SetLockLanguageById(int idValue);
  void SetLockLanguageToChinese();

 private:
  std::optional<std::vector<LocalizationLanguageTypes>> lockedLanguageTypes_;
};

}  // namespace wx
