#pragma once
// Compares a number behaviour's value or progress with the compare value, announcing a possible
// change of the answer whenever the number changes.
#include <string>

#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "flow/conditions/switch_condition_float_base.h"
#include "framework/numbers/number_behaviour.h"

namespace wx {

class SwitchConditionNumberBehaviour : public SwitchConditionFloatBase {
 public:
  enum class ValueSource { Value = 0, Progress = 1 };
  ENGINE_ENUM_NAMES(ValueSource, "SwitchConditionNumberBehaviour.ValueSource", Value, Progress)

  engine::Ref<NumberBehaviour> numberBehaviour;
  ValueSource valueSource = ValueSource::Value;

  SwitchConditionNumberBehaviour();

  // The number's value or progress; 0 without a number.
  float Value() const override;
  // The number's object name, with ".Progress" for the progress; "Null" without a number.
  std::string ValueName() const override;

  const engine::Ref<NumberBehaviour>& Number() const { return numberBehaviour; }
  // Another number takes the handler over and the change is announced, also while disabled.
  void SetNumber(engine::Ref<NumberBehaviour> number);
  // The number on the transform's object; none without a transform.
  void SetNumberBehaviourByTransform(engine::Transform* transform);
  using SwitchConditionFloatBase::SetCompareValue;
  void SetCompareValueAsInt(int value) { SetCompareValue(static_cast<float>(value)); }
  // The other number's value; 0 without one.
  void SetCompareValue(const engine::Ref<NumberBehaviour>& number) {
    SetCompareValue(NumberBehaviour::ToFloat(number));
  }

  void OnEnable() override;
  void OnDisable() override;

  // Authoring reset: a missing number becomes the one on the own object, else the first below;
  // a flag is compared by IsTrue.
  void Reset();

 private:
  void HandleValueChanged(NumberBehaviour* number, float amount);
  void Listen();
};

}  // namespace wx
