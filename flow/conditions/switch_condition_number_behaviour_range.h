#pragma once
// Holds while a number behaviour's value lies in the half-open range from min (included) to max
// (excluded).
#include <string>

#include "engine/object.h"
#include "flow/switches/switch_condition.h"
#include "framework/numbers/number_behaviour.h"

namespace wx {

class SwitchConditionNumberBehaviourRange : public SwitchCondition {
 public:
  engine::Ref<NumberBehaviour> numberBehaviour;
  float min = 0;
  float max = 1;
  // Announce a possible change on every change of the number (else only on enable).
  bool switchOnValueChange = true;

  // False without a number. Changing min or max announces nothing.
  bool HasMetCondition() const override;
  // "hp 大于等于 0，小于 1"; empty without a number.
  std::string ConditionDescription() const override;

  void OnEnable() override;
  void OnDisable() override;

  // Authoring reset: a missing number becomes the one on the own object, else the first below.
  void Reset();

 private:
  void HandleValueChanged(NumberBehaviour* number, float amount);
};

}  // namespace wx
