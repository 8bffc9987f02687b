/*
 * Feeds a number behaviour's value or progress to the comparison in the base class and turns the
 * number's change event into announcements. OnEnable and SetNumber both subscribe through Listen,
 * and OnDisable unsubscribes from whatever numberBehaviour holds at that moment. The field should
 * therefore be replaced through SetNumber, which moves the handler along with it.
 */
#include "flow/conditions/switch_condition_number_behaviour.h"

#include <any>
#include <utility>

#include "engine/game_object.h"
#include "framework/numbers/bool_behaviour.h"

namespace wx {

SwitchConditionNumberBehaviour::SwitchConditionNumberBehaviour() {
  RegisterMessage("SetCompareValueAsInt", &SwitchConditionNumberBehaviour::SetCompareValueAsInt);
  // SetCompareValue is overloaded, so an untyped handler picks the overload by the argument's
  // exact type. An int matches neither branch and is ignored here; it has to come through
  // SetCompareValueAsInt.
  RegisterMessage("SetCompareValue", MessageHandler([](engine::Object& self, const std::any& arg) {
                    auto& condition = static_cast<SwitchConditionNumberBehaviour&>(self);
                    if (const float* number = std::any_cast<float>(&arg))
                      condition.SetCompareValue(*number);
                    else if (const auto* ref = std::any_cast<engine::Ref<NumberBehaviour>>(&arg))
                      condition.SetCompareValue(*ref);
                  }));
  // The message carries a reference while the method takes a plain pointer, so the handler unwraps
  // it; an argument of another type changes nothing.
  RegisterMessage(
      "SetNumberBehaviourByTransform", MessageHandler([](engine::Object& self, const std::any& arg) {
        if (const auto* transform = std::any_cast<engine::Ref<engine::Transform>>(&arg))
          static_cast<SwitchConditionNumberBehaviour&>(self).SetNumberBehaviourByTransform(transform->get());
      }));
}

float SwitchConditionNumberBehaviour::Value() const {
  if (!numberBehaviour) return 0;
  switch (valueSource) {
    case ValueSource::Value:
      return numberBehaviour->ValueAsFloat();
    case ValueSource::Progress:
      return numberBehaviour->Progress();
  }
  // Reached when valueSource holds a number that is neither enumerator.
  return 0;
}

std::string SwitchConditionNumberBehaviour::ValueName() const {
  if (!numberBehaviour) return "Null";
  switch (valueSource) {
    case ValueSource::Value:
      return numberBehaviour->name();
    case ValueSource::Progress:
      return numberBehaviour->name() + ".Progress";
  }
  return "Null";
}

void SwitchConditionNumberBehaviour::HandleValueChanged(NumberBehaviour*, float) { OnConditionChanged(); }

void SwitchConditionNumberBehaviour::Listen() {
  // Removing first keeps a single subscription when Listen runs twice for one number, as when
  // SetNumber subscribes while disabled and OnEnable follows.
  numberBehaviour->ValueAsFloatChanged.Remove(this, &SwitchConditionNumberBehaviour::HandleValueChanged);
  numberBehaviour->ValueAsFloatChanged.Add(this, &SwitchConditionNumberBehaviour::HandleValueChanged);
}

void SwitchConditionNumberBehaviour::SetNumber(engine::Ref<NumberBehaviour> number) {
  // The same number again neither announces nor touches the subscription.
  if (number == numberBehaviour) return;
  if (numberBehaviour)
    numberBehaviour->ValueAsFloatChanged.Remove(this, &SwitchConditionNumberBehaviour::HandleValueChanged);
  // The old number has to lose the handler before this line, because its reference is gone
  // afterwards. Storing comes before announcing so that an answer asked for during the
  // announcement already uses the new number.
  numberBehaviour = std::move(number);
  OnConditionChanged();
  if (numberBehaviour) Listen();
}

void SwitchConditionNumberBehaviour::SetNumberBehaviourByTransform(engine::Transform* transform) {
  SetNumber(engine::IsAlive(transform) ? transform->GetComponent<NumberBehaviour>() : nullptr);
}

void SwitchConditionNumberBehaviour::OnEnable() {
  OnConditionChanged();
  if (numberBehaviour) Listen();
}

void SwitchConditionNumberBehaviour::OnDisable() {
  if (numberBehaviour)
    numberBehaviour->ValueAsFloatChanged.Remove(this, &SwitchConditionNumberBehaviour::HandleValueChanged);
}

void SwitchConditionNumberBehaviour::Reset() {
  // A number that is already chosen ends the reset, so an authored compareMethod is kept too.
  if (numberBehaviour) return;
  numberBehaviour = GetComponentInChildren<NumberBehaviour>(true);
  if (numberBehaviour.As<BoolBehaviour>()) compareMethod = CompareMethod::IsTrue;
}

}  // namespace wx
