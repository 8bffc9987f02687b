/*
 * Matches a state machine's current state against listed components and object names, and passes
 * state changes on as condition changes. Enabling, or swapping the controller while enabled,
 * subscribes through Listen. The subscribed controller is kept in listened_, so StopListening can
 * detach from it even after fsmController has changed. A controller can be set directly, by
 * transform or through the registered message.
 */
#include "flow/conditions/switch_condition_go_fsm_states.h"

#include <algorithm>
#include <any>

#include "engine/format.h"
#include "engine/game_object.h"
#include "flow/conditions/condition_text.h"

namespace wx {

SwitchConditionGoFsmStates::SwitchConditionGoFsmStates() {
  RegisterMessage("SetFsmControllerByTransform", MessageHandler([](engine::Object& self, const std::any& arg) {
                    // The pointer form of any_cast yields null on a type mismatch instead of
                    // throwing, so a message with another argument type is ignored.
                    if (const auto* target = std::any_cast<engine::Ref<engine::Transform>>(&arg))
                      static_cast<SwitchConditionGoFsmStates&>(self).SetFsmControllerByTransform(target->get());
                  }));
}

bool SwitchConditionGoFsmStates::HasMetCondition() const {
  if (!fsmController) return false;
  // The cast gives null both for no current state and for a state that is not a GoFsmState; either
  // ends as false below.
  const auto* current = dynamic_cast<const GoFsmState*>(fsmController->FiniteStateMachine()->CurrentState());
  if (states.empty() && stateNames.empty()) return false;
  if (!current) return false;
  // One hit in either list is enough: with states empty and stateNames holding "Idle", a current
  // state on an object named "Idle" matches.
  const bool matched =
      std::any_of(states.begin(), states.end(), [current](const engine::Ref<GoFsmState>& s) { return s == current; }) ||
      std::find(stateNames.begin(), stateNames.end(), current->gameObject()->name()) != stateNames.end();
  // Unequal bools act as exclusive or: a match with negateResult on gives false, a miss gives
  // true.
  return matched != negateResult;
}

std::string SwitchConditionGoFsmStates::ConditionDescription() const {
  if (!fsmController) return "未指定FSM Controller，永远为false!";
  const std::string controller = fsmController->ToString();
  if (states.empty() && stateNames.empty()) return engine::Format("{0} 未指定任何状态，永远为false！", controller);
  std::vector<std::string> names;
  // An empty reference contributes empty text, so its place stays visible as a gap between
  // separators.
  for (const auto& state : states) names.push_back(state ? state->name() : std::string());
  names.insert(names.end(), stateNames.begin(), stateNames.end());
  return engine::Format("{0} {1}处于以下状态: {2}", controller, negateResult ? "【未】" : "",
                        condition_text::Join(names, ", "));
}

void SwitchConditionGoFsmStates::SetFsmController(GoFsmController* controller) {
  // Setting the same controller again neither resubscribes nor announces.
  if (fsmController == controller) return;
  StopListening();
  fsmController = controller;
  // A disabled condition only stores the controller; OnEnable subscribes to it later.
  if (fsmController && isActiveAndEnabled()) Listen();
  OnConditionChanged();
}

void SwitchConditionGoFsmStates::SetFsmControllerByTransform(const engine::Transform* target) {
  // A dead target leaves the present controller in place, whereas a live one without a controller
  // component clears it.
  if (!engine::IsAlive(target)) return;
  SetFsmController(target->gameObject()->GetComponent<GoFsmController>());
}

void SwitchConditionGoFsmStates::OnEnable() {
  OnConditionChanged();
  Listen();
}

void SwitchConditionGoFsmStates::OnDisable() { StopListening(); }

void SwitchConditionGoFsmStates::Reset() {
  if (fsmController) return;
  fsmController = GetComponentInChildren<GoFsmController>(true);
  if (!fsmController) fsmController = GetComponentInParent<GoFsmController>(true);
}

void SwitchConditionGoFsmStates::Listen() {
  // Dropping the earlier subscription first keeps repeated calls from registering the handler
  // twice.
  StopListening();
  if (!fsmController) return;
  listened_ = fsmController;
  fsmController->FiniteStateMachine()->StateChange.Add(this, &SwitchConditionGoFsmStates::HandleStateChange);
}

void SwitchConditionGoFsmStates::StopListening() {
  // A machine that was never made has no listener to remove.
  if (listened_ && listened_->finiteStateMachine)
    listened_->finiteStateMachine->StateChange.Remove(this, &SwitchConditionGoFsmStates::HandleStateChange);
  // Cleared in every case, so a second call finds nothing to remove.
  listened_.reset();
}

void SwitchConditionGoFsmStates::HandleStateChange(int, int) { OnConditionChanged(); }

}  // namespace wx
