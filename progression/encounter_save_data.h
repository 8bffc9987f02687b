#pragma once
// The encounter mode's records: one entry per finished encounter (won or lost, with the
// reputation the player had before it), and the reputation itself, which a win raises and a loss
// lowers, never below 0. One settings asset, loaded from "encounter_save_data" on first use; the
// list is saved in the current document under the asset's name, the reputation by its own asset.
#include <memory>
#include <optional>
#include <vector>

#include "engine/json.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "framework/numbers/number_behaviour_sync_base.h"
#include "persistence/values/savable_int_asset.h"
#include "persistence/values/savable_json_object.h"

namespace wx {

struct EncounterSaveData {
  bool win = true;
  // The reputation before this match.
  int reputation = 0;
};
ENGINE_JSON_FIELDS(EncounterSaveData, win, reputation);

struct EncounterSaveDataList {
  std::vector<EncounterSaveData> datas;
};
ENGINE_JSON_FIELDS(EncounterSaveDataList, datas);

class EncountersSaveData : public engine::Asset {
 public:
  static constexpr const char* kResourcePath = "encounter_save_data";
  // Saved lists longer than this keep their newest records.
  static constexpr std::size_t kMaxRecords = 10000;
  // The highest reputation: far above what a player earns one win at a time. A reputation read
  // from the save, the list's or the asset's, is taken into [0, kMaxReputation].
  static constexpr int kMaxReputation = 100000;

  using Asset::Asset;

  engine::Ref<SavableIntAsset> reputation;
  int winReputationOffset = 1;
  int loseReputationOffset = -2;

  // None when the asset is missing.
  static EncountersSaveData* Instance();

  // 0 without the reputation asset; writes keep it in [0, kMaxReputation] and do nothing
  // without it.
  int Reputation() const;
  void SetReputation(int value);
  // The saved list (an empty one is made and stored when none is saved), each record's
  // reputation in [0, kMaxReputation].
  std::shared_ptr<EncounterSaveDataList> EncounterSaveDatas();

  void AddResult(bool win);
  void AddResultWin() { AddResult(true); }
  void AddResultLose() { AddResult(false); }
  // At the end of a match: the first dead creature of the round controller's sequence decides
  // (the player's creature has id 0); nothing without a controller or a dead creature.
  void SaveGameResultAndUpdateReputation();
  // Ten results, each a win with a chance of 0.7.
  void AddRandomResults();
  // Empties the list and sets the reputation to 0.
  void Clear();

 private:
  SavableJsonObject<EncounterSaveDataList>& SaveDataList();
  std::unique_ptr<SavableJsonObject<EncounterSaveDataList>> saveDataList_;
};

// 1 while the record it shows is a win; the record comes from an agent parent, or else from the
// saved list by saveDataIndex (0 the oldest, -1 the newest).
class EncounterSaveDataNumberSync : public NumberBehaviourSyncBase {
 public:
  enum class NumberType { Win = 0 };

  int saveDataIndex = 0;
  NumberType numberType = NumberType::Win;

  // The actor set from outside, or the saved record at saveDataIndex; none outside the list.
  std::optional<EncounterSaveData> Actor() const;
  void SetActor(std::optional<EncounterSaveData> value) { actor_ = value; }

 protected:
  float SyncValue() override;

 public:
  float MaxValueAsFloat() const override { return 1.f; }

 private:
  std::optional<EncounterSaveData> actor_;
};

}  // namespace wx
