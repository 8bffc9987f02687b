/*
 * Tests the objects' active flags and compares the answer with that of the previous frame. Only a
 * changed answer counts: switching off one of two active objects announces nothing.
 */
#include "flow/conditions/switch_condition_scene_object_active.h"

#include <algorithm>

namespace wx {

bool SwitchConditionSceneObjectActive::HasMetConditionForValueList(
    const std::vector<engine::Ref<engine::GameObject>>& valueList) const {
  return std::any_of(valueList.begin(), valueList.end(), [this](const engine::Ref<engine::GameObject>& object) {
    // An entry that is none counts as inactive, so it neither satisfies the test nor ends the
    // search.
    if (!object) return false;
    switch (activeType) {
      case ActiveType::ActiveSelf:
        return object->activeSelf();
      case ActiveType::ActiveInHierarchy:
        return object->activeInHierarchy();
    }
    return false;
  });
}

void SwitchConditionSceneObjectActive::Update() {
  const bool met = HasMetCondition();
  if (met == hasMetConditionLastFrame) return;
  hasMetConditionLastFrame = met;
  OnConditionChanged();
}

}  // namespace wx
