#pragma once
// The values of a save file that clearing and reverting must not harm: chosen integer assets,
// chosen keys of the current document, and the player's language option. The save file keeps
// them just before it replaces its document and writes them back just after.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "persistence/document/save_data.h"

namespace wx {

class SaveFile;
class SavableIntAsset;

class SaveFileValuesProtector {
 public:
  // What the protector needs of the current language. The localization subsystem installs it
  // for the world; without it no language option is carried across.
  struct LanguageOptionAccess {
    std::function<bool()> hasSavedLanguageOption;
    std::function<int()> currentLanguage;
    std::function<void(int)> setCurrentLanguage;
    // The language's name for the log ("German").
    std::function<std::string(int)> languageName;
  };
  static void SetLanguageOptionAccess(LanguageOptionAccess access);

  // Set in the asset.
  std::vector<engine::Ref<SavableIntAsset>> savableIntAssets;
  std::vector<std::string> intKeys;
  std::vector<std::string> floatKeys;
  std::vector<std::string> stringKeys;
  std::vector<std::string> jsonKeys;
  bool protectLocalizationLanguageOption = true;
  bool logInfo = false;

  // Run-time: the kept values, keyed by asset name or key.
  std::shared_ptr<SaveData> protectedSaveData;
  bool hasSavedLanguageOption = false;
  int savedLanguageOption = -1;  // a language value; -1 is English

  void SaveProtectedValues();
  void RestoreProtectedValues();

 private:
  friend class SaveFile;
  // The document the values are kept from and put back into: the owner's current one.
  std::shared_ptr<SaveData> CurrentData() const;
  // The saved language as the log shows it: its name, or its value without the localization.
  std::string SavedLanguageName() const;

  SaveFile* owner_ = nullptr;  // the save file this protector is part of
};

}  // namespace wx
