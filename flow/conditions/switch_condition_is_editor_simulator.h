#pragma once
// Would hold inside the editor's device simulator, which the game never runs in: always false.
#include <string>

#include "flow/switches/switch_condition.h"

namespace wx {

class SwitchConditionIsEditorSimulator : public SwitchCondition {
 public:
  bool HasMetCondition() const override { return false; }
  std::string ConditionDescription() const override { return "运行于Editor Simulator中"; }
};

}  // namespace wx
