#pragma once
// Conditions that hold when a current value is one of the listed values (by the value type's own
// equality: identity for objects, exact text for texts).
#include <algorithm>
#include <string>
#include <vector>

#include "flow/conditions/switch_condition_by_value_list.h"

namespace wx {

template <class T>
class SwitchConditionValueInList : public SwitchConditionByValueList<T> {
 public:
  bool HasMetConditionForValueList(const std::vector<T>& valueList) const override {
    return std::find(valueList.begin(), valueList.end(), CurrentValue()) != valueList.end();
  }
  std::string GetValueListOperationName(bool negateResult) const override { return negateResult ? "不为：" : "为: "; }
  virtual T CurrentValue() const = 0;
};

}  // namespace wx
