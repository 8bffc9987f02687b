#pragma once
// Turns a routine command's Started, Ended and Stopped into event fields that scenes bind.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "flow/commands/routine_command_behavior.h"

namespace wx {

class RoutineCommandBehaviorEventTrigger : public engine::Behaviour {
 public:
  engine::Ref<RoutineCommandBehavior> target;
  engine::SceneEvent<void> started;
  engine::SceneEvent<void> ended;
  engine::SceneEvent<void> stopped;

  // Subscribes to the target (warns when there is none); raises `started` at once when the
  // target is already executing.
  void Awake() override;
  void OnDestroy() override;
  // Called by authoring tools when the component is reset: an empty target becomes the routine
  // command on the same object.
  void Reset();

 private:
  void OnTargetStarted(RoutineCommandBehavior* command);
  void OnTargetEnded(RoutineCommandBehavior* command);
  void OnTargetStopped(RoutineCommandBehavior* command);
};

}  // namespace wx
