#pragma once
// The base of conditions that compare a number with another in a chosen way; a condition says
// where its number comes from and what it is called.
#include <cstdint>
#include <string>

#include "engine/enum_names.h"
#include "flow/switches/switch_condition.h"

namespace wx {

class SwitchConditionFloatBase : public SwitchCondition {
 public:
  // IsTrue: the value is above 0; IsFalse: it is 0 or below (both ignore the compare value).
  enum class CompareMethod : std::int32_t {
    GreaterOrEqual = 0,
    Equal = 1,
    LessOrEqual = 2,
    NotEqual = 3,
    Greater = 4,
    Less = 5,
    IsTrue = 6,
    IsFalse = 7,
  };
  ENGINE_ENUM_NAMES(CompareMethod, "SwitchConditionFloatBase.CompareMethod", GreaterOrEqual, Equal, LessOrEqual,
                    NotEqual, Greater, Less, IsTrue, IsFalse)

  CompareMethod compareMethod = CompareMethod::GreaterOrEqual;
  float compareValue = 1;

  float CompareValue() const { return compareValue; }
  // A different value is stored and, while the condition is enabled, announced.
  void SetCompareValue(float value);

  // Exact comparisons; any other method is false.
  static bool CompareByMethod(float value, float targetValue, CompareMethod compareMethod);

  bool HasMetCondition() const override { return CompareByMethod(Value(), compareValue, compareMethod); }
  // "当前数值 ≥ 1", or "当前数值 = true" for IsTrue.
  std::string ConditionDescription() const override;
  // The number under test.
  virtual float Value() const = 0;
  // What the number is, for the description.
  virtual std::string ValueName() const = 0;
};

}  // namespace wx
