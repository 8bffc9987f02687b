/*
 * Runs the commands found on direct children one at a time, waiting for each. A run walks the list
 * gathered at its start, while stopping gathers a fresh one. The variant with conditions tests
 * them once, before the first child.
 */
#include "flow/commands/sequence_command.h"

#include "engine/game_object.h"
#include "flow/commands/command_steps.h"

namespace wx {

bool SequenceCommand::IsSwitchedOn(const RoutineCommandBehavior* command) {
  return command->gameObject()->activeSelf() && command->enabled();
}

std::vector<engine::Ref<RoutineCommandBehavior>> SequenceCommand::GatherSequence() const {
  std::vector<engine::Ref<RoutineCommandBehavior>> sequence;
  for (engine::Transform* child : transform()->children())
    if (auto* command = child->gameObject()->GetComponent<RoutineCommandBehavior>()) sequence.emplace_back(command);
  return sequence;
}

engine::Routine SequenceCommand::RunSequence() {
  const std::vector<engine::Ref<RoutineCommandBehavior>> sequence = GatherSequence();
  for (const engine::Ref<RoutineCommandBehavior>& command : sequence) {
    // Tested when the command's turn comes, so an earlier command can still switch a later one on
    // or off, or destroy it.
    if (!command || !IsSwitchedOn(command.get())) continue;
    co_await CommandSteps::ExecuteAndWait(command);
  }
}

void SequenceCommand::OnStopped() {
  for (const engine::Ref<RoutineCommandBehavior>& command : GatherSequence())
    if (command && IsSwitchedOn(command.get()) && command->IsExecuting()) command->Stop();
}

std::vector<engine::Ref<SwitchCondition>> SequenceCommandWithConditions::Conditions() const {
  return CommandSteps::ConditionsOn(gameObject());
}

engine::Routine SequenceCommandWithConditions::RoutineCommand() {
  // Unmet conditions just end the body, so the run still counts as finished normally.
  if (!Switch::GetHasMetConditions(Conditions(), logic)) co_return;
  co_await RunSequence();
}

}  // namespace wx
