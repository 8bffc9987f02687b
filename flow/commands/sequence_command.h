#pragma once
// Runs the commands on the children of its object one after another: for each direct child in
// child order, the first routine command on it. A child whose object is switched off itself or
// whose command is disabled is skipped; each other one is executed and waited for. Stopping the
// sequence stops the child that is running, and no further child starts.
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "flow/commands/routine_command_behavior.h"
#include "flow/switches/switch.h"
#include "flow/switches/switch_condition.h"

namespace wx {

class SequenceCommand : public RoutineCommandBehavior {
 protected:
  engine::Routine RoutineCommand() override { return RunSequence(); }
  // Stops every command of the sequence, gathered again, that is switched on and executing.
  void OnStopped() override;

  // The sequence as it stands now.
  std::vector<engine::Ref<RoutineCommandBehavior>> GatherSequence() const;
  // Walks the sequence gathered when it begins; children added or removed meanwhile are not seen.
  engine::Routine RunSequence();

 private:
  static bool IsSwitchedOn(const RoutineCommandBehavior* command);
};

// A sequence that runs only when the conditions on its own object hold (none: it always runs).
class SequenceCommandWithConditions : public SequenceCommand {
 public:
  Switch::LogicType logic = Switch::LogicType::And;

  // The condition components on the command's own object.
  std::vector<engine::Ref<SwitchCondition>> Conditions() const;

 protected:
  engine::Routine RoutineCommand() override;
};

}  // namespace wx
