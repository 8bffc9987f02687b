#pragma once
// Holds on the listed platforms. The platform does not change, so the condition never announces.
#include <string>
#include <vector>

#include "engine/platform.h"
#include "flow/switches/switch_condition.h"

namespace wx {

class SwitchConditionPlatform : public SwitchCondition {
 public:
  std::vector<engine::RuntimePlatform> activePlatforms;

  bool HasMetCondition() const override;
  std::string ConditionDescription() const override;
};

}  // namespace wx
