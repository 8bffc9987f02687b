#pragma once
// The base of conditions that test a list of values (is the current value one of them, is any of
// these objects active, ...): the negation and the description live here once; a condition says
// what the test is, its verb and what the values are.
#include <string>
#include <vector>

#include "flow/conditions/condition_text.h"
#include "flow/switches/switch_condition.h"

namespace wx {

template <class T>
class SwitchConditionByValueList : public SwitchCondition {
 public:
  // Invert the test.
  bool negateResult = false;
  // The values the test looks at.
  std::vector<T> activeValues;

  // The test over the list, inverted by negateResult; an empty list answers negateResult.
  bool HasMetCondition() const final {
    if (activeValues.empty()) return negateResult;
    return HasMetConditionForValueList(activeValues) != negateResult;
  }

  std::string ConditionDescription() const final {
    if (activeValues.empty())
      return "未指定任何" + ValueTypeName() + "，永远为" + (negateResult ? "true" : "false") + "！";
    return ValueTypeName() + GetValueListOperationName(negateResult) + condition_text::Join(activeValues, ", ");
  }

  // The test before negation.
  virtual bool HasMetConditionForValueList(const std::vector<T>& valueList) const = 0;
  // The verb of the description.
  virtual std::string GetValueListOperationName(bool negateResult) const = 0;
  // What the values are, for the description.
  virtual std::string ValueTypeName() const = 0;
};

}  // namespace wx
