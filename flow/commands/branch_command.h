#pragma once
// Runs the first branch whose conditions hold, or else the default command, and waits for it. A
// branch's conditions are the condition components on its command's object, so a branch whose
// command object has none always holds.
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "flow/commands/routine_command_behavior.h"
#include "flow/switches/switch.h"
#include "flow/switches/switch_condition.h"

namespace wx {

class BranchCommand : public RoutineCommandBehavior {
 public:
  struct Branch {
    engine::Ref<RoutineCommandBehavior> command;
    Switch::LogicType logic = Switch::LogicType::And;

    // The condition components on the command's object; none without a command.
    std::vector<engine::Ref<SwitchCondition>> CommandConditions() const;
    // Whether the conditions hold (an empty list holds, so a branch without a command does too;
    // the branch command never picks such a branch).
    bool HasMet() const;
  };

  // Tried in order.
  std::vector<Branch> branches{Branch{}};
  // Run when no branch holds.
  engine::Ref<RoutineCommandBehavior> defaultBranchCommand;

 protected:
  engine::Routine RoutineCommand() override;
};

}  // namespace wx
