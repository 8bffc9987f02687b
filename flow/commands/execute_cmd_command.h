#pragma once
// Runs another command, and by default waits for one full run of it. Stopping this command does
// not stop the other one: its run goes on to its end.
#include "engine/object.h"
#include "engine/routine.h"
#include "flow/commands/routine_command_behavior.h"

namespace wx {

class ExecuteCmdCommand : public RoutineCommandBehavior {
 public:
  engine::Ref<RoutineCommandBehavior> command;
  // Wait for one full run of the command; otherwise only execute it.
  bool waitCommandComplete = true;

 protected:
  engine::Routine RoutineCommand() override;
};

}  // namespace wx
