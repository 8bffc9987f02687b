/*
 * Ties the commands on this object to the runs of a parent command. Enabling finds the parent and
 * adds handlers to its Started and Ended events; the handlers then execute or stop the local
 * commands, looked up anew each time. The parent raises both events per run, so a looping parent
 * triggers them repeatedly.
 */
#include "flow/commands/exe_commands_by_parent.h"

#include <string>
#include <vector>

#include "engine/enum_names.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace wx {

RoutineCommandBehavior* ExeCommandsByParent::ParentCommand() const {
  engine::Transform* parent = transform()->parent();
  if (!parent) return nullptr;
  // The search begins at the parent object, so this object's own commands are never taken for the
  // parent.
  return parent->gameObject()->GetComponentInParent<RoutineCommandBehavior>(true);
}

void ExeCommandsByParent::OnEnable() {
  // Without this, each further enable would add the handlers again and one event would execute the
  // commands several times.
  Unsubscribe();
  RoutineCommandBehavior* parent = ParentCommand();
  if (!parent) return;
  parent->Started.Add(this, &ExeCommandsByParent::OnParentStarted);
  parent->Ended.Add(this, &ExeCommandsByParent::OnParentEnded);
  subscribed_ = parent;
}

void ExeCommandsByParent::OnDestroy() { Unsubscribe(); }

void ExeCommandsByParent::Unsubscribe() {
  // The handle reads as empty once the parent command is destroyed, leaving nothing to remove.
  if (subscribed_) {
    subscribed_->Started.Remove(this, &ExeCommandsByParent::OnParentStarted);
    subscribed_->Ended.Remove(this, &ExeCommandsByParent::OnParentEnded);
  }
  subscribed_ = nullptr;
}

void ExeCommandsByParent::OnParentStarted(RoutineCommandBehavior*) {
  if (exeEventType == ExeEventTypes::Start) ExecuteCommands();
}

void ExeCommandsByParent::OnParentEnded(RoutineCommandBehavior*) {
  // With End, stopOnParentEnded has no effect.
  if (exeEventType == ExeEventTypes::End)
    ExecuteCommands();
  else if (stopOnParentEnded)
    StopCommands();
}

std::vector<engine::Ref<RoutineCommandBehavior>> ExeCommandsByParent::Commands() const {
  const std::vector<RoutineCommandBehavior*> found = GetComponents<RoutineCommandBehavior>();
  return {found.begin(), found.end()};
}

void ExeCommandsByParent::ExecuteCommands() {
  const std::vector<engine::Ref<RoutineCommandBehavior>> commands = Commands();
  if (logInfo) {
    std::string names;
    for (const engine::Ref<RoutineCommandBehavior>& command : commands) {
      if (!names.empty()) names += ", ";
      names += command.ToString();
    }
    engine::Log::InfoFormat(this, "Exe commands by parent on {0}: {1}", exeEventType, names);
  }
  // A command's handlers may destroy the ones after it.
  for (const engine::Ref<RoutineCommandBehavior>& command : commands)
    if (command) command->Execute();
}

void ExeCommandsByParent::StopCommands() {
  // Idle commands get Stop too: they raise no Stopped, but their OnStopped still runs.
  for (const engine::Ref<RoutineCommandBehavior>& command : Commands())
    if (command) command->Stop();
}

}  // namespace wx
