#pragma once
// The memory of a weighted randomizer: the identifiers of its past choices, kept per memory key
// under the save key "wrnd-" + key as {"pastChoiceIdentifiers":[...]}, and shared by every
// randomizer of that key for the whole run.
//
// The framework keeps run-time memories itself. Memories in a save document or the preferences
// store come from the store that the persistence subsystem installs for the world (the framework
// cannot depend on it); until one is installed they are kept for the run, with a warning.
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

class SaveData;  // the persistence subsystem's save document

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

  // When set, the memory is kept in this document instead of at saveMethod (not serialized).
  const std::shared_ptr<wx::SaveData>& SaveData() const { return saveData_; }
  void SetSaveData(std::shared_ptr<wx::SaveData> document) { saveData_ = std::move(document); }

 private:
  std::shared_ptr<wx::SaveData> saveData_;
};
ENGINE_JSON_FIELDS(WeightedRandomizerMemorySettings, memoryKey, pastChoiceWeightScale, saveMethod, logInfo);

// The memories of the current world, by save key. The memory objects are changed in place by the
// randomizers that use them.
class WeightedRandomizerMemoryStorage {
 public:
  using MemorySource = std::function<std::shared_ptr<WeightedRandomizerMemory>()>;

  struct MemorySaver {
    SaveLocation location = SaveLocation::Runtime;
    // The memory last handed out; for the run-time location, the memory itself.
    std::shared_ptr<WeightedRandomizerMemory> value;
    // For saved locations: the stored memory, created and stored empty when there is none.
    MemorySource valueNotNull;
  };

  // How memories outside the run reach their stores.
  struct SavedMemoryStore {
    // The source of the memory under the save key at a saved location (any but Runtime).
    std::function<MemorySource(const std::string& saveKey, SaveLocation location)> makeSaver;
    // The memory under the save key in the document, created and put there when it has none.
    std::function<std::shared_ptr<WeightedRandomizerMemory>(const std::string& saveKey,
                                                            const std::shared_ptr<wx::SaveData>& document)>
        inDocument;
  };
  // For the current world. Memories already handed out keep where they are.
  static void SetSavedMemoryStore(SavedMemoryStore store);
  static bool HasSavedMemoryStore();
  using MemorySaverTable = std::map<std::string, MemorySaver, std::less<>>;

  static constexpr std::string_view kSaveKeyPrefix = "wrnd-";
  static std::string SaveKey(std::string_view memoryKey);

  // The memory under the settings' save key, created empty on first use: in the settings'
  // document when one is set, else at saveMethod. The first settings seen for a key decide its
  // location for the rest of the run.
  static std::shared_ptr<WeightedRandomizerMemory> GetMemory(const WeightedRandomizerMemorySettings& settings);

  static const MemorySaverTable& memorySaverDict();
};

}  // namespace wx
