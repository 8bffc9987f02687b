#pragma once
// Saves the save file as a step of a scene's command flow, loading it first (which installs the
// save engine) when the engine is not installed yet. It reports whether the save succeeded.
#include <string>

#include "engine/routine.h"
#include "engine/scene_event.h"
#include "flow/commands/routine_command_behavior_with_time_limit.h"
#include "framework/typed_events.h"

namespace wx {

class SaveFile;

class SaveEngineSaveCommand : public RoutineCommandBehaviorWithTimeLimit {
 public:
  // Wait until the save has completed (or the time limit passed) before the command ends.
  bool waitSavingComplete = false;
  // Raised when the save's outcome is known by the end of the run: onFail with its message, which
  // is "Time Out" when the time limit passed first. A save that completes after a run that did not
  // wait raises nothing and is recorded in the fields below.
  engine::SceneEvent<void> onSuccess;
  StringEvent onFail;

  // Of the current run.
  bool hasCompleted = false;
  bool success = false;
  std::string message;

  SaveEngineSaveCommand() = default;
  // A copy is idle and waits for no save.
  SaveEngineSaveCommand(const SaveEngineSaveCommand& other)
      : RoutineCommandBehaviorWithTimeLimit(other),
        waitSavingComplete(other.waitSavingComplete),
        onSuccess(other.onSuccess),
        onFail(other.onFail) {}
  ~SaveEngineSaveCommand() override;

 protected:
  engine::Routine RoutineCommand() override;

 private:
  void HandleSaveCompleted(SaveFile* saveFile, bool saved, std::string saveMessage);
  void StopListening();
  void Report();

  engine::Ref<SaveFile> listened_;
};

}  // namespace wx
