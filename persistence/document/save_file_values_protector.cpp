/*
 * Carries chosen values across the replacement of a save file's document. SaveProtectedValues
 * copies them into a separate SaveData, and RestoreProtectedValues writes that copy into whichever
 * document is current by then, so the two must run in that order around the replacement. The
 * language option travels beside the document, through functions installed per world.
 */
#include "persistence/document/save_file_values_protector.h"

#include <optional>
#include <utility>

#include "engine/log.h"
#include "engine/world.h"
#include "persistence/document/save_file.h"
#include "persistence/values/savable_int_asset.h"

namespace wx {

namespace {
engine::PerWorld<SaveFileValuesProtector::LanguageOptionAccess> gLanguageOption;
}  // namespace

void SaveFileValuesProtector::SetLanguageOptionAccess(LanguageOptionAccess access) {
  *gLanguageOption = std::move(access);
}

std::shared_ptr<SaveData> SaveFileValuesProtector::CurrentData() const {
  // A protector without an owner works on the shared save file instead.
  SaveFile* saveFile = owner_ ? owner_ : SaveFile::Instance();
  return saveFile->Data();
}

std::string SaveFileValuesProtector::SavedLanguageName() const {
  const LanguageOptionAccess& language = *gLanguageOption;
  return language.languageName ? language.languageName(savedLanguageOption) : std::to_string(savedLanguageOption);
}

void SaveFileValuesProtector::SaveProtectedValues() {
  // A fresh document on each call, so that values kept by an earlier save cannot come back with a
  // later restore.
  protectedSaveData = std::make_shared<SaveData>();
  SaveData& kept = *protectedSaveData;
  for (const auto& asset : savableIntAssets)
    if (asset) kept.SetInt(asset->name(), asset->Value());

  const std::shared_ptr<SaveData> current = CurrentData();
  // Numbers are copied without asking whether the key exists, so the restore writes each listed
  // key.
  for (const auto& key : intKeys) kept.SetInt(key, current->GetInt(key));
  for (const auto& key : floatKeys) kept.SetFloat(key, current->GetFloat(key));
  // A text that is absent stays absent; one that holds no text keeps holding none.
  for (const auto& key : stringKeys)
    if (current->HasString(key)) kept.SetString(key, current->GetString(key));
  // A JSON value may be held as an object or as text. The object is preferred; an entry whose
  // object is empty falls through to its text.
  for (const auto& key : jsonKeys) {
    if (const SaveDataJsonObject* object = current->JsonObjects().Find(key); object && object->HasObject()) {
      kept.SetJsonObject(key, *object);
    } else if (const std::string* text = current->JsonStrings().Find(key)) {
      kept.JsonStrings().Set(key, *text);
    }
  }
  if (logInfo) engine::Log::InfoFormat("{0}: {1} = {2}", "SaveProtectedValues", "protectedSaveData", kept.ToString());

  const LanguageOptionAccess& language = *gLanguageOption;
  if (protectLocalizationLanguageOption && language.hasSavedLanguageOption && language.currentLanguage) {
    // Asked again on each save, because the restore goes by this flag: after a false answer an
    // older savedLanguageOption is not applied.
    hasSavedLanguageOption = language.hasSavedLanguageOption();
    if (hasSavedLanguageOption) {
      savedLanguageOption = language.currentLanguage();
      if (logInfo)
        engine::Log::InfoFormat("{0}: Localization language = {1}", "SaveProtectedValues", SavedLanguageName());
    }
  }
}

void SaveFileValuesProtector::RestoreProtectedValues() {
  // Only the assets and keys depend on the kept copy. The language option below has its own flag
  // and is handled either way.
  if (!protectedSaveData) {
    engine::Log::Warning("protectedSaveData is null! Cannot restore protected values by keys.");
  } else {
    SaveData& kept = *protectedSaveData;
    for (const auto& asset : savableIntAssets)
      if (asset) asset->SetValue(kept.GetInt(asset->name()));
    // Taken anew: after a clear with an active slot this is a new, empty slot document.
    const std::shared_ptr<SaveData> current = CurrentData();
    for (const auto& key : intKeys) current->SetInt(key, kept.GetInt(key));
    for (const auto& key : floatKeys) current->SetFloat(key, kept.GetFloat(key));
    for (const auto& key : stringKeys)
      if (kept.HasString(key)) current->SetString(key, kept.GetString(key));
    // The same preference as when saving: the text is written only for a key that has no kept
    // object.
    for (const auto& key : jsonKeys) {
      if (const SaveDataJsonObject* object = kept.JsonObjects().Find(key)) {
        current->SetJsonObject(key, *object);
      } else if (const std::string* text = kept.JsonStrings().Find(key)) {
        current->JsonStrings().Set(key, *text);
      }
    }
    if (logInfo)
      engine::Log::InfoFormat("{0} after restoring values by keys: {1}", "activeSaveFileData", current->ToString());
  }

  const LanguageOptionAccess& language = *gLanguageOption;
  if (protectLocalizationLanguageOption && hasSavedLanguageOption && language.setCurrentLanguage) {
    if (logInfo) engine::Log::InfoFormat("Localization language restored to {0}", SavedLanguageName());
    language.setCurrentLanguage(savedLanguageOption);
  }
}

}  // namespace wx
