#pragma once
// A saved collection of stamps, oldest first, kept in the current document under the storage's
// asset name; a saved list longer than kMaxStamps keeps its newest stamps.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/json.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "persistence/values/savable_json_object.h"
#include "progression/stamp.h"

namespace wx {

struct StampList {
  std::vector<Stamp> stamps;
};
ENGINE_JSON_FIELDS(StampList, stamps);

class StampStorage : public engine::Asset {
 public:
  static constexpr std::size_t kMaxStamps = 1000;

  using Asset::Asset;

  engine::Event<StampStorage*> StampsChanged;

  // The saved list (an empty one is made and stored when none is saved).
  std::vector<Stamp>& Stamps();
  void AddStamp(const Stamp& stamp);
  // Removes the first equal stamp; raises StampsChanged also when there was none.
  void RemoveStamp(const Stamp& stamp);
  // Clamped to the list; nothing on an empty list.
  void RemoveStampAt(int index);
  void RemoveLastStampAt(int indexFromLast);
  // None on an empty list, else the clamped entry.
  const Stamp* GetStampAt(int index);
  void AddRandomStampFromAssetStorage(int storageId);
  void AddStampByAsset(StampAsset* asset);
  void OnStampsChanged() { StampsChanged.Invoke(this); }
  void LogInfo();

 private:
  SavableJsonObject<StampList>& StampListSaver();
  std::unique_ptr<SavableJsonObject<StampList>> stampList_;
};

}  // namespace wx
