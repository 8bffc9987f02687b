#include "framework/random/weighted_randomizer_memory.h"

#include "engine/log.h"
#include "engine/world.h"

namespace wx {

namespace {
const engine::PerWorld<WeightedRandomizerMemoryStorage::MemorySaverTable> kSavers;
}

std::string WeightedRandomizerMemoryStorage::SaveKey(std::string_view memoryKey) {
  return std::string(kSaveKeyPrefix) + std::string(memoryKey);
}

std::shared_ptr<WeightedRandomizerMemory> WeightedRandomizerMemoryStorage::GetMemory(
    const WeightedRandomizerMemorySettings& settings) {
  const std::string key = SaveKey(settings.memoryKey);
  auto& savers = *kSavers;
  auto it = savers.find(key);
  if (it == savers.end()) {
    // The save document and the preferences store are not there yet: keep the memory in the run.
    if (settings.saveMethod != SaveLocation::Runtime)
      engine::Log::WarningFormat("The save location {0} is not available yet: the randomizer memory {1} is kept for this run only.",
                                 settings.saveMethod, key);
    it = savers.emplace(key, MemorySaver{settings.saveMethod, nullptr}).first;
  }
  if (!it->second.value) it->second.value = std::make_shared<WeightedRandomizerMemory>();
  return it->second.value;
}

const WeightedRandomizerMemoryStorage::MemorySaverTable& WeightedRandomizerMemoryStorage::memorySaverDict() {
  return *kSavers;
}

}  // namespace wx
