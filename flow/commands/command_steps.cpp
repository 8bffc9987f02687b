/*
 * Shared building blocks for command bodies: the frame's duration, a timed wait, running another
 * command to its end, and collecting an object's conditions.
 */
#include "flow/commands/command_steps.h"

#include "engine/world.h"

namespace wx::CommandSteps {

float FrameSeconds(bool ignoreTimeScale) {
  const engine::Clock& clock = engine::Time();
  return ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
}

engine::Routine WaitSeconds(float seconds, bool ignoreTimeScale) {
  // Written as a negation so that NaN also returns without waiting.
  if (!(seconds > 0)) co_return;
  if (ignoreTimeScale)
    co_await engine::WaitForSecondsRealtime(seconds);
  else
    co_await engine::WaitForSeconds(seconds);
}

engine::Routine ExecuteAndWait(engine::Ref<RoutineCommandBehavior> command) {
  if (!command) co_return;
  // Execute ignores a command that is already executing, so the loop below then waits for that run
  // in progress.
  command->Execute();
  while (command && command->IsExecuting()) co_await engine::NextFrame();
}

std::vector<engine::Ref<SwitchCondition>> ConditionsOn(const engine::GameObject* object) {
  std::vector<engine::Ref<SwitchCondition>> conditions;
  if (!object) return conditions;
  for (SwitchCondition* condition : object->GetComponents<SwitchCondition>()) conditions.emplace_back(condition);
  return conditions;
}

}  // namespace wx::CommandSteps
