#pragma once
// Keeps each save file's text in the platform preferences store, under the save file's name.
#include <optional>
#include <string>
#include <string_view>

#include "engine/result.h"
#include "persistence/document/save_engine.h"

namespace wx {

class PreferencesSaveEngine : public SaveEngine {
 public:
  using SaveEngine::SaveEngine;

  bool Available() const override { return true; }
  void Save(SaveFile* saveFile, std::string_view saveDataString) override;
  void Load(SaveFile* saveFile) override;
  // Moves the text to the key name + ".bad" (then ".bad.1"...).
  engine::Status KeepUnreadableDataAside(SaveFile* saveFile) override;

 protected:
  void DoInstall() override { OnInstallationCompleted(true); }
  void DoUninstall() override { OnUninstallationCompleted(true); }

  // Stores the text under the key and writes the store to disk.
  static engine::Status PreferencesSave(std::string_view key, std::string text);
  // The stored text; none when the store has no such key.
  static std::optional<std::string> PreferencesLoad(std::string_view key);
  // Moves the text under the key to the key + ".bad" (then ".bad.1"...).
  static engine::Status KeepKeyAside(const SaveFile* saveFile, const std::string& key);
};

}  // namespace wx
