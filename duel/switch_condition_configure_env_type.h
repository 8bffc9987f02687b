#pragma once
// Holds while the environment type of a match set-up (a game configure or a story level) is one
// of the listed types; with detectChange it announces a change of the type while enabled.
#include <string>

#include "duel/env_type.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "flow/conditions/switch_condition_value_in_list.h"

namespace wx {

class SwitchConditionConfigureEnvType : public SwitchConditionValueInList<EnvType> {
 public:
  // A BasicGameConfigure or a GameLevel.
  engine::Ref<engine::Asset> gameConfigure;
  bool detectChange = false;
  // The type last seen.
  EnvType lastEnvType = EnvType::Default;

  // Default without a set-up, and with a warning for an asset that is neither kind.
  EnvType CurrentValue() const override;
  // The set-up's name (or "IGameConfigure") + ".EnvType".
  std::string ValueTypeName() const override;

  void OnEnable() override { lastEnvType = CurrentValue(); }
  void Update() override;
};

}  // namespace wx
