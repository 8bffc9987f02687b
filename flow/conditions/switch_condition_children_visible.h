#pragma once
// Holds while some renderer on the condition's object or below it is seen by a camera. The
// renderers are gathered once, at the first test; ones added later are not seen. While
// updateEachFrame is on it polls every frame and announces when the answer changes.
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/render/renderer.h"
#include "flow/switches/switch_condition.h"

namespace wx {

class SwitchConditionChildrenVisible : public SwitchCondition {
 public:
  bool updateEachFrame = true;
  // Run-time state.
  mutable std::optional<std::vector<engine::Ref<engine::Renderer>>> childRenderers;
  bool hasMetConditionLastFrame = false;

  SwitchConditionChildrenVisible() = default;
  SwitchConditionChildrenVisible(const SwitchConditionChildrenVisible& other)
      : SwitchCondition(other), updateEachFrame(other.updateEachFrame) {}

  bool HasMetCondition() const override;
  std::string ConditionDescription() const override { return "子物体可见"; }

  void Update() override;
};

}  // namespace wx
