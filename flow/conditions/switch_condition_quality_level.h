#pragma once
// Holds at the listed quality levels. It announces on every enable and whenever the quality level
// changes while it is enabled.
#include <string>
#include <vector>

#include "flow/switches/switch_condition.h"

namespace wx {

class SwitchConditionQualityLevel : public SwitchCondition {
 public:
  std::vector<int> qualityLevels{0};

  bool HasMetCondition() const override;
  std::string ConditionDescription() const override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleQualityLevelChanged(int previousLevel, int level);
};

}  // namespace wx
