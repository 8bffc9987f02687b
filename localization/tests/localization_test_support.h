#pragma once
// What the localization tests share: a fresh world with a save file, the settings asset offering
// chosen languages, the device's language, and a record of the language changes.
#include <optional>
#include <utility>
#include <vector>

#include "engine/platform.h"
#include "engine/testing/fixture.h"
#include "localization/localization.h"
#include "localization/localization_settings.h"
#include "persistence/document/save_file.h"

namespace wx::testing {

class LocalizationTest : public engine::testing::EngineTest {
 protected:
  using Language = LocalizationLanguageTypes;
  using Change = std::pair<Language, Language>;  // (new, old)

  LocalizationTest() {
    saveFile_ = world().resources().CreateAt<SaveFile>("Save/save", "save");
    Localization::LanguageChanged().Add([this](Language now, Language before) { changes.emplace_back(now, before); });
  }

  // The settings asset at its resource path, offering these languages.
  LocalizationSettings* Offer(std::vector<Language> languages) {
    auto* settings =
        world().resources().CreateAt<LocalizationSettings>(std::string(LocalizationSettings::ResourcesPath));
    settings->availableLanguageTypes = std::move(languages);
    return settings;
  }
  void Device(engine::SystemLanguage language) { world().platform().systemLanguage = language; }

  // The language option as the save document holds it.
  std::optional<int> StoredOption() {
    auto data = saveFile_->Data();
    if (!data->HasInt(Localization::LanguageOptionKey)) return std::nullopt;
    return data->GetInt(Localization::LanguageOptionKey);
  }
  void StoreOption(int option) { saveFile_->Data()->SetInt(Localization::LanguageOptionKey, option); }
  SaveFile* saveFile() { return saveFile_; }

  std::vector<Change> changes;

 private:
  SaveFile* saveFile_ = nullptr;
};

}  // namespace wx::testing
