#pragma once
// A routine command with a time limit that its body polls to end itself; nothing is stopped by
// the limit on its own.
#include "flow/commands/routine_command_behavior.h"

namespace wx {

class RoutineCommandBehaviorWithTimeLimit : public RoutineCommandBehavior {
 public:
  // Real seconds; 0 means no limit.
  float timeLimit = 0;

  float TimeLimit() const { return timeLimit; }
  // Negative values (and NaN) become 0, no limit.
  void SetTimeLimit(float value) { timeLimit = value > 0 ? value : 0.f; }
  // More than `timeLimit` real seconds have passed since the run began; false while idle.
  bool IsTimeOut() const { return timeLimit > 0 && TimeExecuted() > timeLimit; }

 protected:
  RoutineCommandBehaviorWithTimeLimit() = default;
  RoutineCommandBehaviorWithTimeLimit(const RoutineCommandBehaviorWithTimeLimit&) = default;
};

}  // namespace wx
