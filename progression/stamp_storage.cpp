/*
 * Reads and edits the saved list of stamps through one lazily made saver. The editing methods
 * fetch the list through Stamps, which also trims it, and raise StampsChanged once the edit is
 * complete, so listeners can read the new state.
 */
#include "progression/stamp_storage.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/log.h"
#include "progression/encounter_saved_record.h"

namespace wx {

SavableJsonObject<StampList>& StampStorage::StampListSaver() {
  // Made on first use and then kept, so the key is the storage's name at that moment.
  if (!stampList_) stampList_ = std::make_unique<SavableJsonObject<StampList>>(name(), SaveLocation::SaveData);
  return *stampList_;
}

std::vector<Stamp>& StampStorage::Stamps() {
  std::vector<Stamp>& stamps = LoadSavedRecord(StampListSaver())->stamps;
  if (KeepNewest(stamps, kMaxStamps))
    engine::Log::WarningFormat(this, "{0} keeps its newest {1} stamps", name(), kMaxStamps);
  return stamps;
}

void StampStorage::AddStamp(const Stamp& stamp) {
  std::vector<Stamp>& stamps = Stamps();
  stamps.push_back(stamp);
  // Trimmed after the push, so a full list of 1000 loses its oldest stamp and not the new one.
  KeepNewest(stamps, kMaxStamps);
  OnStampsChanged();
}

void StampStorage::RemoveStamp(const Stamp& stamp) {
  std::vector<Stamp>& stamps = Stamps();
  if (auto found = std::find(stamps.begin(), stamps.end(), stamp); found != stamps.end()) stamps.erase(found);
  OnStampsChanged();
}

void StampStorage::RemoveStampAt(int index) {
  std::vector<Stamp>& stamps = Stamps();
  const int at = ClampedIndex(index, stamps.size());
  if (at < 0) return;
  stamps.erase(stamps.begin() + at);
  OnStampsChanged();
}

void StampStorage::RemoveLastStampAt(int indexFromLast) {
  // With 4 stamps, 0 removes index 3, the newest; 10 gives -7, which is clamped to the oldest.
  RemoveStampAt(static_cast<int>(static_cast<long long>(Stamps().size()) - 1 - indexFromLast));
}

const Stamp* StampStorage::GetStampAt(int index) {
  std::vector<Stamp>& stamps = Stamps();
  const int at = ClampedIndex(index, stamps.size());
  // Points into the list itself, so it must not be used after stamps are added or removed.
  return at < 0 ? nullptr : &stamps[static_cast<std::size_t>(at)];
}

void StampStorage::AddRandomStampFromAssetStorage(int storageId) {
  if (StampAssetStorage* storage = StampAssetStorage::GetById(storageId)) AddStamp(storage->GenerateRandomStamp());
}

void StampStorage::AddStampByAsset(StampAsset* asset) {
  if (asset) AddStamp(asset->GenerateStamp());
}

void StampStorage::LogInfo() {
  std::string joined;
  for (const Stamp& stamp : Stamps()) joined += (joined.empty() ? "" : ", ") + stamp.ToString();
  engine::Log::Info(engine::Format("{0} Stamps: {1}", Stamps().size(), joined), this);
}

}  // namespace wx
