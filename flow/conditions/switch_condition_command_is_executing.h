#pragma once
// Holds while a command is (or, with isExecuting off, is not) executing; false without a command.
// It announces on every enable and whenever the command starts, stops or ends a run.
#include <string>

#include "engine/object.h"
#include "flow/commands/routine_command_behavior.h"
#include "flow/switches/switch_condition.h"

namespace wx {

class SwitchConditionCommandIsExecuting : public SwitchCondition {
 public:
  engine::Ref<RoutineCommandBehavior> command;
  bool isExecuting = true;

  SwitchConditionCommandIsExecuting() = default;
  SwitchConditionCommandIsExecuting(const SwitchConditionCommandIsExecuting& other)
      : SwitchCondition(other), command(other.command), isExecuting(other.isExecuting) {}

  bool HasMetCondition() const override;
  std::string ConditionDescription() const override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void StopListening();
  void HandleCommandEvent(RoutineCommandBehavior* command);

  // The command whose events reach this condition.
  engine::Ref<RoutineCommandBehavior> listened_;
};

}  // namespace wx
