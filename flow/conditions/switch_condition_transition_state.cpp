/*
 * Supplies a transition manager's state to the base class and announces on the manager's start and
 * completion events. transition is the manager that is asked for its state, while listened_ is the
 * one that carries the handlers. Keeping them apart lets StopListening detach from the right
 * manager even after transition has been replaced. The SetTransitionBy overloads lead from a
 * component to its game object and from there to the manager, and all end in SetTransition.
 */
#include "flow/conditions/switch_condition_transition_state.h"

#include <any>
#include <utility>

namespace wx {

namespace {

// The moves' start and completion events of a manager.
constexpr TransitionManager::TransitionEvent TransitionManager::*kWatchedEvents[] = {
    &TransitionManager::TransitionInStarted,
    &TransitionManager::TransitionOutStarted,
    &TransitionManager::TransitionInCompleted,
    &TransitionManager::TransitionOutCompleted,
};

}  // namespace

SwitchConditionTransitionState::SwitchConditionTransitionState() {
  // any_cast matches the exact reference type, so each kind is tried in turn. An argument of an
  // unlisted type leaves the transition as it is.
  RegisterMessage("SetTransitionBy", MessageHandler([](engine::Object& self, const std::any& arg) {
                    auto& condition = static_cast<SwitchConditionTransitionState&>(self);
                    if (const auto* object = std::any_cast<engine::Ref<engine::GameObject>>(&arg)) {
                      condition.SetTransitionBy(object->get());
                    } else if (const auto* target = std::any_cast<engine::Ref<engine::Object>>(&arg)) {
                      // A plain object reference can hold a component or a game object, which only
                      // the run-time type tells. If it is neither, the second cast gives null and
                      // the transition is cleared.
                      if (auto* component = dynamic_cast<engine::Component*>(target->get()))
                        condition.SetTransitionBy(component);
                      else
                        condition.SetTransitionBy(dynamic_cast<engine::GameObject*>(target->get()));
                    } else if (const auto* transform = std::any_cast<engine::Ref<engine::Transform>>(&arg)) {
                      condition.SetTransitionBy(transform->get());
                    }
                  }));
}

void SwitchConditionTransitionState::SetTransition(engine::Ref<TransitionManager> manager) {
  if (manager.get() == transition.get()) return;
  // While disabled, the manager is only stored: OnEnable subscribes to it later, and nothing is
  // announced.
  if (!isActiveAndEnabled()) {
    transition = std::move(manager);
    return;
  }
  StopListening();
  transition = std::move(manager);
  Listen();
  // Announced last, so that an answer asked for during the announcement already comes from the new
  // manager.
  OnConditionChanged();
}

void SwitchConditionTransitionState::SetTransitionBy(const engine::GameObject* object) {
  // A null or destroyed object clears the transition instead of keeping the previous one.
  SetTransition(engine::IsAlive(object) ? object->GetComponent<TransitionManager>() : nullptr);
}

void SwitchConditionTransitionState::SetTransitionBy(const engine::Component* component) {
  SetTransitionBy(engine::IsAlive(component) ? component->gameObject() : nullptr);
}

TransitionManager::StateTypes SwitchConditionTransitionState::CurrentValue() const {
  // Without a manager the state reads as Unkown, so a list containing that state can match even
  // then.
  return transition ? transition->State() : TransitionManager::StateTypes::Unkown;
}

std::string SwitchConditionTransitionState::ValueTypeName() const {
  return (transition ? transition->ToString() : std::string()) + "状态";
}

void SwitchConditionTransitionState::OnEnable() { Listen(); }

void SwitchConditionTransitionState::OnDisable() { StopListening(); }

void SwitchConditionTransitionState::Listen() {
  // Detaching first keeps one handler per event when Listen runs again, and leaves listened_ empty
  // if there is no manager to follow.
  StopListening();
  if (!transition) return;
  // Remembers which manager gets the handlers, since transition is a public field and may change
  // before they are removed.
  listened_ = transition;
  for (auto event : kWatchedEvents)
    (transition.get()->*event).Add(this, &SwitchConditionTransitionState::HandleTransitionEvent);
}

void SwitchConditionTransitionState::StopListening() {
  // If the manager has been destroyed meanwhile, there is nothing to detach from and the reference
  // is simply dropped.
  if (listened_)
    for (auto event : kWatchedEvents)
      (listened_.get()->*event).Remove(this, &SwitchConditionTransitionState::HandleTransitionEvent);
  listened_.reset();
}

void SwitchConditionTransitionState::HandleTransitionEvent(TransitionManager*, bool, TransitionManager::StateTypes) {
  // The flag is read at each event, so the handlers stay attached while it is off and switching it
  // on needs no new subscription.
  if (switchOnStateChange) OnConditionChanged();
}

}  // namespace wx
