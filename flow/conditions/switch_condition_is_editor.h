#pragma once
// Holds inside (or, with isEditor off, outside) the authoring editor. Never announces.
#include <string>

#include "flow/switches/switch_condition.h"

namespace wx {

class SwitchConditionIsEditor : public SwitchCondition {
 public:
  bool isEditor = true;

  bool HasMetCondition() const override;
  std::string ConditionDescription() const override { return isEditor ? "处于编辑器模式" : "未处于编辑器模式"; }
};

}  // namespace wx
