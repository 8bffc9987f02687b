/*
 * Listens to the listed pages while enabled and passes each change on to the base condition. The
 * test itself reads the pages' current state and keeps none of its own.
 */
#include "ui/menu/conditions/switch_condition_tree_transition_element_active.h"

#include <algorithm>

namespace wx {

// Empty references are skipped, and an empty list is not met.
bool SwitchConditionTreeTransitionElementActive::HasMetConditionForValueList(
    const std::vector<engine::Ref<TreeTransitionElement>>& valueList) const {
  return std::any_of(valueList.begin(), valueList.end(),
                     [](const engine::Ref<TreeTransitionElement>& element) { return element && element->Active(); });
}

void SwitchConditionTreeTransitionElementActive::OnEnable() {
  for (const engine::Ref<TreeTransitionElement>& element : activeValues) {
    if (!element) continue;
    element->ActiveChanged.Add(this, &SwitchConditionTreeTransitionElementActive::HandleActiveChanged);
    // A page listed twice is recorded twice, so OnDisable makes one Remove for each Add.
    listened_.push_back(element);
  }
}

void SwitchConditionTreeTransitionElementActive::OnDisable() {
  for (const engine::Ref<TreeTransitionElement>& element : listened_)
    if (element) element->ActiveChanged.Remove(this, &SwitchConditionTreeTransitionElementActive::HandleActiveChanged);
  listened_.clear();
}

void SwitchConditionTreeTransitionElementActive::HandleActiveChanged(TreeTransitionElement*) { OnConditionChanged(); }

}  // namespace wx
