/*
 * Raises two events around a counted wait, then requests the chosen destruction.
 */
#include "flow/commands/instant_command.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace wx {

engine::Routine InstantCommand::RoutineCommand() {
  // Handlers of either event may destroy this command, so the handle is tested before any member
  // is read again.
  const engine::Ref<InstantCommand> self(this);
  started.Invoke();
  if (!self) co_return;
  for (int counter = 0; counter < delayFrames; ++counter) {
    if (delayFrameType == FrameType::PhysicsStep)
      co_await engine::WaitForFixedUpdate();
    else
      co_await engine::NextFrame();
  }
  ended.Invoke();
  if (!self) co_return;
  switch (destroyOnEnded) {
    case DestroyTarget::Behaviour:
      engine::Destroy(this);
      break;
    case DestroyTarget::SceneObject:
      engine::Destroy(gameObject());
      break;
    case DestroyTarget::None:
      break;
  }
}

}  // namespace wx
