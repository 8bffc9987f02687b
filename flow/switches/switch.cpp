/*
 * Turns one set of targets on and another off according to a list of conditions. The result is
 * worked out by HasMetCondition, and SwitchTargetsOnCondition applies it only when it differs from
 * the last one. Awake, Start, enabling and condition changes trigger this, depending on the chosen
 * timing. The switch listens to its conditions only between enable and disable.
 */
#include "flow/switches/switch.h"

#include "engine/world.h"
#include "flow/conditions/condition_text.h"

namespace wx {

namespace {

// "Object.TypeName" of a component target, "null" for a missing one.
std::string ComponentText(const engine::Component* component) {
  if (!engine::IsAlive(component)) return "null";
  return component->name() + "." + component->TypeName();
}

// " - Label: a, b" as a new line, for a non-empty list.
template <class List, class Text>
void AppendLine(std::string& out, const char* label, const List& items, Text text) {
  // Empty lists leave no line at all, and the line break goes in only between lines, so the text
  // neither starts nor ends with one.
  if (items.empty()) return;
  if (!out.empty()) out += "\n";
  out += std::string(" - ") + label + condition_text::Join(items, ", ", text);
}

}  // namespace

void Switch::ControlTargets::UpdateControl(bool isOn) {
  // Turning a target on or off runs its callbacks, which may edit these lists: walk copies.
  for (const auto& object : std::vector(sceneObjects))
    if (object) object->SetActive(isOn);
  for (const auto& behaviour : std::vector(behaviours))
    if (behaviour) behaviour->SetEnabled(isOn);
  for (const auto& transition : std::vector(transitions))
    if (transition) transition->SetIsStateIn(isOn);
  // The event fires last, when the listed targets are already on, and has no counterpart for
  // switching off.
  if (isOn) triggerEvent.Invoke();
}

std::string Switch::ControlTargets::Description() const {
  std::string out;
  AppendLine(out, "SceneObjects: ", sceneObjects,
             [](const engine::Ref<engine::GameObject>& object) { return condition_text::ValueText(object); });
  AppendLine(out, "Behaviours: ", behaviours,
             [](const engine::Ref<engine::Behaviour>& behaviour) { return ComponentText(behaviour.get()); });
  AppendLine(out, "Transitions: ", transitions,
             [](const engine::Ref<TransitionManager>& transition) { return ComponentText(transition.get()); });
  // Bindings are reached by index only, so a list of indices stands in for them and the shared
  // line helper can be used.
  std::vector<int> bindings;
  for (int i = 0; i < triggerEvent.BindingCount(); ++i) bindings.push_back(i);
  AppendLine(out, "TriggerEvent: ", bindings, [this](int index) {
    const engine::Ref<engine::Object> target = triggerEvent.GetBindingTarget(index);
    return (target ? target->name() : std::string("null")) + "." + triggerEvent.GetBindingMethodName(index);
  });
  return out;
}

Switch::Switch() {
  RegisterMessage("SwitchTargetsOnCondition", MessageHandler([](engine::Object& self, const std::any&) {
                    static_cast<Switch&>(self).SwitchTargetsOnCondition();
                  }));
  RegisterMessage("SwitchTargetsOnMetCondition", &Switch::SwitchTargetsOnMetCondition);
  RegisterMessage("SwitchTargetsOnFailCondition", &Switch::SwitchTargetsOnFailCondition);
}

// An empty list is met under either logic. Missing entries are skipped, so a list of nothing but
// missing entries gives the starting value: true for And, false for Or. Example for Or with false,
// missing, true: the result starts false, stays false, skips the gap and ends true.
bool Switch::GetHasMetConditions(std::span<const engine::Ref<SwitchCondition>> conditions, LogicType logic) {
  if (conditions.empty()) return true;
  const bool isOr = logic == LogicType::Or;
  bool result = !isOr;
  for (const auto& condition : conditions) {
    if (!condition) continue;
    const bool met = condition->HasMetCondition();  // always evaluated: no short-circuit
    result = isOr ? (result || met) : (result && met);
  }
  return result;
}

bool Switch::HasMetCondition() const {
  // In the editor a forced result replaces the conditions entirely, and they are not evaluated.
  if (world().platform().isEditor && editorForceResult != SwitchResult::None)
    return editorForceResult == SwitchResult::Met;
  return GetHasMetConditions(Conditions(), logic);
}

const std::vector<engine::Ref<SwitchCondition>>& Switch::Conditions() const {
  if (!getConditionsOnCreate) return conditions;
  // The search runs once, on first use, and its result is kept even when nothing was found.
  // Conditions added to the object afterwards are not picked up.
  if (!conditionsGetOnCreate) {
    conditionsGetOnCreate.emplace();
    for (SwitchCondition* condition : GetComponents<SwitchCondition>()) conditionsGetOnCreate->emplace_back(condition);
  }
  return *conditionsGetOnCreate;
}

void Switch::SwitchTargetsOnCondition(bool hasMetCondition) {
  if (ResultEquals(lastSwitchResult, hasMetCondition)) return;
  // Stored before the targets change, so a callback that leads back here with the same result does
  // not apply it twice.
  lastSwitchResult = ResultOf(hasMetCondition);
  // Both sets are updated on every change. For true, the met targets go on and fire their event,
  // then the fail targets go off without one.
  onWhenMetCondition.UpdateControl(hasMetCondition);
  onWhenFailCondition.UpdateControl(!hasMetCondition);
}

void Switch::Awake() {
  if (enabled() && initialSwitchOn == InitialSwitchTiming::Creation) SwitchTargetsOnCondition();
}

void Switch::Start() {
  if (initialSwitchOn != InitialSwitchTiming::Start) return;
  SwitchTargetsOnCondition();
  // Set after the first switching; until then, with Start timing, OnEnable and
  // HandleConditionChanged leave the targets alone.
  initialSwitchOnStartDone = true;
}

void Switch::OnEnable() {
  if (initialSwitchOn == InitialSwitchTiming::Creation || initialSwitchOnStartDone) SwitchTargetsOnCondition();
  for (const auto& condition : Conditions()) {
    if (!condition) continue;
    // Removing first leaves one registration per condition, even when the list names the same
    // condition twice.
    condition->ConditionChanged.Remove(this, &Switch::HandleConditionChanged);
    condition->ConditionChanged.Add(this, &Switch::HandleConditionChanged);
  }
}

void Switch::OnDisable() {
  for (const auto& condition : Conditions())
    if (condition) condition->ConditionChanged.Remove(this, &Switch::HandleConditionChanged);
  // The result of this enabled spell is dropped, while the targets stay as they were last set.
  lastSwitchResult = SwitchResult::None;
}

void Switch::HandleConditionChanged(SwitchCondition*) {
  // A condition taken out of the list while the switch was on keeps its subscription; its
  // announcements must not drive a switch that is off.
  if (!isActiveAndEnabled()) return;
  if (initialSwitchOn != InitialSwitchTiming::Start || initialSwitchOnStartDone) SwitchTargetsOnCondition();
}

}  // namespace wx
