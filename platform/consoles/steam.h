#pragma once
// The Steam adapters of the desktop build on Steam: the client's start-up with its settings asset,
// achievements and statistics, and files in the Steam cloud. The Steam client is absent on this
// machine: the manager is not initialised, statistics calls report false, cloud calls fail, and an
// asynchronous cloud save ends at its saver's start, once, after SaveAsync has returned.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "flow/switches/switch_condition.h"

namespace wx {

class SaveFile;

// The settings asset "steam_manager_settings": the game's Steam application id.
class SteamManagerSettings : public engine::Asset {
 public:
  static constexpr std::string_view kResourcePath = "steam_manager_settings";
  using Asset::Asset;

  std::uint32_t appId = 0;

  // Never none: a missing asset gives an empty one, with the loader's warning.
  static SteamManagerSettings* Instance();
  // The asset's appId; 0, with a warning, when no asset is there.
  static std::uint32_t AppId();
};

// Starts the Steam client; it never does here.
class SteamManager : public engine::Behaviour {
 public:
  static bool Initialized() { return false; }
};

// Achievements and statistics. The newest proxy wins: a second one destroys the first one's whole
// object. It survives scene loads.
class SteamUserStatsProxy : public engine::Behaviour {
 public:
  // Seconds between automatic uploads of changed statistics.
  unsigned int autoStoreStatsInterval = 60;
  bool logInfo = false;

  static SteamUserStatsProxy* Instance();
  // The user's statistics have been received from Steam.
  static bool Ready() { return false; }
  static bool LogInfo();

  bool SetAchievement(const std::string& achievementId);
  bool ClearAchievement(const std::string& achievementId);
  bool ChangeStat(const std::string& statName, int changeAmount);
  bool SetStat(const std::string& statName, int statData);
  void StoreStats() {}
  bool DoStoreStats() { return false; }

  void Awake() override;
  void OnDestroy() override;
};

// The proxy's statistics for scenes to bind.
class SteamUserStatsProxyAgent : public engine::Behaviour {
 public:
  SteamUserStatsProxyAgent();
  void SetAchievement(const std::string& achievementId);
  void IncreaseStatByOne(const std::string& statName);
  void StoreStats();
};

// One pending cloud save, on a scene object of its own that goes when the save has ended.
class SteamCloudStorageAsyncSaver : public engine::Behaviour {
 public:
  using BasicEventHandler = engine::Event<SteamCloudStorageAsyncSaver*>;

  // Raised once when the save has ended.
  BasicEventHandler Completed;
  engine::Ref<SaveFile> saveFile;
  // The bytes to write; dropped at the end.
  std::vector<std::uint8_t> byteDatas;
  float startTime = 0;

  bool IsSuccessful() const { return isSuccessful_; }
  const std::string& Message() const { return message_; }
  float TimeElapsed() const;

  void Awake() override;
  void Start() override;

 private:
  void Finish();
  bool isSuccessful_ = false;
  std::string message_;
  bool finished_ = false;
};

class SteamCloudStorageProxy {
 public:
  static bool Save(const std::string& fileName, const std::string& text);
  static std::optional<std::string> Load(const std::string& fileName);
  static bool Delete(const std::string& fileName);
  // Starts a cloud save on a new object "Cloud save <file name>" and returns its saver: it ends
  // no sooner than the saver's start, so a listener added right after the call never misses it.
  static SteamCloudStorageAsyncSaver* SaveAsync(SaveFile* saveFile, const std::string& text);
};

// Met when the Steamworks plug-in is active, which it never is here.
class SwitchConditionSteamworks : public SwitchCondition {
 public:
  bool HasMetCondition() const override { return false; }
  std::string ConditionDescription() const override { return "激活了Steamworks插件"; }
};

}  // namespace wx
