/*
 * Answers the saves and loads of several platform engines. The PlayStation 4 engine alone hands
 * data to storage here, through a proxy that reports back in a callback; the mobile and Switch
 * engines complete inside the call with a fixed result. Callers learn the outcome from the
 * completion, never from a return value of Save or Load. The PlayStation engine keeps the target
 * save file and request id between starting an operation and its callback, so its saves and loads
 * must take turns.
 */
#include "persistence/platforms/platform_save_engines.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/world.h"
#include "persistence/document/hybrid_save_engine.h"
#include "persistence/document/save_data.h"
#include "persistence/document/save_file.h"
#include "platform/consoles/ps4_save_data_proxy.h"

namespace wx {

namespace {

bool RunningOn(engine::RuntimePlatform platform) { return engine::World::Current().platform().platform == platform; }

}  // namespace

// ---- mobile cloud ---------------------------------------------------------------------------

void MobileCloudSaveEngine::Save(SaveFile* saveFile, std::string_view /*saveDataString*/) {
  OnSaveStarted();
  // Success depends only on having a save file; the text is ignored, so success here does not mean
  // that anything can be loaded later.
  SaveFileOperationResult result(saveFile, saveFile != nullptr, "");
  OnSaveCompleted(result);
}

void MobileCloudSaveEngine::Load(SaveFile* saveFile) {
  OnLoadCompleted(SaveFileOperationResult(saveFile, false, ""), "");
}

void MobileCloudSaveEngine::SaveStringToCloud(std::string_view /*key*/, std::string_view /*value*/) {}

void MobileCloudSaveEngine::Installer::Start() {
  // Comes before the routine starts, because a scene load during this frame would otherwise
  // destroy the object and its routine with it.
  world().DontDestroyOnLoad(gameObject());
  StartRoutine("WaitAndRemove", WaitAndRemove());
}

engine::Routine MobileCloudSaveEngine::Installer::WaitAndRemove() {
  co_await engine::WaitForEndOfFrame();
  engine::Destroy(gameObject());
}

// ---- Huawei ---------------------------------------------------------------------------------

HuaWeiSaveEngine* HuaWeiSaveEngine::Instance() {
  // The hybrid engine must already exist, as it is dereferenced here; the cast gives null when the
  // active engine is of another kind or there is none.
  return dynamic_cast<HuaWeiSaveEngine*>(HybridSaveEngine::Instance()->ActiveSaveEngine());
}

std::string HuaWeiSaveEngine::InstanceSaveDataJavaClassName() {
  const HuaWeiSaveEngine* instance = Instance();
  return instance ? instance->SaveDataJavaClassName() : std::string();
}

// ---- Nintendo Switch ------------------------------------------------------------------------

bool NsSaveEngine::Available() const { return RunningOn(engine::RuntimePlatform::Switch); }

void NsSaveEngine::Save(SaveFile* saveFile, std::string_view /*saveDataString*/) {
  OnSaveCompleted(SaveFileOperationResult(saveFile, false, ""));
}

void NsSaveEngine::Load(SaveFile* saveFile) { OnLoadCompleted(SaveFileOperationResult(saveFile, false, ""), ""); }

bool NsSaveEngine::LoadLocalFile(const std::string& /*fileName*/, std::string& data) {
  // Emptied so that a caller who ignores the result does not go on with what the string held
  // before.
  data.clear();
  return false;
}

bool NsSaveEngine::SaveLocalFile(const std::string& /*fileName*/, std::string_view /*data*/) { return false; }

bool NsSaveEngine::FileExists(const std::string& /*fileName*/) { return false; }

bool NsSaveEngine::DeleteFile(const std::string& /*fileName*/) { return false; }

// ---- PlayStation 4 --------------------------------------------------------------------------

bool PS4SaveEngine::Available() const { return RunningOn(engine::RuntimePlatform::PS4); }

void PS4SaveEngine::DoInstall() {
  // The proxy takes over this engine's logging choice at installation; without a proxy the
  // installation still succeeds, and each save or load then fails by itself.
  if (PS4SaveDataProxy* proxy = PS4SaveDataProxy::Instance()) proxy->logInfo = logInfo;
  OnInstallationCompleted(true);
}

void PS4SaveEngine::Save(SaveFile* saveFile, std::string_view saveDataString) {
  // Switching asyncReadWrite off or passing no save file leaves the proxy null, which ends in an
  // immediate failure rather than another way of writing.
  PS4SaveDataProxy* proxy = asyncReadWrite && saveFile ? PS4SaveDataProxy::Instance() : nullptr;
  if (!proxy) return OnSaveCompleted(SaveFileOperationResult(saveFile, false, ""));
  asyncTargetSaveFile_ = saveFile;
  // Kept now because the callback runs later, when the engine's current request may be a different
  // one.
  asyncRequestId_ = CurrentRequestId();
  engine::Ref<PS4SaveEngine> self(this);
  proxy->WriteFileAsync(saveFile->name(), SaveDataUtils::DataStringToBytes(saveDataString), [self](bool success) {
    // The engine may be gone by the time the proxy answers; the callback then drops the answer.
    if (!self) return;
    SaveFileOperationResult result(self->asyncTargetSaveFile_.get(), success, "");
    // The id and the target are taken and cleared before the completion is raised, so a listener
    // that starts the next operation at once does not have its new values wiped.
    result.requestId = std::exchange(self->asyncRequestId_, 0);
    self->asyncTargetSaveFile_ = nullptr;
    self->OnSaveCompleted(result);
  });
}

void PS4SaveEngine::Load(SaveFile* saveFile) {
  PS4SaveDataProxy* proxy = asyncReadWrite && saveFile ? PS4SaveDataProxy::Instance() : nullptr;
  if (!proxy) return OnLoadCompleted(SaveFileOperationResult(saveFile, false, ""), "");
  asyncTargetSaveFile_ = saveFile;
  asyncRequestId_ = CurrentRequestId();
  engine::Ref<PS4SaveEngine> self(this);
  proxy->ReadFileAsync(saveFile->name(), [self](bool success, std::optional<std::vector<std::uint8_t>> bytes) {
    if (!self) return;
    SaveFileOperationResult result(self->asyncTargetSaveFile_.get(), success, "");
    result.requestId = std::exchange(self->asyncRequestId_, 0);
    self->asyncTargetSaveFile_ = nullptr;
    // Missing bytes become an empty string, while success still carries the proxy's own verdict.
    self->OnLoadCompleted(result, bytes ? SaveDataUtils::BytesToDataString(*bytes) : std::string());
  });
}

// ---- WeGame ---------------------------------------------------------------------------------

WeGameSaveEngine::WeGameSaveEngine(std::string name) : LocalFileSaveEngine(std::move(name)) { Reset(); }

void WeGameSaveEngine::Reset() { pathConfig = LocalFilePathConfigure("WeGameSaves"); }

}  // namespace wx
