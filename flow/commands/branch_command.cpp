/*
 * Picks one command by testing the branches in list order, then hands it to CommandSteps to
 * execute and wait for. Conditions are collected anew at each test.
 */
#include "flow/commands/branch_command.h"

#include "engine/game_object.h"
#include "flow/commands/command_steps.h"

namespace wx {

std::vector<engine::Ref<SwitchCondition>> BranchCommand::Branch::CommandConditions() const {
  if (!command) return {};
  return CommandSteps::ConditionsOn(command->gameObject());
}

bool BranchCommand::Branch::HasMet() const { return Switch::GetHasMetConditions(CommandConditions(), logic); }

engine::Routine BranchCommand::RoutineCommand() {
  engine::Ref<RoutineCommandBehavior> selected = defaultBranchCommand;
  for (const Branch& branch : branches) {
    if (branch.command && branch.HasMet()) {
      selected = branch.command;
      break;
    }
  }
  // A disabled or inactive pick ends the run; neither later branches nor the default replace it.
  if (!selected || !selected->isActiveAndEnabled()) co_return;
  co_await CommandSteps::ExecuteAndWait(selected);
}

}  // namespace wx
