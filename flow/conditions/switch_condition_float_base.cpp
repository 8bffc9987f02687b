/*
 * Tests and describes a comparison between the derived class's number and compareValue. Both the
 * test and the description choose by compareMethod, so a new method needs a case in each.
 */
#include "flow/conditions/switch_condition_float_base.h"

#include "engine/format.h"

namespace wx {

void SwitchConditionFloatBase::SetCompareValue(float value) {
  if (value == compareValue) return;
  compareValue = value;
  // While disabled the new value is stored silently, yet the next HasMetCondition already uses it.
  if (enabled()) OnConditionChanged();
}

bool SwitchConditionFloatBase::CompareByMethod(float value, float targetValue, CompareMethod compareMethod) {
  switch (compareMethod) {
    case CompareMethod::GreaterOrEqual:
      return value >= targetValue;
    // There is no tolerance: 0.999 does not equal 1, so computed values can miss.
    case CompareMethod::Equal:
      return value == targetValue;
    case CompareMethod::LessOrEqual:
      return value <= targetValue;
    case CompareMethod::NotEqual:
      return value != targetValue;
    case CompareMethod::Greater:
      return value > targetValue;
    case CompareMethod::Less:
      return value < targetValue;
    // The target plays no part: 0.5 gives true, 0 and -1 give false.
    case CompareMethod::IsTrue:
      return value > 0;
    // NaN fails this test as well as IsTrue, so the two are opposites only for real numbers.
    case CompareMethod::IsFalse:
      return value <= 0;
  }
  // Reached only by a number outside the enumerators, such as one cast from an integer.
  return false;
}

std::string SwitchConditionFloatBase::ConditionDescription() const {
  // These two return early because their text shows no compare value.
  if (compareMethod == CompareMethod::IsTrue) return ValueName() + " = true";
  if (compareMethod == CompareMethod::IsFalse) return ValueName() + " = false";
  const char* sign = "";
  switch (compareMethod) {
    case CompareMethod::GreaterOrEqual:
      sign = "≥";
      break;
    case CompareMethod::Equal:
      sign = "=";
      break;
    case CompareMethod::LessOrEqual:
      sign = "≤";
      break;
    case CompareMethod::NotEqual:
      sign = "≠";
      break;
    case CompareMethod::Greater:
      sign = "＞";
      break;  // full-width, as the authoring texts have it
    case CompareMethod::Less:
      sign = "＜";
      break;
    // An unlisted number keeps the empty sign and is still described without failing.
    default:
      break;
  }
  return engine::Format("{0} {1} {2}", ValueName(), sign, compareValue);
}

}  // namespace wx
