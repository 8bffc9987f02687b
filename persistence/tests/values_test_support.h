#pragma once
// What the saved-value tests share: a world whose save file has started on the memory engine
// (so its current document exists and is loaded), and a record of a savable's changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/preferences.h"
#include "engine/testing/fixture.h"
#include "persistence/document/save_data.h"
#include "persistence/document/save_file.h"
#include "persistence/document/temp_save_engine.h"
#include "persistence/tests/save_test_support.h"
#include "persistence/values/savable.h"

namespace wx::values_test {

class ValuesTest : public engine::testing::EngineTest {
 protected:
  ValuesTest() {
    save_test::StartSaveSystem(memory);
    logs().Clear();
  }

  SaveData& Current() { return *file->Data(); }
  engine::Preferences& Prefs() { return world().prefs(); }

  SaveFile* file = save_test::MakeSaveFile();
  TempSaveEngine* memory = world().resources().Create<TempSaveEngine>("memory");
};

// The old values that ValueChanged passed, in order.
template <class T>
class Changes {
 public:
  explicit Changes(Savable<T>& savable) {
    savable.ValueChanged.Add([this](Savable<T>*, T old) { olds.push_back(old); });
  }
  std::vector<T> olds;
};

}  // namespace wx::values_test
