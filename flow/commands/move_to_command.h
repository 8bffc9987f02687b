#pragma once
// Moves an object to a waypoint along a tween, in world or parent-local values, turning it to the
// waypoint's rotation too unless told not to. The waypoint is read anew every frame, so a moving
// one is followed.
#include <cstdint>

#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "flow/commands/routine_command_behavior.h"
#include "transitions/tweener.h"

namespace wx {

class MoveToCommand : public RoutineCommandBehavior {
 public:
  enum class TransformSpace : std::int32_t { World = 0, Local = 1 };
  ENGINE_ENUM_NAMES(TransformSpace, "MoveToCommand.TransformSpace", World, Local)

  // What moves.
  engine::Ref<engine::Transform> target;
  // Where it goes.
  engine::Ref<engine::Transform> destWaypoint;
  TransformSpace transformSpace = TransformSpace::World;
  // The progress of the move, from 0 (the start pose) to 1 (the waypoint); moved on scaled time.
  Tweener tweener{0, 1, 1, EaseType::linear};
  bool tweenRotation = true;

 protected:
  engine::Routine RoutineCommand() override;
};

}  // namespace wx
