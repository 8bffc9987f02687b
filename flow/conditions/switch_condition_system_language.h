#pragma once
// Holds while the device's language is one of the listed system languages. A device does not
// change its language while the game runs, so the condition never announces.
#include <string>

#include "engine/platform.h"
#include "flow/conditions/switch_condition_value_in_list.h"

namespace wx {

class SwitchConditionSystemLanguage : public SwitchConditionValueInList<engine::SystemLanguage> {
 public:
  // Read the language the way every platform reports it, rather than the engine's own fact.
  bool useCrossPlatformSystemLanguage = true;

  engine::SystemLanguage CurrentValue() const override;
  std::string ValueTypeName() const override;
};

}  // namespace wx
