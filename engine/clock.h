#pragma once
// The game clock of one world: scaled time, real time, frame count, time scale and physics step.
#include <cstdint>
#include <functional>

namespace engine {

class Clock {
 public:
  // Scaled seconds since the world started (advances by deltaTime each frame; during a physics
  // step, the physics time).
  float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
  double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
  // Scaled seconds of this frame (the physics step while in one).
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Seconds of the real clock; by default it advances with the frames' unscaled time, and a
  // source can be injected (the app uses the machine's steady clock).
  double realtimeSinceStartup() const { return realSource_ ? realSource_() : unscaledTime_; }
  void SetRealtimeSource(std::function<double()> source) { realSource_ = std::move(source); }

  int frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 || scale != scale ? 0.f : scale; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0.0001f ? step : 0.0001f; }
  float fixedTime() const { return static_cast<float>(fixedTime_); }
  // The longest scaled frame: a slow frame is counted as this long at most.
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds > 0 ? seconds : 0.f; }
  bool inFixedTimeStep() const { return inFixedStep_; }
  // One frame of a clock that no world drives, on which routines are played apart from the
  // world's frames (RoutineScheduler::SetStartClock); the world advances its own.
  void AdvanceApart(float unscaledDelta) { BeginFrame(unscaledDelta); }

 private:
  friend class World;
  void BeginFrame(float unscaledDelta);
  // Starts the next physics step due this frame (advancing the physics time); false when none.
  bool NextFixedStep();

  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;
  float maximumDeltaTime_ = 1.f / 3.f;
  int frameCount_ = 0;
  bool inFixedStep_ = false;
  std::function<double()> realSource_;
};

}  // namespace engine
