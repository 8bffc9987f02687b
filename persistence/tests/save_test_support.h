#pragma once
// What the save tests share: an engine that completes only when told, and a started save system.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resources.h"
#include "engine/world.h"
#include "persistence/document/hybrid_save_engine.h"
#include "persistence/document/save_engine.h"
#include "persistence/document/save_file.h"

namespace wx::save_test {

// Installs at once (unless told to hold) and completes saves and loads only when told, as an
// engine over a platform service would.
class ManualSaveEngine : public SaveEngine {
 public:
  struct Request {
    engine::Ref<SaveFile> saveFile;
    std::string text;
    std::uint64_t id = 0;
  };

  using SaveEngine::SaveEngine;

  bool available = true;
  bool holdInstallation = false;
  bool uninstallationSucceeds = true;
  std::vector<Request> saves;
  std::vector<Request> loads;

  bool Available() const override { return available; }
  void Save(SaveFile* saveFile, std::string_view text) override {
    OnSaveStarted();
    saves.push_back({saveFile, std::string(text), CurrentRequestId()});
  }
  void Load(SaveFile* saveFile) override { loads.push_back({saveFile, {}, CurrentRequestId()}); }

  void CompleteSave(std::size_t index, bool success) {
    SaveFileOperationResult result(saves.at(index).saveFile.get(), success, success ? "" : "disk full");
    result.requestId = saves[index].id;
    OnSaveCompleted(result);
  }
  void CompleteLoad(std::size_t index, bool success, std::string_view text) {
    SaveFileOperationResult result(loads.at(index).saveFile.get(), success, success ? "" : "offline");
    result.requestId = loads[index].id;
    OnLoadCompleted(result, text);
  }
  void FinishInstallation(bool success) { OnInstallationCompleted(success); }

 protected:
  void DoInstall() override {
    if (!holdInstallation) OnInstallationCompleted(true);
  }
  void DoUninstall() override { OnUninstallationCompleted(uninstallationSucceeds); }
};

// The save file "save" at its resource path.
inline SaveFile* MakeSaveFile() { return engine::World::Current().resources().CreateAt<SaveFile>("Save/save", "save"); }

// The hybrid engine at its resource path, listing `engine` for the running platform, started up
// as before the first scene (installed and loaded, when the engine completes at once).
inline HybridSaveEngine* StartSaveSystem(SaveEngine* engine) {
  auto& resources = engine::World::Current().resources();
  auto* hybrid = resources.CreateAt<HybridSaveEngine>("Save/hybrid_save_engine", "hybrid_save_engine");
  hybrid->engineSettings.push_back({engine, {engine::World::Current().platform().platform}, true});
  HybridSaveEngine::InitializeOnLoad();
  return hybrid;
}

}  // namespace wx::save_test
