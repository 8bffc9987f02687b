/*
 * Answers Steam calls with failure while keeping the life cycle of the objects around them. A
 * statistics proxy enters itself in a per-world slot when it awakes and leaves it when destroyed;
 * the agent passes messages to the proxy in that slot and does nothing when it is empty. A cloud
 * save has an object of its own: SaveAsync fills in the saver and returns it, Start marks it
 * failed, and Finish raises Completed and destroys the object.
 */
#include "platform/consoles/steam.h"

#include <utility>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/finders/object_resources_loader.h"
#include "persistence/document/save_data.h"
#include "persistence/document/save_file.h"

namespace wx {

namespace {

struct SettingsLoader {
  SettingsAssetResourcesLoader<SteamManagerSettings> loader{std::string(SteamManagerSettings::kResourcePath)};
};
const engine::PerWorld<SettingsLoader> settingsLoader;
const engine::PerWorld<engine::Ref<SteamUserStatsProxy>> statsProxy;

}  // namespace

// --- Settings and start-up ---------------------------------------------------------------------

SteamManagerSettings* SteamManagerSettings::Instance() { return settingsLoader->loader.Object(); }

// Instance() gives an empty asset when the real one is missing, so it can't reveal the gap. The
// direct Load can, which is why it comes first.
std::uint32_t SteamManagerSettings::AppId() {
  if (!engine::World::Current().resources().Load<SteamManagerSettings>(kResourcePath)) {
    engine::Log::Warning("The settings asset steam_manager_settings with the Steam application id is missing.");
    return 0;
  }
  return Instance()->appId;
}

// --- Statistics and achievements ---------------------------------------------------------------

SteamUserStatsProxy* SteamUserStatsProxy::Instance() { return statsProxy->get(); }

bool SteamUserStatsProxy::LogInfo() {
  const SteamUserStatsProxy* proxy = Instance();
  return proxy && proxy->logInfo;
}

void SteamUserStatsProxy::Awake() {
  engine::Ref<SteamUserStatsProxy>& registered = *statsProxy;
  // The slot is refilled right after the old object is given up, so it ends up holding the new
  // proxy whether the old one's OnDestroy runs at once or later.
  if (registered && registered.get() != this) engine::Destroy(registered->gameObject());
  registered = this;
  world().DontDestroyOnLoad(gameObject());
}

void SteamUserStatsProxy::OnDestroy() {
  engine::Ref<SteamUserStatsProxy>& registered = *statsProxy;
  // Only the registered proxy may empty the slot; one that has been replaced would otherwise wipe
  // out its successor.
  if (registered.get() == this) registered = {};
}

bool SteamUserStatsProxy::SetAchievement(const std::string& /*achievementId*/) { return false; }
bool SteamUserStatsProxy::ClearAchievement(const std::string& /*achievementId*/) { return false; }
bool SteamUserStatsProxy::ChangeStat(const std::string& /*statName*/, int /*changeAmount*/) { return false; }
bool SteamUserStatsProxy::SetStat(const std::string& /*statName*/, int /*statData*/) { return false; }

// The messages are bound by text, so the strings must stay as they are even if a method is
// renamed.
SteamUserStatsProxyAgent::SteamUserStatsProxyAgent() {
  RegisterMessage("SetAchievement", &SteamUserStatsProxyAgent::SetAchievement);
  RegisterMessage("IncreaseStatByOne", &SteamUserStatsProxyAgent::IncreaseStatByOne);
  RegisterMessage("StoreStats", &SteamUserStatsProxyAgent::StoreStats);
}

void SteamUserStatsProxyAgent::SetAchievement(const std::string& achievementId) {
  if (SteamUserStatsProxy* proxy = SteamUserStatsProxy::Instance()) proxy->SetAchievement(achievementId);
}
void SteamUserStatsProxyAgent::IncreaseStatByOne(const std::string& statName) {
  // The message carries only a name, so the step is fixed at 1. The result is dropped, and the
  // sender does not learn of a failure.
  if (SteamUserStatsProxy* proxy = SteamUserStatsProxy::Instance()) proxy->ChangeStat(statName, 1);
}
void SteamUserStatsProxyAgent::StoreStats() {
  if (SteamUserStatsProxy* proxy = SteamUserStatsProxy::Instance()) proxy->StoreStats();
}

// --- Cloud files ----------------------------------------------------------------------------------

bool SteamCloudStorageProxy::Save(const std::string& /*fileName*/, const std::string& /*text*/) { return false; }
std::optional<std::string> SteamCloudStorageProxy::Load(const std::string& /*fileName*/) { return std::nullopt; }
bool SteamCloudStorageProxy::Delete(const std::string& /*fileName*/) { return false; }

SteamCloudStorageAsyncSaver* SteamCloudStorageProxy::SaveAsync(SaveFile* saveFile, const std::string& text) {
  // A null saveFile is accepted: the name then ends after "Cloud save ", and the saver holds no
  // file.
  engine::GameObject* object =
      engine::GameObject::Create(engine::Format("Cloud save {0}", saveFile ? saveFile->name() : std::string()));
  auto* saver = object->AddComponent<SteamCloudStorageAsyncSaver>();
  saver->saveFile = saveFile;
  // The saver owns its bytes, so the caller's text need not outlive this call.
  saver->byteDatas = SaveDataUtils::DataStringToBytes(text);
  return saver;
}

void SteamCloudStorageAsyncSaver::Awake() { startTime = static_cast<float>(world().time().realtimeSinceStartup()); }

float SteamCloudStorageAsyncSaver::TimeElapsed() const {
  return static_cast<float>(world().time().realtimeSinceStartup()) - startTime;
}

void SteamCloudStorageAsyncSaver::Start() {
  // Without the Steam client the save ends at once, failed.
  isSuccessful_ = false;
  // The result and the message must be set before Finish, because listeners read them from the
  // saver while Completed is raised.
  message_ = "Steam is not initialized.";
  Finish();
}

void SteamCloudStorageAsyncSaver::Finish() {
  // The flag is set before the event is raised, so a listener that led back here would not raise
  // it a second time.
  if (finished_) return;
  finished_ = true;
  Completed.Invoke(this);
  // The listeners have run by now, with the file and bytes still in place. The lines below still
  // touch the saver, so they rely on Destroy not freeing it within the call.
  engine::Destroy(gameObject());
  byteDatas.clear();
  // clear() alone keeps the capacity; this asks for the memory to be given back.
  byteDatas.shrink_to_fit();
}

}  // namespace wx
