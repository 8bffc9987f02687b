/*
 * Answers from the command's present execution state and turns its run events into change
 * announcements. Enabling subscribes and remembers the command in listened_; disabling, or
 * enabling again, unsubscribes through that reference.
 */
#include "flow/conditions/switch_condition_command_is_executing.h"

#include "engine/game_object.h"

namespace wx {

namespace {
// Subscribing and unsubscribing walk this same list, so an event added here is handled by both.
constexpr RoutineCommandBehavior::BasicEvent RoutineCommandBehavior::*kWatchedEvents[] = {
    &RoutineCommandBehavior::Ended,
    &RoutineCommandBehavior::Started,
    &RoutineCommandBehavior::Stopped,
};
}  // namespace

bool SwitchConditionCommandIsExecuting::HasMetCondition() const {
  // The null test comes first, so a missing command gives false even with isExecuting off.
  return command && command->IsExecuting() == isExecuting;
}

std::string SwitchConditionCommandIsExecuting::ConditionDescription() const {
  if (!command) return "未指定Command，永远为false";
  return "Command " + command->gameObject()->name() + " " + (isExecuting ? "正在执行" : "未执行");
}

void SwitchConditionCommandIsExecuting::OnEnable() {
  // Announced before the null check, so listeners re-evaluate even when no command is set.
  OnConditionChanged();
  StopListening();
  if (!command) return;
  // The public command may be reassigned while enabled; removal must still reach the one
  // subscribed to.
  listened_ = command;
  for (auto event : kWatchedEvents)
    (command.get()->*event).Add(this, &SwitchConditionCommandIsExecuting::HandleCommandEvent);
}

void SwitchConditionCommandIsExecuting::OnDisable() { StopListening(); }

void SwitchConditionCommandIsExecuting::StopListening() {
  if (listened_)
    for (auto event : kWatchedEvents)
      (listened_.get()->*event).Remove(this, &SwitchConditionCommandIsExecuting::HandleCommandEvent);
  listened_.reset();
}

void SwitchConditionCommandIsExecuting::HandleCommandEvent(RoutineCommandBehavior*) { OnConditionChanged(); }

}  // namespace wx
