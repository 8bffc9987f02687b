#pragma once
// A switch condition that holds while any of some virtual inputs of player 0 is active: a listed
// button held, or a listed axis not at 0 (negative values included). It checks in every frame and
// announces a change; enabling always announces.
#include <string>
#include <vector>

#include "engine/object.h"
#include "flow/switches/switch_condition.h"
#include "input/vinput/vinput_action_asset.h"

namespace wx {

class SwitchConditionHasAnyVinput : public SwitchCondition {
 public:
  std::vector<engine::Ref<VinputActionAsset>> buttonActions;
  std::vector<std::string> buttonNames;
  std::vector<engine::Ref<VinputActionAsset>> axisActions;
  std::vector<std::string> axisNames;
  // The answer at the last check.
  bool hasAnyVinput = false;

  bool HasMetCondition() const override { return hasAnyVinput; }
  // The valid names (actions that exist with a name, names that are not empty) in the order
  // button actions, button names, axis actions, axis names.
  std::string ConditionDescription() const override;

  void OnEnable() override { CheckHasAnyVinput(true); }
  void Update() override { CheckHasAnyVinput(false); }

 private:
  // Stores the answer and announces it when forced or when it changed.
  void CheckHasAnyVinput(bool forced);
};

}  // namespace wx
