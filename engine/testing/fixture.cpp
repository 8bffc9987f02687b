#include "engine/testing/fixture.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/files.h"

namespace engine::testing {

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
