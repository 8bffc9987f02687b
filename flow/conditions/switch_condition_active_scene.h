#pragma once
// Holds while the active scene's name is one of the listed names.
#include <string>

#include "engine/scene.h"
#include "flow/conditions/switch_condition_value_in_list.h"

namespace wx {

class SwitchConditionActiveScene : public SwitchConditionValueInList<std::string> {
 public:
  // Announce when another scene becomes the active one.
  bool switchOnActiveSceneChange = true;

  std::string CurrentValue() const override;
  std::string ValueTypeName() const override { return "当前激活场景名"; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleActiveSceneChanged(engine::Scene previous, engine::Scene current);
};

}  // namespace wx
