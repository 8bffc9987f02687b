#pragma once
// Holds while one of the listed menu pages is active; it announces each change of their Active
// while enabled.
#include <string>
#include <vector>

#include "engine/object.h"
#include "flow/conditions/switch_condition_by_value_list.h"
#include "ui/menu/tree_transition_element.h"

namespace wx {

class SwitchConditionTreeTransitionElementActive
    : public SwitchConditionByValueList<engine::Ref<TreeTransitionElement>> {
 public:
  bool HasMetConditionForValueList(const std::vector<engine::Ref<TreeTransitionElement>>& valueList) const override;
  std::string GetValueListOperationName(bool negate) const override { return negate ? "不为：" : "为: "; }
  std::string ValueTypeName() const override { return "激活的TreeTransitionElement"; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleActiveChanged(TreeTransitionElement* element);

  // The pages listened to, so that a changed list is still let go of.
  std::vector<engine::Ref<TreeTransitionElement>> listened_;
};

}  // namespace wx
