#pragma once
// Waits until the conditions on its own object hold (none: it ends at once).
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "flow/commands/routine_command_behavior.h"
#include "flow/switches/switch.h"
#include "flow/switches/switch_condition.h"

namespace wx {

class WaitConditionsCommand : public RoutineCommandBehavior {
 public:
  Switch::LogicType logic = Switch::LogicType::And;

  // The condition components on the command's own object.
  std::vector<engine::Ref<SwitchCondition>> Conditions() const;

 protected:
  // The conditions are gathered once per run.
  engine::Routine RoutineCommand() override;
};

}  // namespace wx
