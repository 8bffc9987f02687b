#pragma once
// Executes the routine commands on its own object when the nearest routine command above it (its
// parent command) starts, or when that command ends normally; with Start it can also stop them
// when the parent ends. A stopped parent neither executes End commands nor stops Start commands.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/object.h"
#include "flow/commands/routine_command_behavior.h"

namespace wx {

class ExeCommandsByParent : public engine::Behaviour {
 public:
  enum class ExeEventTypes : std::int32_t { Start = 0, End = 1 };
  ENGINE_ENUM_NAMES(ExeEventTypes, "ExeCommandsByParent.ExeEventTypes", Start, End)

  ExeEventTypes exeEventType = ExeEventTypes::Start;
  // With Start: stop the commands when the parent ends normally.
  bool stopOnParentEnded = false;
  // Log each execution.
  bool logInfo = false;

  ExeCommandsByParent() = default;
  // A copy listens to its own parent once enabled.
  ExeCommandsByParent(const ExeCommandsByParent& other)
      : Behaviour(other),
        exeEventType(other.exeEventType),
        stopOnParentEnded(other.stopOnParentEnded),
        logInfo(other.logInfo) {}

  // The first routine command on the parent object or further up; none without a parent.
  RoutineCommandBehavior* ParentCommand() const;

  // Listens to the parent command, dropping this component's earlier subscription first. The
  // subscription stays through disables, until the component is destroyed.
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnParentStarted(RoutineCommandBehavior* parent);
  void OnParentEnded(RoutineCommandBehavior* parent);
  void Unsubscribe();
  // The routine commands on this object, in component order; handlers of one may destroy others.
  std::vector<engine::Ref<RoutineCommandBehavior>> Commands() const;
  void ExecuteCommands();
  void StopCommands();

  engine::Ref<RoutineCommandBehavior> subscribed_;
};

}  // namespace wx
