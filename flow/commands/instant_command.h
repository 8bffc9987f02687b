#pragma once
// Raises `started`, lets a number of rendered frames or physics steps pass, raises `ended`, and
// can then destroy itself or its object.
#include <cstdint>

#include "engine/enum_names.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "flow/commands/routine_command_behavior.h"

namespace wx {

class InstantCommand : public RoutineCommandBehavior {
 public:
  enum class FrameType : std::int32_t { Frame = 0, PhysicsStep = 1 };
  ENGINE_ENUM_NAMES(FrameType, "InstantCommand.FrameType", Frame, PhysicsStep)
  // Behaviour: the command component; SceneObject: the command's whole object.
  enum class DestroyTarget : std::int32_t { None = 0, Behaviour = 1, SceneObject = 2 };
  ENGINE_ENUM_NAMES(DestroyTarget, "InstantCommand.DestroyTarget", None, Behaviour, SceneObject)

  engine::SceneEvent<void> started;
  // Frames or physics steps between `started` and `ended`; none for 0 or less.
  int delayFrames = 0;
  FrameType delayFrameType = FrameType::Frame;
  engine::SceneEvent<void> ended;
  // Destroyed after `ended`, at the end of the frame, so the run still ends normally.
  DestroyTarget destroyOnEnded = DestroyTarget::None;

 protected:
  engine::Routine RoutineCommand() override;
};

}  // namespace wx
