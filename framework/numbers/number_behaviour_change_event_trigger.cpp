/*
 * Forwards a number's value to onChange, both on changes and when asked directly or by message.
 * Announced changes enter through OnNumberChanged, which applies the guard and then calls the
 * overridable handler; a direct InvokeEvent skips the guard. The handler must stay registered on
 * the number held, so a swap while enabled has to go through SetNumber rather than the public
 * field.
 */
#include "framework/numbers/number_behaviour_change_event_trigger.h"

#include <any>
#include <utility>

#include "engine/game_object.h"

namespace wx {

NumberBehaviourChangeEventTrigger::NumberBehaviourChangeEventTrigger() {
  RegisterMessage("InvokeEvent", &NumberBehaviourChangeEventTrigger::InvokeEvent);
  RegisterMessage(
      "SetNumberBehaviourByTransform", MessageHandler([](engine::Object& self, const std::any& arg) {
        // The pointer form of any_cast yields null for another payload type, so such a message is
        // ignored instead of throwing.
        if (const auto* transform = std::any_cast<engine::Ref<engine::Transform>>(&arg))
          static_cast<NumberBehaviourChangeEventTrigger&>(self).SetNumberBehaviourByTransform(transform->get());
      }));
}

void NumberBehaviourChangeEventTrigger::InvokeEvent() { onChange.Invoke(NumberBehaviour::ToFloat(numberBehaviour)); }

void NumberBehaviourChangeEventTrigger::HandleValueChanged(NumberBehaviour*, float) { InvokeEvent(); }

void NumberBehaviourChangeEventTrigger::OnNumberChanged(NumberBehaviour* number, float amount) {
  auto scope = guard_.Enter(this, "HandleValueChanged");
  if (scope) HandleValueChanged(number, amount);
}

void NumberBehaviourChangeEventTrigger::Listen() {
  numberBehaviour->ValueAsFloatChanged.Remove(this, &NumberBehaviourChangeEventTrigger::OnNumberChanged);
  numberBehaviour->ValueAsFloatChanged.Add(this, &NumberBehaviourChangeEventTrigger::OnNumberChanged);
}

void NumberBehaviourChangeEventTrigger::SetNumber(engine::Ref<NumberBehaviour> number) {
  if (number == numberBehaviour) return;
  // Must come before the field is overwritten, which is how the trigger reaches the old number.
  if (numberBehaviour)
    numberBehaviour->ValueAsFloatChanged.Remove(this, &NumberBehaviourChangeEventTrigger::OnNumberChanged);
  numberBehaviour = std::move(number);
  if (!numberBehaviour) return;
  // Raised before listening, so a change the number announces while being read here does not raise
  // onChange again.
  OnNumberChanged(numberBehaviour.get(), 0);
  Listen();
}

void NumberBehaviourChangeEventTrigger::SetNumberBehaviourByTransform(engine::Transform* transform) {
  // A transform that is not alive clears the reference and raises nothing.
  SetNumber(engine::IsAlive(transform) ? transform->GetComponent<NumberBehaviour>() : nullptr);
}

void NumberBehaviourChangeEventTrigger::OnEnable() {
  if (!numberBehaviour) return;
  if (invokeOnStart) OnNumberChanged(numberBehaviour.get(), 0);
  Listen();
}

void NumberBehaviourChangeEventTrigger::OnDisable() {
  if (numberBehaviour)
    numberBehaviour->ValueAsFloatChanged.Remove(this, &NumberBehaviourChangeEventTrigger::OnNumberChanged);
}

void NumberBehaviourChangeEventTrigger::Reset() {
  if (numberBehaviour) return;
  numberBehaviour = GetComponentInChildren<NumberBehaviour>(true);
  if (!numberBehaviour) numberBehaviour = GetComponentInParent<NumberBehaviour>(true);
}

}  // namespace wx
