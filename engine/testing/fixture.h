#pragma once
// The fixture every test uses: a fresh world made current, driven by hand.
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/log_capture.h"
#include "engine/world.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;
  // The world goes here, before the test's own members, so that destruction callbacks may still
  // use them.
  void TearDown() override;

  World& world() { return *world_; }
  // Everything the world logged during the test.
  LogCapture& logs() { return *logs_; }
  // One frame of `seconds` (default a 60 Hz frame).
  void Tick(float seconds = 1.f / 60.f) { world_->Tick(seconds); }
  void RunFor(float seconds, float step = 0.1f) { world_->RunFor(seconds, step); }
  GameObject* Make(std::string name, GameObject* parent = nullptr) {
    return world_->CreateGameObject(std::move(name), parent);
  }

 private:
  std::unique_ptr<World> world_;
  std::unique_ptr<WorldScope> scope_;
  std::unique_ptr<LogCapture> logs_;
};

}  // namespace engine::testing
