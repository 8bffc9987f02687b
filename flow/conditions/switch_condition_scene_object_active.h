#pragma once
// Holds while any of the listed scene objects is active (negated: while none is); polls every
// frame while enabled and announces when the answer changes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/enum_names.h"
#include "engine/game_object.h"
#include "flow/conditions/switch_condition_by_value_list.h"

namespace wx {

class SwitchConditionSceneObjectActive : public SwitchConditionByValueList<engine::Ref<engine::GameObject>> {
 public:
  // ActiveSelf: the object's own flag; ActiveInHierarchy: it and all its ancestors are active.
  enum class ActiveType : std::int32_t { ActiveSelf = 0, ActiveInHierarchy = 1 };
  ENGINE_ENUM_NAMES(ActiveType, "SwitchConditionSceneObjectActive.ActiveType", ActiveSelf, ActiveInHierarchy)

  ActiveType activeType = ActiveType::ActiveSelf;
  // The answer as last seen; run-time state, taken afresh on every enable.
  bool hasMetConditionLastFrame = false;

  bool HasMetConditionForValueList(const std::vector<engine::Ref<engine::GameObject>>& valueList) const override;
  std::string GetValueListOperationName(bool negateResult) const override { return negateResult ? "未激活" : "激活"; }
  std::string ValueTypeName() const override { return "SceneObject"; }

  void OnEnable() override { hasMetConditionLastFrame = HasMetCondition(); }
  void Update() override;
};

}  // namespace wx
