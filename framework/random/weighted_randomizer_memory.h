#pragma once
// The memory of a weighted randomizer: the identifiers of its past choices, kept per memory key
// under the save key "wrnd-" + key as {"pastChoiceIdentifiers":[...]}, and shared by every
// randomizer of that key for the whole run.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/format.h"
#include "engine/json.h"
#include "framework/random/save_location.h"

namespace wx {

struct WeightedRandomizerMemory {
  // Oldest first.
  std::vector<std::string> pastChoiceIdentifiers;

  // An element's identifier when none is given: its text ("null" for a missing object), the
  // decimal text of an integer, the member name of an enumeration value.
  template <engine::FormatArgSource T>
  static std::string AutoMemoryIdentifier(const T& element) {
    return engine::ToText(element);
  }
};
ENGINE_JSON_FIELDS(WeightedRandomizerMemory, pastChoiceIdentifiers);

struct WeightedRandomizerMemorySettings {
  WeightedRandomizerMemorySettings() = default;
  explicit WeightedRandomizerMemorySettings(std::string memoryKey_) : memoryKey(std::move(memoryKey_)) {}

  std::string memoryKey;
  // What a remembered choice's weight is multiplied by, once per time it was chosen.
  float pastChoiceWeightScale = 0.01f;
  SaveLocation saveMethod = SaveLocation::SaveData;
  bool logInfo = false;

  bool UseMemory() const { return !memoryKey.empty(); }
};
ENGINE_JSON_FIELDS(WeightedRandomizerMemorySettings, memoryKey, pastChoiceWeightScale, saveMethod, logInfo);

// The memories of the current world, by save key. The memory objects are changed in place by the
// randomizers that use them.
class WeightedRandomizerMemoryStorage {
 public:
  struct MemorySaver {
    SaveLocation location = SaveLocation::Runtime;
    std::shared_ptr<WeightedRandomizerMemory> value;
  };
  using MemorySaverTable = std::map<std::string, MemorySaver, std::less<>>;

  static constexpr std::string_view kSaveKeyPrefix = "wrnd-";
  static std::string SaveKey(std::string_view memoryKey);

  // The memory under the settings' save key, created empty on first use. The first settings seen
  // for a key decide its location for the rest of the run.
  static std::shared_ptr<WeightedRandomizerMemory> GetMemory(const WeightedRandomizerMemorySettings& settings);

  static const MemorySaverTable& memorySaverDict();
};

}  // namespace wx
