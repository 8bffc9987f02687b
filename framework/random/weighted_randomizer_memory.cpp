/*
 * Finds or creates the shared memory for a save key in the current world. A lookup first asks the
 * settings' document, then a per-key table whose entries either own a run-time memory or hold a
 * source made by the installed store. The store has to be installed before the first lookup of a
 * saved key, because an entry keeps the source it was created with.
 */
#include "framework/random/weighted_randomizer_memory.h"

#include "engine/log.h"
#include "engine/world.h"

namespace wx {

namespace {

const engine::PerWorld<WeightedRandomizerMemoryStorage::MemorySaverTable> kSavers;
const engine::PerWorld<WeightedRandomizerMemoryStorage::SavedMemoryStore> kSavedStore;

void WarnKeptForTheRun(SaveLocation location, const std::string& saveKey) {
  engine::Log::WarningFormat(
      "The save location {0} is not available yet: the randomizer memory {1} is kept for this run only.", location,
      saveKey);
}

}  // namespace

std::string WeightedRandomizerMemoryStorage::SaveKey(std::string_view memoryKey) {
  return std::string(kSaveKeyPrefix) + std::string(memoryKey);
}

void WeightedRandomizerMemoryStorage::SetSavedMemoryStore(SavedMemoryStore store) { *kSavedStore = std::move(store); }

bool WeightedRandomizerMemoryStorage::HasSavedMemoryStore() {
  const SavedMemoryStore& store = *kSavedStore;
  return store.makeSaver && store.inDocument;
}

std::shared_ptr<WeightedRandomizerMemory> WeightedRandomizerMemoryStorage::GetMemory(
    const WeightedRandomizerMemorySettings& settings) {
  const std::string key = SaveKey(settings.memoryKey);
  const SavedMemoryStore& store = *kSavedStore;
  // A memory found here does not enter the table, so it does not fix the key's location. A null
  // result falls through to the table.
  if (settings.SaveData() && store.inDocument)
    if (auto memory = store.inDocument(key, settings.SaveData())) return memory;

  auto& savers = *kSavers;
  auto it = savers.find(key);
  if (it == savers.end()) {
    MemorySaver saver{settings.saveMethod, nullptr, nullptr};
    if (settings.saveMethod != SaveLocation::Runtime) {
      if (store.makeSaver) saver.valueNotNull = store.makeSaver(key, settings.saveMethod);
      // An entry without a source stays run-only: a store installed later does not reach it, and
      // the warning is not repeated for the key.
      if (!saver.valueNotNull) WarnKeptForTheRun(settings.saveMethod, key);
    } else if (settings.SaveData()) {
      WarnKeptForTheRun(SaveLocation::SaveData, key);
    }
    it = savers.emplace(key, std::move(saver)).first;
  }
  MemorySaver& saver = it->second;
  if (saver.valueNotNull) {
    // Asked on each call, so the value follows whatever the source returns now.
    saver.value = saver.valueNotNull();
  } else if (!saver.value) {
    saver.value = std::make_shared<WeightedRandomizerMemory>();
  }
  return saver.value;
}

const WeightedRandomizerMemoryStorage::MemorySaverTable& WeightedRandomizerMemoryStorage::memorySaverDict() {
  return *kSavers;
}

}  // namespace wx
