#pragma once
// Loads the save file as a step of a scene's command flow, installing the save engine first when
// it is not installed, and reports the outcome through bound events.
#include <string>

#include "engine/routine.h"
#include "engine/scene_event.h"
#include "flow/commands/routine_command_behavior_with_time_limit.h"
#include "framework/typed_events.h"

namespace wx {

class SaveFile;

class SaveEngineLoadCommand : public RoutineCommandBehaviorWithTimeLimit {
 public:
  engine::SceneEvent<void> onSuccess;
  // With the failure's message: empty when the engine was not installed, "Time Out" after the
  // time limit.
  StringEvent onFail;

  // Of the current run; a run that timed out still records the load's late result here.
  bool hasCompleted = false;
  bool success = false;
  std::string message;

  SaveEngineLoadCommand() = default;
  // A copy is idle and waits for no load.
  SaveEngineLoadCommand(const SaveEngineLoadCommand& other)
      : RoutineCommandBehaviorWithTimeLimit(other), onSuccess(other.onSuccess), onFail(other.onFail) {}
  ~SaveEngineLoadCommand() override;

 protected:
  engine::Routine RoutineCommand() override;

 private:
  void HandleLoadCompleted(SaveFile* saveFile, bool loaded, std::string loadMessage);
  void StopListening();

  engine::Ref<SaveFile> listened_;
};

}  // namespace wx
