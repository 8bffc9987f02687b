/*
 * Passes a routine command's three events on to events bound in a scene, leaving out the command
 * argument. Awake subscribes and OnDestroy takes the same three subscriptions back. A target
 * assigned after Awake is not subscribed to here.
 */
#include "flow/commands/routine_command_behavior_event_trigger.h"

#include "engine/log.h"
#include "framework/extensions/transform_extension_methods.h"

namespace wx {

void RoutineCommandBehaviorEventTrigger::Awake() {
  if (!target) {
    engine::Log::WarningFormat(this, "Target of {0} is null! Path = {1}", this,
                               TransformExtensionMethods::HierarchyName(transform()));
    return;
  }
  target->Started.Add(this, &RoutineCommandBehaviorEventTrigger::OnTargetStarted);
  target->Ended.Add(this, &RoutineCommandBehaviorEventTrigger::OnTargetEnded);
  target->Stopped.Add(this, &RoutineCommandBehaviorEventTrigger::OnTargetStopped);
  // A command that is already running raised Started before this object subscribed, so that start
  // is made up for here. Without it, listeners could get a Stopped or Ended with no start before
  // it.
  if (target->IsExecuting()) started.Invoke();
}

void RoutineCommandBehaviorEventTrigger::OnDestroy() {
  if (!target) return;
  target->Started.Remove(this, &RoutineCommandBehaviorEventTrigger::OnTargetStarted);
  target->Ended.Remove(this, &RoutineCommandBehaviorEventTrigger::OnTargetEnded);
  target->Stopped.Remove(this, &RoutineCommandBehaviorEventTrigger::OnTargetStopped);
}

void RoutineCommandBehaviorEventTrigger::Reset() {
  if (!target) target = GetComponent<RoutineCommandBehavior>();
}

void RoutineCommandBehaviorEventTrigger::OnTargetStarted(RoutineCommandBehavior*) { started.Invoke(); }
void RoutineCommandBehaviorEventTrigger::OnTargetEnded(RoutineCommandBehavior*) { ended.Invoke(); }
void RoutineCommandBehaviorEventTrigger::OnTargetStopped(RoutineCommandBehavior*) { stopped.Invoke(); }

}  // namespace wx
