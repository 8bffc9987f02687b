#pragma once
// Holds in a development build. A build does not change, so the condition never announces.
#include <string>

#include "flow/switches/switch_condition.h"

namespace wx {

class SwitchConditionDevelopmentBuild : public SwitchCondition {
 public:
  bool HasMetCondition() const override;
  std::string ConditionDescription() const override { return "当前版本为Development Build"; }
};

}  // namespace wx
