#pragma once
// The fixture every test uses: a fresh world made current, driven by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/calendar.h"
#include "engine/testing/log_capture.h"
#include "engine/world.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
 protected:
  // The seed of every test world's random source.
  static constexpr int kRandomSeed = 12345;
  EngineTest();
  ~EngineTest() override;
  // The world goes here, before the test's own members, so that destruction callbacks may still
  // use them.
  void TearDown() override;

  World& world() { return *world_; }
  // Everything the world logged during the test.
  LogCapture& logs() { return *logs_; }
  // The world's calendar: 2020-01-01 00:00 UTC at the start, local time = UTC, moved by hand.
  ManualCalendar& calendar() { return *calendar_; }
  // A fresh, empty persistent data folder of this test (removed afterwards).
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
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
  std::shared_ptr<ManualCalendar> calendar_;
  std::filesystem::path dataFolder_;
};

}  // namespace engine::testing
