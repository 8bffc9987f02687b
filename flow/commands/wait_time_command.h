#pragma once
// Waits a time of scaled or real seconds, or a time drawn anew at every run.
#include "engine/routine.h"
#include "flow/commands/routine_command_behavior.h"
#include "framework/values/random_range.h"

namespace wx {

class WaitTimeCommand : public RoutineCommandBehavior {
 public:
  // Draw `time` from `randomTimeRange` at the start of every run; it keeps the last draw.
  bool randomizeTime = false;
  // Seconds; 0 or less ends at once.
  float time = 1;
  RandomRangeFloat randomTimeRange{1, 2};
  // Count real time instead of scaled time.
  bool ignoreTimeScale = false;

  float Time() const { return time; }
  void SetTime(float seconds) { time = seconds; }

 protected:
  engine::Routine RoutineCommand() override;
};

}  // namespace wx
