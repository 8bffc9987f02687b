#pragma once
// Level infos for games made of worlds and numbered levels: one settings asset per level scene,
// each with a document of its own nested in the save (its last play time and whatever a kind of
// level keeps), a storage that loads, orders and queries the infos of one kind, and an agent that
// scenes bind to an info. Kinds of levels supply the numbers and the unlocking and completion.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "framework/agents/agent_behaviour.h"
#include "persistence/document/save_data.h"
#include "persistence/values/savable_date_time.h"
#include "persistence/values/savables_root.h"

namespace wx {

class GameLevelInfoBase : public engine::Asset {
 public:
  static constexpr const char* kSaveDataKeyPrefix = "lv_";
  static constexpr const char* kLastPlayDateTimeKey = "last_play_date_time";

  using Asset::Asset;

  bool active = true;

  virtual bool Active() const { return active; }
  virtual int WorldNumber() const = 0;
  virtual int LevelNumber() const = 0;
  virtual std::string SceneName() const { return name(); }
  virtual bool IsUnlocked() = 0;
  virtual bool IsCompleted() = 0;
  virtual void SetIsCompleted(bool value) = 0;
  // Empties the nested document; the next access reads it afresh.
  virtual void DeleteSaveData();

  // The nested document under "lv_" + the asset's name, made empty and stored on first request;
  // none without a save document.
  std::shared_ptr<wx::SaveData> SaveData();
  // Root "root" in the nested document.
  SavablesRoot& Saver();
  engine::DateTime LastPlayDateTime();
  void SetLastPlayDateTime(engine::DateTime value);
  void UpdateLastPlayDateTime();

 private:
  std::shared_ptr<wx::SaveData> saveData_;
  std::unique_ptr<SavablesRoot> savablesRoot_;
  std::unique_ptr<SavableDateTime> lastPlayDateTimeSaver_;
  std::shared_ptr<wx::SaveData> lastPlayDateTimeData_;
};

template <class T>
class LinearGameLevelInfoStorage {
 public:
  virtual ~LinearGameLevelInfoStorage() = default;

  // The resource folder of the infos.
  virtual std::string InfosResourcesPath() const = 0;

  // Loaded when not loaded yet, or when an info of the list no longer exists.
  const std::vector<engine::Ref<T>>& Infos() {
    const bool stale = std::any_of(infos.begin(), infos.end(), [](const engine::Ref<T>& info) { return !info; });
    if (!loaded_ || stale) ReloadLevelInfos();
    return infos;
  }
  // The active infos of the folder, by asset name.
  void ReloadLevelInfos() {
    infos.clear();
    for (T* info : engine::World::Current().resources().template LoadAll<T>(InfosResourcesPath()))
      if (info && info->Active()) infos.emplace_back(info);
    std::stable_sort(infos.begin(), infos.end(),
                     [](const engine::Ref<T>& a, const engine::Ref<T>& b) { return a->name() < b->name(); });
    loaded_ = true;
  }
  // None without infos.
  T* FinalLevelInfo() {
    const auto& all = Infos();
    return all.empty() ? nullptr : all.back().get();
  }
  bool AllLevelsCompleted() {
    const auto& all = Infos();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (!(*it)->IsCompleted()) return false;
    return true;
  }
  T* FindLevelInfoBySceneName(const std::string& sceneName) {
    for (const auto& info : Infos())
      if (info->SceneName() == sceneName) return info.get();
    return nullptr;
  }
  T* GetLevelInfo(int worldNumber, int levelNumber) {
    for (const auto& info : Infos())
      if (info->WorldNumber() == worldNumber && info->LevelNumber() == levelNumber) return info.get();
    return nullptr;
  }
  std::vector<T*> GetLevelInfosOfWorld(int worldNumber) {
    std::vector<T*> found;
    for (const auto& info : Infos())
      if (info->WorldNumber() == worldNumber) found.push_back(info.get());
    return found;
  }
  T* GetPrevLevelInfo(const T* levelInfo) { return Neighbour(levelInfo, -1); }
  T* GetNextLevelInfo(const T* levelInfo) { return Neighbour(levelInfo, 1); }
  virtual void CompleteAllLevels() {
    for (const auto& info : Infos()) info->SetIsCompleted(true);
  }
  void DeleteAllSaveData() {
    for (const auto& info : Infos()) info->DeleteSaveData();
  }

  std::vector<engine::Ref<T>> infos;

 private:
  T* Neighbour(const T* levelInfo, int step) {
    const auto& all = Infos();
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i].get() != levelInfo) continue;
      if (step < 0) return i == 0 ? nullptr : all[i - 1].get();
      return i + 1 < all.size() ? all[i + 1].get() : nullptr;
    }
    return nullptr;
  }

  bool loaded_ = false;
};

template <class T>
class GameLevelInfoBaseAgent : public AgentBehaviour<T> {
 public:
  void DeleteSaveData() {
    if (auto info = this->Actor()) info->DeleteSaveData();
  }
  void SetIsCompleted(bool isCompleted) {
    if (auto info = this->Actor()) info->SetIsCompleted(isCompleted);
  }
  void UpdateLastPlayDateTime() {
    if (auto info = this->Actor()) info->UpdateLastPlayDateTime();
  }
};

}  // namespace wx
