/*
 * Chooses a concrete save engine for the running platform and stands in front of it.
 * InitializeOnLoad gets the world's instance and lets it choose; making the choice active
 * subscribes to that engine's events and installs it if the setting asks. From then on control
 * runs both ways: saves and loads go down to the active engine, while its state changes and
 * completions come back through the OnEngine handlers. Requests are accepted only while the
 * mirrored state is Installed, so the state has to be set before the save file is asked to load.
 */
#include "persistence/document/hybrid_save_engine.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "persistence/document/preferences_save_engine.h"
#include "persistence/document/save_file.h"
#include "persistence/document/temp_save_engine.h"

namespace wx {

namespace {

using StateTypes = SaveEngine::StateTypes;

// One instance for each world, found or created at the first Instance call there.
engine::PerWorld<engine::Ref<HybridSaveEngine>> gInstance;

constexpr std::string_view kResourcePath = "Save/hybrid_save_engine";
constexpr std::string_view kNotInstalled = "SaveEngine is not installed.";

}  // namespace

// A setting with an empty platform list is never a valid choice; AutoSelect can still take it as
// the first entry.
bool HybridSaveEngine::SaveEngineSetting::IsValidChoice() const {
  if (!engine || !engine->Available()) return false;
  const engine::RuntimePlatform running = engine::World::Current().platform().platform;
  return std::find(platforms.begin(), platforms.end(), running) != platforms.end();
}

HybridSaveEngine* HybridSaveEngine::Instance() {
  engine::Ref<HybridSaveEngine>& held = *gInstance;
  if (held) return held.get();
  engine::Resources& resources = engine::World::Current().resources();
  if (auto* loaded = resources.Load<HybridSaveEngine>(kResourcePath)) {
    held = loaded;
    if (loaded->logInfo) engine::Log::Info("Hybrid save engine loaded", loaded);
    return loaded;
  }
  auto* hybrid = resources.Create<HybridSaveEngine>("hybrid_save_engine");
  auto* preferences = resources.Create<PreferencesSaveEngine>("auto_created_preferences_save_engine");
  // The empty platform list fails IsValidChoice, so AutoSelect reaches this setting through its
  // fallback to the first entry.
  hybrid->engineSettings.push_back(SaveEngineSetting{preferences, {}, true});
  held = hybrid;
  engine::Log::Warning("Cannot load hybrid save engine, a default hybrid save engine created", hybrid);
  return hybrid;
}

void HybridSaveEngine::InitializeOnLoad() { Instance()->AutoSelect(); }

void HybridSaveEngine::AutoSelect() {
  if (logInfo) engine::Log::InfoFormat(this, "{0} auto select SaveEngine.", this);
  // The first setting for this platform, else the first setting whatever it is meant for; with
  // no engine there, the run keeps its saves in memory.
  auto valid = std::find_if(engineSettings.begin(), engineSettings.end(),
                            [](const SaveEngineSetting& setting) { return setting.IsValidChoice(); });
  // The default autoInstallAndLoad of true holds for the memory engine too, so it is installed
  // like a configured one.
  SaveEngineSetting chosen;
  if (valid != engineSettings.end()) {
    chosen = *valid;
  } else if (!engineSettings.empty() && engineSettings.front().engine) {
    chosen = engineSettings.front();
  } else {
    chosen.engine = engine::World::Current().resources().Create<TempSaveEngine>("auto_created_temp_save_engine");
    engine::Log::Warning("Failed to select any SaveEngine from engineSettings, auto create TempSaveEngine", this);
  }
  if (logInfo) engine::Log::InfoFormat(this, "Auto selected SaveEngine: {0}", chosen.engine.get());
  SetActiveEngineSetting(&chosen);
}

SaveEngine* HybridSaveEngine::ActiveSaveEngine() const {
  return activeEngineSetting_ ? activeEngineSetting_->engine.get() : nullptr;
}

// Adds and removes have to name the same three handlers; one left out of the removal would keep
// the old engine calling this object.
void HybridSaveEngine::Follow(SaveEngine* engine, bool follow) {
  if (follow) {
    engine->StateChanged.Add(this, &HybridSaveEngine::OnEngineStateChanged);
    engine->SaveCompleted.Add(this, &HybridSaveEngine::OnEngineSaveCompleted);
    engine->LoadCompleted.Add(this, &HybridSaveEngine::OnEngineLoadCompleted);
  } else {
    engine->StateChanged.Remove(this, &HybridSaveEngine::OnEngineStateChanged);
    engine->SaveCompleted.Remove(this, &HybridSaveEngine::OnEngineSaveCompleted);
    engine->LoadCompleted.Remove(this, &HybridSaveEngine::OnEngineLoadCompleted);
  }
}

void HybridSaveEngine::SetActiveEngineSetting(const SaveEngineSetting* setting) {
  // Settings are compared by engine, platforms and flag. A change in the flag alone therefore goes
  // through the whole switch, including uninstalling the engine if it is installed.
  if (!setting || (activeEngineSetting_ && *activeEngineSetting_ == *setting)) return;
  if (SaveEngine* old = ActiveSaveEngine()) {
    // Unfollowed before it is uninstalled, so the old engine's way down to NotInstalled is not
    // mirrored here.
    Follow(old, false);
    if (old->State() == StateTypes::Installed) {
      if (logInfo)
        engine::Log::InfoFormat(
            this, "Change activeSaveEngine while old engine not uninstalled. Uninstall old engine: {0}", old);
      old->Uninstall();
    }
  }
  // Kept as a copy, so the caller's setting may go away afterwards, as AutoSelect's local one
  // does.
  activeEngineSetting_ = *setting;
  SaveEngine* engine = ActiveSaveEngine();
  SetState(engine ? engine->State() : StateTypes::NotInstalled);
  if (engine) Follow(engine, true);
  if (logInfo) engine::Log::InfoFormat(this, "Active engine changed to: {0}", engine);
  if (!activeEngineSetting_->autoInstallAndLoad) return;
  // An engine that is already installed will not report a finished installation, so the load that
  // OnEngineStateChanged would start is started here.
  if (State() == StateTypes::Installed) {
    if (logInfo) engine::Log::InfoFormat(this, "{0} auto load after switching to installed engine {1}", this, engine);
    SaveFile::Instance()->Load();
  } else {
    if (logInfo) engine::Log::InfoFormat(this, "{0} auto install.", this);
    Install();
  }
}

// The previous state tells which operation ended and the current one how. Installing to Installed
// is a success and loads if the setting asks; Installing to NotInstalled reports a failed
// installation; Uninstalling back to Installed reports a failed uninstallation and loads nothing.
void HybridSaveEngine::OnEngineStateChanged(SaveEngine* engine, StateTypes current, StateTypes previous) {
  if (engine != ActiveSaveEngine()) return;
  if (previous == StateTypes::Uninstalling) OnUninstallationCompleted(current == StateTypes::NotInstalled);
  if (previous == StateTypes::Installing) OnInstallationCompleted(current == StateTypes::Installed);
  // Must come before the load below, since Load refuses while State() is not Installed.
  SetState(current);
  // Only a finished installation loads: reloading after a failed uninstallation would throw away
  // the changes made since the last save.
  if (previous == StateTypes::Installing && State() == StateTypes::Installed && AutoInstallAndLoad()) {
    if (logInfo) engine::Log::InfoFormat(this, "{0} auto load after installed.", this);
    SaveFile::Instance()->Load();
  }
}

void HybridSaveEngine::OnEngineSaveCompleted(SaveEngine* engine, const SaveFileOperationResult& result) {
  if (engine == ActiveSaveEngine()) OnSaveCompleted(result);
}

void HybridSaveEngine::OnEngineLoadCompleted(SaveEngine* engine, const SaveFileOperationResult& result,
                                             const std::string& text) {
  if (engine == ActiveSaveEngine()) OnLoadCompleted(result, text);
}

// With an engine, the outcome arrives through OnEngineStateChanged. With none, installation fails
// at once.
void HybridSaveEngine::DoInstall() {
  if (SaveEngine* engine = ActiveSaveEngine())
    engine->Install();
  else
    OnInstallationCompleted(false);
}

// With no engine there is nothing to remove, so this counts as a success, unlike DoInstall.
void HybridSaveEngine::DoUninstall() {
  if (SaveEngine* engine = ActiveSaveEngine())
    engine->Uninstall();
  else
    OnUninstallationCompleted(true);
}

void HybridSaveEngine::Save(SaveFile* saveFile, std::string_view saveDataString) {
  SaveEngine* engine = ActiveSaveEngine();
  // A refused save still completes, with a failed result, so whoever waits for the completion is
  // not left hanging. It is not announced as started.
  if (State() != StateTypes::Installed || !engine) {
    engine::Log::WarningFormat(this, "Cannot save {0}: {1}", saveFile, kNotInstalled);
    OnSaveCompleted(SaveFileOperationResult(saveFile, false, std::string(kNotInstalled)));
    return;
  }
  // Announced before the request goes down, so that the start comes first even if the engine
  // completes within the call.
  OnSaveStarted();
  engine->RequestSave(saveFile, saveDataString, CurrentRequestId());
}

void HybridSaveEngine::Load(SaveFile* saveFile) {
  SaveEngine* engine = ActiveSaveEngine();
  if (State() != StateTypes::Installed || !engine) {
    engine::Log::WarningFormat(this, "Cannot load {0}: {1}", saveFile, kNotInstalled);
    // The empty text here is not saved data; the failed result is what tells the two apart.
    OnLoadCompleted(SaveFileOperationResult(saveFile, false, std::string(kNotInstalled)), "");
    return;
  }
  // The request goes down under this engine's own current id, as in Save.
  engine->RequestLoad(saveFile, CurrentRequestId());
}

// The name depends on the active engine and may change when another becomes active; with none, the
// base class's rule applies.
std::string HybridSaveEngine::StoredName(const SaveFile* saveFile) const {
  if (SaveEngine* engine = ActiveSaveEngine()) return engine->StoredName(saveFile);
  return SaveEngine::StoredName(saveFile);
}

engine::Status HybridSaveEngine::KeepUnreadableDataAside(SaveFile* saveFile) {
  if (SaveEngine* engine = ActiveSaveEngine()) return engine->KeepUnreadableDataAside(saveFile);
  return SaveEngine::KeepUnreadableDataAside(saveFile);
}

void HybridSaveEngine::LogInfo() const {
  for (const SaveEngineSetting& setting : engineSettings) {
    std::string platforms;
    for (engine::RuntimePlatform platform : setting.platforms) {
      // The separator goes in from the second platform on, so a setting without platforms prints
      // an empty list.
      if (!platforms.empty()) platforms += ", ";
      platforms += engine::EnumToString(platform);
    }
    engine::Log::InfoFormat(this, "{0} platforms = {1}", setting.engine.get(), platforms);
  }
}

}  // namespace wx
