/*
 * Appends finished encounters to a saved list and moves the player's reputation with each one. A
 * match result travels from SaveGameResultAndUpdateReputation through AddResult to SetReputation,
 * and the number sync at the end reads the same list back by index. All list access goes through
 * EncounterSaveDatas, which trims and clamps what it loaded before handing it out. AddResult and
 * Clear change the list through that returned pointer and make no separate save call.
 */
#include "progression/encounter_save_data.h"

#include <algorithm>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/round_controller.h"
#include "engine/world.h"
#include "framework/finders/object_resources_loader.h"
#include "progression/encounter_saved_record.h"

namespace wx {

namespace {
struct SaveDataLoader {
  ObjectResourcesLoader<EncountersSaveData> instanceLoader{EncountersSaveData::kResourcePath};
};
const engine::PerWorld<SaveDataLoader> loader;
}  // namespace

EncountersSaveData* EncountersSaveData::Instance() { return loader->instanceLoader.Object(); }

namespace {
int ReachableReputation(int value) { return std::clamp(value, 0, EncountersSaveData::kMaxReputation); }
}  // namespace

int EncountersSaveData::Reputation() const { return reputation ? ReachableReputation(reputation->Value()) : 0; }

void EncountersSaveData::SetReputation(int value) {
  if (reputation) reputation->SetValue(ReachableReputation(value));
}

SavableJsonObject<EncounterSaveDataList>& EncountersSaveData::SaveDataList() {
  if (!saveDataList_)
    saveDataList_ = std::make_unique<SavableJsonObject<EncounterSaveDataList>>(name(), SaveLocation::SaveData);
  return *saveDataList_;
}

std::shared_ptr<EncounterSaveDataList> EncountersSaveData::EncounterSaveDatas() {
  std::shared_ptr<EncounterSaveDataList> list = LoadSavedRecord(SaveDataList());
  // Trimming first spares the loop below the dropped records: of 10003 entries the 3 oldest go.
  // AddResult appends after this step, so the list can hold one record too many until the next
  // call.
  if (KeepNewest(list->datas, kMaxRecords))
    engine::Log::WarningFormat(this, "{0} keeps its newest {1} records", name(), kMaxRecords);
  for (EncounterSaveData& data : list->datas) data.reputation = ReachableReputation(data.reputation);
  return list;
}

void EncountersSaveData::AddResult(bool win) {
  // Read before anything changes, since the record stores the value from before the match. With
  // the default offsets, a win at 10 records 10 and moves to 11, while a loss at 1 gives -1, which
  // becomes 0.
  const int before = Reputation();
  EncounterSaveDatas()->datas.push_back(EncounterSaveData{win, before});
  // Added in 64 bits because the offsets are open fields and an int sum could overflow; the clamp
  // brings the result back into int range before the cast.
  const long long next = static_cast<long long>(before) + (win ? winReputationOffset : loseReputationOffset);
  SetReputation(static_cast<int>(std::clamp<long long>(next, 0, kMaxReputation)));
}

void EncountersSaveData::SaveGameResultAndUpdateReputation() {
  VsGameRoundController* controller = VsGameRoundController::Instance();
  if (!controller) return;
  for (const engine::Ref<Creature>& creature : controller->CreatureSequence()) {
    if (!creature || !creature->Stats() || !creature->Stats()->Dead()) continue;
    AddResult(creature->id != 0);
    // Stopping at the first dead creature keeps one match to one record, even when both sides have
    // died.
    return;
  }
}

void EncountersSaveData::AddRandomResults() {
  engine::Random& random = engine::World::Current().random();
  for (int i = 0; i < 10; ++i) AddResult(random.value() > 0.3f);
}

void EncountersSaveData::Clear() {
  EncounterSaveDatas()->datas.clear();
  SetReputation(0);
}

std::optional<EncounterSaveData> EncounterSaveDataNumberSync::Actor() const {
  if (actor_) return actor_;
  EncountersSaveData* saveData = EncountersSaveData::Instance();
  if (!saveData) return std::nullopt;
  const std::vector<EncounterSaveData>& datas = saveData->EncounterSaveDatas()->datas;
  const long long count = static_cast<long long>(datas.size());
  // With 3 records, -1 becomes 2, the newest, and -4 becomes -1, which the range check refuses.
  const long long index = saveDataIndex >= 0 ? saveDataIndex : count + saveDataIndex;
  if (index < 0 || index >= count) return std::nullopt;
  return datas[static_cast<std::size_t>(index)];
}

float EncounterSaveDataNumberSync::SyncValue() {
  std::optional<EncounterSaveData> data = Actor();
  // No record reads as 0, the same as a loss.
  return data && data->win ? 1.f : 0.f;
}

}  // namespace wx
