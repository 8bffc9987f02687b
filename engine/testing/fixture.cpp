#include "engine/testing/fixture.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/files.h"

namespace engine::testing {

namespace {

// No test reads or writes the player's own data folder: a test process starts with a fresh one,
// where a world with no folder of its own (a second game in one test, a game a test starts)
// keeps its saves and preferences. Removed when the process ends.
class ProcessDataFolder {
 public:
  ProcessDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wuxing-test-process-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) {
      path_ = made;
      setenv("WUXING_DATA_DIR", made, 1);
    }
  }
  ~ProcessDataFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path path_;
};
const ProcessDataFolder processDataFolder;

}  // namespace

EngineTest::EngineTest()
    : world_(std::make_unique<World>()),
      scope_(std::make_unique<WorldScope>(*world_)),
      logs_(std::make_unique<LogCapture>()),
      calendar_(std::make_shared<ManualCalendar>()) {
  Calendar::SetCurrent(calendar_);
  world_->random().InitState(kRandomSeed);
  std::string pattern = (std::filesystem::temp_directory_path() / "wuxing-test-XXXXXX").string();
  if (char* made = mkdtemp(pattern.data())) dataFolder_ = made;
  Files::SetPersistentDataPath(dataFolder_);
}

EngineTest::~EngineTest() { TearDown(); }

void EngineTest::TearDown() {
  // The world goes while still current, so that destruction callbacks see it.
  if (!world_) return;
  logs_.reset();
  world_.reset();
  scope_.reset();
  std::error_code ignored;
  if (!dataFolder_.empty()) std::filesystem::remove_all(dataFolder_, ignored);
}

}  // namespace engine::testing
