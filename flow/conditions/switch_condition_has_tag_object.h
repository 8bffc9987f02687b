#pragma once
// Holds while at least targetCount active scene objects carry the listed tags, counted together.
// It looks at most once every findInterval seconds of game time, and announces when that look
// gives another answer than the one before.
#include <string>
#include <vector>

#include "flow/switches/switch_condition.h"

namespace wx {

class SwitchConditionHasTagObject : public SwitchCondition {
 public:
  std::vector<std::string> tagsToFind{"Enemy"};
  // Kept at 1 or more by the authoring tools.
  int targetCount = 1;
  // Seconds of scaled time between two looks.
  float findInterval = 0.5f;
  // Run-time state.
  float lastFindTime = -100;
  bool lastFindResult = false;

  SwitchConditionHasTagObject() = default;
  SwitchConditionHasTagObject(const SwitchConditionHasTagObject& other)
      : SwitchCondition(other),
        tagsToFind(other.tagsToFind),
        targetCount(other.targetCount),
        findInterval(other.findInterval) {}

  int TargetCount() const { return targetCount; }
  // Not announced: the next look tells.
  void SetTargetCount(int count) { targetCount = count; }

  // Counts the tags in list order and stops once the count is reached; an empty list is false.
  bool HasMetCondition() const override;
  std::string ConditionDescription() const override;

  void OnEnable() override;
  void Update() override;
};

}  // namespace wx
