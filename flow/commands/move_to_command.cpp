/*
 * Blends the target from a start pose, read once per run, towards the waypoint's current pose, one
 * step per frame until the tweener completes. The run ends early if target or waypoint is gone.
 */
#include "flow/commands/move_to_command.h"

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/world.h"
#include "framework/extensions/transform_extension_methods.h"

namespace wx {

engine::Routine MoveToCommand::RoutineCommand() {
  if (!target || !destWaypoint) co_return;
  const bool local = transformSpace == TransformSpace::Local;
  const engine::Vector3 startPosition = local ? target->localPosition() : target->position();
  const engine::Quaternion startRotation = local ? target->localRotation() : target->rotation();
  // The tweener outlives the run, so without the reset a second run would find it completed and
  // move nothing.
  tweener.SetTimeElapsed(0);
  while (!tweener.IsCompleted()) {
    co_await engine::NextFrame();
    tweener.SetTimeElapsed(tweener.TimeElapsed() + world().time().deltaTime());
    // Either end may have gone meanwhile.
    if (!target || !destWaypoint) co_return;

    engine::Vector3 destPosition = destWaypoint->position();
    engine::Quaternion destRotation = destWaypoint->rotation();
    if (local) {
      // Converted every frame because the parent may move as well; without a parent, local and
      // world values are the same.
      if (const engine::Transform* parent = target->parent()) {
        destPosition = parent->InverseTransformPoint(destPosition);
        destRotation = TransformExtensionMethods::WorldToLocalRotationInParent(target.get(), destRotation);
      }
    }
    // The blend always starts from the fixed start: from x = 0 towards 8, t = 0.25 gives 2; if the
    // waypoint has moved to 12 by t = 0.5, x is 6.
    const float t = engine::Mathf::Clamp01(tweener.Value());
    // At the end the waypoint itself, without the rounding of an interpolation.
    const engine::Vector3 position = t >= 1 ? destPosition : engine::Vector3::Lerp(startPosition, destPosition, t);
    const engine::Quaternion rotation =
        t >= 1 ? destRotation : engine::Quaternion::Slerp(startRotation, destRotation, t);
    if (local) {
      target->SetLocalPosition(position);
      if (tweenRotation) target->SetLocalRotation(rotation);
    } else {
      target->SetPosition(position);
      if (tweenRotation) target->SetRotation(rotation);
    }
  }
}

}  // namespace wx
