#include "persistence/document/preferences_save_engine.h"

#include <utility>

#include "engine/format.h"
#include "engine/world.h"
#include "persistence/document/save_file.h"

namespace wx {

namespace {
engine::Preferences& Store() { return engine::World::Current().prefs(); }
}  // namespace

engine::Status PreferencesSaveEngine::PreferencesSave(std::string_view key, std::string text) {
  Store().SetString(key, std::move(text));
  return Store().Save();
}

std::optional<std::string> PreferencesSaveEngine::PreferencesLoad(std::string_view key) {
  if (!Store().HasKey(key)) return std::nullopt;
  return Store().GetString(key);
}

void PreferencesSaveEngine::Save(SaveFile* saveFile, std::string_view saveDataString) {
  OnSaveStarted();
  SaveFileOperationResult result(saveFile, false, "");
  if (saveFile) {
    // A store that cannot be written to disk has not kept the text, whatever memory holds.
    if (auto saved = PreferencesSave(saveFile->name(), std::string(saveDataString)); !saved)
      result.FailWithMessage(saved.error());
    else
      result.Succeed();
  }
  OnSaveCompleted(result);
}

void PreferencesSaveEngine::Load(SaveFile* saveFile) {
  SaveFileOperationResult result(saveFile, false, "");
  std::optional<std::string> text;
  if (saveFile) text = PreferencesLoad(saveFile->name());
  if (text)
    result.Succeed();
  else
    result.FailWithMessage(engine::Format("Preferences failed to load {0}", saveFile));
  OnLoadCompleted(result, text ? *text : std::string());
}

engine::Status PreferencesSaveEngine::KeepUnreadableDataAside(SaveFile* saveFile) {
  if (!saveFile) return {};
  return KeepKeyAside(saveFile, saveFile->name());
}

engine::Status PreferencesSaveEngine::KeepKeyAside(const SaveFile* saveFile, const std::string& key) {
  auto exists = [](const std::string& name) { return Store().HasKey(name); };
  auto move = [](const std::string& from, const std::string& to) {
    Store().SetString(to, Store().GetString(from));
    Store().DeleteKey(from);
    return Store().Save();
  };
  return KeepAside(saveFile, key, exists, move);
}

}  // namespace wx
