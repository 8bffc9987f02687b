#pragma once
// Holds a scene's command flow until the save file has been loaded (successfully or not), or the
// time limit has passed.
#include "engine/enum_names.h"
#include "engine/routine.h"
#include "flow/commands/routine_command_behavior_with_time_limit.h"

namespace wx {

class SaveEngineWaitLoadedCommand : public RoutineCommandBehaviorWithTimeLimit {
 public:
  enum class WaitCondition { LoadedOnce = 0 };
  ENGINE_ENUM_NAMES(WaitCondition, "SaveEngineWaitLoadedCommand.WaitCondition", LoadedOnce)

  WaitCondition waitCondition = WaitCondition::LoadedOnce;

  // Whether the wait condition holds now.
  bool HasMetCondition() const;

 protected:
  engine::Routine RoutineCommand() override;
};

}  // namespace wx
