#include "persistence/values/randomizer_memory_store.h"

#include <memory>
#include <string>

#include "framework/random/weighted_randomizer_memory.h"
#include "persistence/values/savable_json_object.h"

namespace wx {

void InstallRandomizerMemoryStore(engine::World& world) {
  using Memory = WeightedRandomizerMemory;
  using Storage = WeightedRandomizerMemoryStorage;
  engine::WorldScope scope(world);
  Storage::SavedMemoryStore store;
  // A memory at a location is held by a saved record for the run, which looks its store up at
  // every access (so a reloaded save file is followed).
  store.makeSaver = [](const std::string& saveKey, SaveLocation location) -> Storage::MemorySource {
    auto saver = std::make_shared<SavableJsonObject<Memory>>(saveKey, location);
    return [saver] { return saver->ValueNotNull(); };
  };
  store.inDocument = [](const std::string& saveKey, const std::shared_ptr<SaveData>& document) {
    return SavableJsonObject<Memory>(saveKey, document).ValueNotNull();
  };
  Storage::SetSavedMemoryStore(std::move(store));
}

}  // namespace wx
