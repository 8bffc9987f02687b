#pragma once
// Holds until StopHangOn is called. Every run starts holding again, so a StopHangOn before the run
// has no effect on it.
#include "engine/routine.h"
#include "flow/commands/routine_command_behavior.h"

namespace wx {

class HangOnCommand : public RoutineCommandBehavior {
 public:
  // For scene bindings: ends the run that holds.
  void StopHangOn() { isHangOn = false; }

 protected:
  engine::Routine RoutineCommand() override;
  void OnBeforeStarted() override { isHangOn = true; }

 private:
  bool isHangOn = false;
};

}  // namespace wx
