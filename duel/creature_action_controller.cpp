/*
 * Runs a creature's actions one at a time from the front of a list. AddAction appends and starts
 * the head if it is idle; DoTheOldestAction subscribes to the action's end and executes it. A
 * normal end arrives through HandleActionEnded and an early stop through HandleActionStopped and
 * Drop. Both take the action out and call Continue, which starts the next one or raises
 * AllActionsEnded.
 */
#include "duel/creature_action_controller.h"

#include <algorithm>

#include "duel/creature.h"
#include "duel/creature_action.h"
#include "engine/log.h"

namespace wx {

CreatureActionController::CreatureActionController(Creature* owner) : creature(owner) {}

engine::GameObject* CreatureActionController::OwnerObject() const {
  return creature ? creature->gameObject() : nullptr;
}

void CreatureActionController::PrepareAction(CreatureAction* action, Creature* target) const {
  action->Target = target;
  action->logInfo = logInfo;
}

void CreatureActionController::AddAction(CreatureAction* action) {
  if (!engine::IsAlive(action)) return;
  // Fixed at this moment: a later SetInstant does not change actions already queued.
  action->Instant = instant_;
  actions.emplace_back(action);
  if (!IsDoingAction()) DoTheOldestAction();
}

void CreatureActionController::DoTheOldestAction() {
  if (IsDoingAction()) {
    engine::Log::Warning("Is doing action, can't do another action now.");
    return;
  }
  if (actions.empty()) {
    engine::Log::Warning("No action to do.");
    return;
  }
  const engine::Ref<CreatureAction> action = actions.front();
  if (!action) {
    // Destroyed while it waited: it can never end.
    actions.erase(actions.begin());
    // Dead heads are passed one by one: with two of them before a living action, this branch runs
    // twice and then the living one starts.
    Continue();
    return;
  }
  // The subscription and running_ must be in place before Execute, because an instant action can
  // end inside that call and HandleActionEnded then clears both.
  Subscribe(action.get());
  running_ = action;
  action->Execute();
  // An instant action has already ended here; one that is neither running nor ended could not run.
  if (action && running_ == action && !action->IsExecuting()) Drop(action.get(), "cannot run");
}

void CreatureActionController::HandleActionEnded(RoutineCommandBehavior* source) {
  auto* action = dynamic_cast<CreatureAction*>(source);
  if (!action) {
    engine::Log::WarningFormat("Source {0} is no CreatureAction!", static_cast<const engine::Object*>(source));
    return;
  }
  Unsubscribe(action);
  if (running_ == action) running_ = nullptr;
  Remove(action);
  Continue();
}

void CreatureActionController::HandleActionStopped(CreatureAction* action) {
  if (!action || running_ != action) return;
  Drop(action, "was stopped before its end");
}

void CreatureActionController::ClearActions() {
  // The executing action stays and goes on to its end. No AllActionsEnded is raised from here.
  std::erase_if(actions, [](const engine::Ref<CreatureAction>& a) { return !a || !a->IsExecuting(); });
}

bool CreatureActionController::IsDoingAction() const {
  return !actions.empty() && actions.front() && actions.front()->IsExecuting();
}

CreatureAction* CreatureActionController::LastAction() const {
  return actions.empty() ? nullptr : actions.back().get();
}

void CreatureActionController::Subscribe(CreatureAction* action) {
  Unsubscribe(action);
  const engine::HandlerId id =
      action->Ended.Add([this](RoutineCommandBehavior* source) { HandleActionEnded(source); }, creature.get());
  endHandlers_.emplace_back(action, id);
}

void CreatureActionController::Unsubscribe(CreatureAction* action) {
  for (auto it = endHandlers_.begin(); it != endHandlers_.end();) {
    // Entries whose action has been destroyed are cleared out on the way.
    if (!it->first || it->first == action) {
      if (it->first) it->first->Ended.Remove(it->second);
      it = endHandlers_.erase(it);
    } else {
      ++it;
    }
  }
}

bool CreatureActionController::Remove(CreatureAction* action) {
  const auto found = std::find(actions.begin(), actions.end(), action);
  if (found == actions.end()) return false;
  actions.erase(found);
  return true;
}

void CreatureActionController::Drop(CreatureAction* action, const char* why) {
  engine::Log::WarningFormat(action, "Action {0} {1}: it is dropped from the queue.", action->ToString(), why);
  Unsubscribe(action);
  // Cleared before the object is destroyed, so that a stop reported during the destruction fails
  // the test in HandleActionStopped and does not drop the action twice.
  running_ = nullptr;
  Remove(action);
  engine::Destroy(action->gameObject());
  Continue();
}

void CreatureActionController::Continue() {
  if (!actions.empty() && !IsDoingAction())
    DoTheOldestAction();
  else
    AllActionsEnded.Invoke(this);
}

}  // namespace wx
