#pragma once
// The engine the save file talks to. Before the first scene loads it picks one engine setting
// for the running platform, installs that engine and forwards every save and load to it,
// mirroring its state and events; once the engine is installed it asks the save file to load.
#include <optional>
#include <vector>

#include "engine/object.h"
#include "engine/platform.h"
#include "persistence/document/save_engine.h"

namespace wx {

class HybridSaveEngine : public SaveEngine {
 public:
  struct SaveEngineSetting {
    engine::Ref<SaveEngine> engine;
    // The platforms on which this setting applies.
    std::vector<engine::RuntimePlatform> platforms;
    bool autoInstallAndLoad = true;

    // The engine is present, available, and lists the running platform.
    bool IsValidChoice() const;
    bool operator==(const SaveEngineSetting&) const = default;
  };

  using SaveEngine::SaveEngine;

  // Set in the asset; the first entry is the default engine.
  std::vector<SaveEngineSetting> engineSettings;

  // The asset at "Save/hybrid_save_engine", else a default one.
  static HybridSaveEngine* Instance();
  // The start-up step: the instance chooses its engine setting and makes it active.
  static void InitializeOnLoad();

  // The first setting that is a valid choice, else the first setting; when there is none or it
  // has no engine, a new memory engine (with a warning). Then that setting becomes active.
  void AutoSelect();
  // Stops following the old engine (uninstalling it when installed), follows the new one, and
  // installs it or loads the save file when the setting asks for it. An absent setting, or the
  // one already active, changes nothing.
  void SetActiveEngineSetting(const SaveEngineSetting* setting);
  // The active setting's engine; none before a setting is active.
  SaveEngine* ActiveSaveEngine() const;

  bool Available() const override { return true; }
  // Refused with a failed completion while not installed.
  void Save(SaveFile* saveFile, std::string_view saveDataString) override;
  void Load(SaveFile* saveFile) override;
  engine::Status KeepUnreadableDataAside(SaveFile* saveFile) override;
  // The active engine's.
  std::string StoredName(const SaveFile* saveFile) const override;

  // The authoring tool's "Log Info": every setting's engine and platforms.
  void LogInfo() const;

 protected:
  void DoInstall() override;
  void DoUninstall() override;

 private:
  void OnEngineStateChanged(SaveEngine* engine, StateTypes current, StateTypes previous);
  void OnEngineSaveCompleted(SaveEngine* engine, const SaveFileOperationResult& result);
  void OnEngineLoadCompleted(SaveEngine* engine, const SaveFileOperationResult& result, const std::string& text);
  void Follow(SaveEngine* engine, bool follow);
  bool AutoInstallAndLoad() const { return activeEngineSetting_ && activeEngineSetting_->autoInstallAndLoad; }

  std::optional<SaveEngineSetting> activeEngineSetting_;
};

}  // namespace wx
