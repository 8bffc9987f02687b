#pragma once
// Waits until another command is executing, or is not, or until a time-out of scaled seconds.
#include <cstdint>

#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "flow/commands/routine_command_behavior.h"

namespace wx {

class WaitCommandCommand : public RoutineCommandBehavior {
 public:
  enum class CommandStateType : std::int32_t { NotExecuting = 0, Executing = 1 };
  ENGINE_ENUM_NAMES(CommandStateType, "WaitCommandCommand.CommandStateType", NotExecuting, Executing)

  // None: the state counts as reached.
  engine::Ref<RoutineCommandBehavior> command;
  CommandStateType waitForState = CommandStateType::Executing;
  // Give up after this many seconds of scaled time; 0 or less waits without limit.
  float timeOut = 0;

 protected:
  engine::Routine RoutineCommand() override;

 private:
  bool HasArrivedAtWaitingState() const;
};

}  // namespace wx
