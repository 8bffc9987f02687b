/*
 * Answers save-data requests with failure while keeping the shape of a mounted, asynchronous
 * store. Mounters are found through the settings asset and kept in a per-world dictionary, so
 * repeated lookups of one directory give the same mounter. The file calls without a directory
 * forward to the forms that take one, passing an empty name. The synchronous forms return a fixed
 * failure, and the asynchronous ones start routines that wait a frame before they answer. Neither
 * path looks up a mounter or checks the initialized flag, so the answers are the same before and
 * after Initialize.
 */
#include "platform/consoles/ps4_save_data_proxy.h"

#include <map>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/finders/object_resources_loader.h"

namespace wx {

namespace {

// Lets the loader be constructed without arguments, with the path built in. The path is a
// string_view, which turns into a std::string only when asked explicitly.
struct SettingsLoader {
  ObjectResourcesLoader<PS4SaveDataProxySettings> loader{std::string(PS4SaveDataProxySettings::kResourcePath)};
};
const engine::PerWorld<SettingsLoader> settingsLoader;
// The mounters by their directory's name, for the whole run.
const engine::PerWorld<std::map<std::string, engine::Ref<PS4SaveDataMounter>>> mounterByDirNameDict;

}  // namespace

// ---- mounters -------------------------------------------------------------------------------

PS4SaveDataMounter* PS4SaveDataMounter::GetByDirName(const std::string& dirName) {
  // The asset comes first because it decides the key. Without it the result is null, even for a
  // name whose mounter was registered earlier.
  const PS4SaveDataProxySettings* asset = PS4SaveDataProxySettings::Instance();
  if (!asset) return nullptr;
  const Settings& settings = asset->GetMounterSettings(dirName);
  // Registered under the settings' own name: an unknown name shares the default mounter.
  engine::Ref<PS4SaveDataMounter>& registered = (*mounterByDirNameDict)[settings.dirName];
  // The reference points into the map, so this assignment fills the entry that operator[] has just
  // found or made. A Ref that tests false leads to a new mounter.
  if (!registered) registered = CreateInstance(settings);
  return registered.get();
}

PS4SaveDataMounter* PS4SaveDataMounter::CreateInstance(const Settings& settings) {
  engine::GameObject* object = engine::GameObject::Create("PS4SaveDataMounter " + settings.dirName);
  // The dictionary entry outlives a scene, so the object has to as well; otherwise pointers handed
  // out earlier would dangle after a scene load.
  object->world().DontDestroyOnLoad(object);
  auto* mounter = object->AddComponent<PS4SaveDataMounter>();
  // A copy, so later changes to the asset don't reach this mounter. It is assigned after
  // AddComponent, so code that runs while the component is being added still sees the default
  // settings.
  mounter->settings = settings;
  return mounter;
}

PS4SaveDataProxySettings* PS4SaveDataProxySettings::Instance() { return settingsLoader->loader.Object(); }

// The result refers into the asset, so it is valid only while the asset lives and its list is not
// resized. With a default named savedata and one other entry named pictures, "pictures" gives that
// entry, while "savedata", "unknown" and "" all give the default.
const PS4SaveDataMounter::Settings& PS4SaveDataProxySettings::GetMounterSettings(const std::string& dirName) const {
  if (!dirName.empty())
    for (const PS4SaveDataMounter::Settings& other : otherMounterSettings)
      if (other.dirName == dirName) return other;
  return defaultMounterSettings;
}

// ---- the proxy ------------------------------------------------------------------------------

void PS4SaveDataProxy::InitializeIfNotYet() {
  // The quiet form: repeated calls stop here and don't reach the warning in Initialize.
  if (!hasInitialized_) Initialize();
}

void PS4SaveDataProxy::Initialize() {
  if (hasInitialized_) {
    engine::Log::Warning("Has initialized SaveData lib before.", this);
    return;
  }
  // No save-data library to start: the flag alone.
  hasInitialized_ = true;
  // Unlike the warning above, this message depends on logInfo.
  if (logInfo) engine::Log::Info("SaveData lib initialized (no console save data on this platform).", this);
}

std::optional<std::vector<std::uint8_t>> PS4SaveDataProxy::ReadFile(const std::string& fileName) {
  return ReadFile("", fileName);
}

std::optional<std::vector<std::uint8_t>> PS4SaveDataProxy::ReadFile(const std::string& /*mountDirName*/,
                                                                    const std::string& /*fileName*/) {
  // An absent value rather than an empty vector, so that a failed read can be told from a file
  // with no bytes.
  return std::nullopt;
}

bool PS4SaveDataProxy::WriteFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  return WriteFile("", fileName, bytes);
}

bool PS4SaveDataProxy::WriteFile(const std::string& /*mountDirName*/, const std::string& /*fileName*/,
                                 const std::vector<std::uint8_t>& /*bytes*/) {
  return false;
}

bool PS4SaveDataProxy::FileExists(const std::string& fileName) { return FileExists("", fileName); }

bool PS4SaveDataProxy::FileExists(const std::string& /*mountDirName*/, const std::string& /*fileName*/) {
  return false;
}

bool PS4SaveDataProxy::DeleteFile(const std::string& fileName) { return DeleteFile("", fileName); }

bool PS4SaveDataProxy::DeleteFile(const std::string& /*mountDirName*/, const std::string& /*fileName*/) {
  return false;
}

void PS4SaveDataProxy::ReadFileAsync(const std::string& fileName, FileReadCompletedHandler completedHandler) {
  ReadFileAsync("", fileName, std::move(completedHandler));
}

void PS4SaveDataProxy::ReadFileAsync(const std::string& mountDirName, const std::string& fileName,
                                     FileReadCompletedHandler completedHandler) {
  StartRoutine(DoReadFileAsync(mountDirName, fileName, std::move(completedHandler)));
}

void PS4SaveDataProxy::WriteFileAsync(const std::string& fileName, std::vector<std::uint8_t> dataBytes,
                                      FileWriteCompletedHandler completedHandler) {
  WriteFileAsync("", fileName, std::move(dataBytes), std::move(completedHandler));
}

void PS4SaveDataProxy::WriteFileAsync(const std::string& mountDirName, const std::string& fileName,
                                      std::vector<std::uint8_t> dataBytes, FileWriteCompletedHandler completedHandler) {
  StartRoutine(DoWriteFileAsync(mountDirName, fileName, std::move(dataBytes), std::move(completedHandler)));
}

// The strings and the handler are taken by value because the coroutine outlives the call that
// starts it: after the co_await, a reference to the caller's string could be dangling.
engine::Routine PS4SaveDataProxy::DoReadFileAsync(std::string /*mountDirName*/, std::string fileName,
                                                  FileReadCompletedHandler completedHandler) {
  const bool success = false;
  std::optional<std::vector<std::uint8_t>> bytes;
  // On the console the read runs meanwhile.
  co_await engine::NextFrame();
  if (logInfo) engine::Log::InfoFormat(this, "Read file {0} completed: success = {1}", fileName, success);
  // Calling an empty std::function throws, hence the test. The bytes were never filled in, so a
  // false success comes with no value.
  if (completedHandler) completedHandler(success, std::move(bytes));
}

engine::Routine PS4SaveDataProxy::DoWriteFileAsync(std::string /*mountDirName*/, std::string fileName,
                                                   std::vector<std::uint8_t> /*dataBytes*/,
                                                   FileWriteCompletedHandler completedHandler) {
  const bool success = false;
  // Waiting first keeps the handler from running inside WriteFileAsync, so a caller may still set
  // up what its handler needs after the call returns.
  co_await engine::NextFrame();
  if (logInfo) engine::Log::InfoFormat(this, "Write file {0} completed: success = {1}", fileName, success);
  if (completedHandler) completedHandler(success);
}

std::string NsFileUtilities::FileNameToMountFilePath(const std::string& fileName, const std::string& mountName) {
  return mountName + ":/" + fileName;
}

}  // namespace wx
