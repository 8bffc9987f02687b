#pragma once
// Slows down, speeds up or freezes game time by a factor for a number of real seconds. The factor
// is one of the time scaler's, so it multiplies with the others; it goes away at every end of a
// run, at Stop and when the command is disabled during a run.
#include "engine/routine.h"
#include "flow/commands/routine_command_behavior.h"
#include "framework/time/time_scaler.h"

namespace wx {

class ScaleTimeCommand : public RoutineCommandBehavior {
 public:
  // The factor; 0 freezes game time.
  float timeScale = 0;
  // Real seconds for which the factor stays, so a frozen game still goes on afterwards.
  float duration = 1;

  ScaleTimeCommand() = default;
  // A copy owns a factor of its own.
  ScaleTimeCommand(const ScaleTimeCommand& other)
      : RoutineCommandBehavior(other), timeScale(other.timeScale), duration(other.duration) {}

  float TimeScale() const { return timeScale; }
  // Values of 0 or less (and NaN) become 0. A run in progress takes the new factor in its next frame.
  void SetTimeScale(float value) { timeScale = value > 0 ? value : 0.f; }

  // The command's factor in the time scaler, made at the first use with the value 1.
  const TimeScaler::Factor& TimeScaleWithSource();

  // Remove the factor whenever the command stops: subscribed on enable, dropped on disable.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  engine::Routine RoutineCommand() override;

 private:
  void RestoreTimeScale(RoutineCommandBehavior* command);

  TimeScaler::Factor timeScaleWithSource;
};

}  // namespace wx
