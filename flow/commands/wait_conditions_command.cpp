/*
 * Re-evaluates one gathered list each frame until the switch logic accepts it.
 */
#include "flow/commands/wait_conditions_command.h"

#include "flow/commands/command_steps.h"

namespace wx {

std::vector<engine::Ref<SwitchCondition>> WaitConditionsCommand::Conditions() const {
  return CommandSteps::ConditionsOn(gameObject());
}

engine::Routine WaitConditionsCommand::RoutineCommand() {
  // Taken before the loop, so a condition added during the wait counts only from the next run.
  const std::vector<engine::Ref<SwitchCondition>> conditions = Conditions();
  while (!Switch::GetHasMetConditions(conditions, logic)) co_await engine::NextFrame();
}

}  // namespace wx
