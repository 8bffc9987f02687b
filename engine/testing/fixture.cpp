#include "engine/testing/fixture.h"

namespace engine::testing {

EngineTest::EngineTest()
    : world_(std::make_unique<World>()),
      scope_(std::make_unique<WorldScope>(*world_)),
      logs_(std::make_unique<LogCapture>()) {}

EngineTest::~EngineTest() { TearDown(); }

void EngineTest::TearDown() {
  // The world goes while still current, so that destruction callbacks see it.
  if (!world_) return;
  logs_.reset();
  world_.reset();
  scope_.reset();
}

}  // namespace engine::testing
