#pragma once
// Holds while a light is rendered in one of the listed modes; false without a light. While
// switchOnRenderModeChanged is on it watches the light's mode every frame and announces changes.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/render/light.h"
#include "flow/switches/switch_condition.h"

namespace wx {

class SwitchConditionLightRenderMode : public SwitchCondition {
 public:
  engine::Ref<engine::Light> targetLight;
  std::vector<engine::LightRenderMode> renderModes{engine::LightRenderMode::ForceVertex};
  bool switchOnRenderModeChanged = true;
  // Run-time state.
  engine::LightRenderMode renderModeLastFrame = engine::LightRenderMode::Auto;

  SwitchConditionLightRenderMode() = default;
  SwitchConditionLightRenderMode(const SwitchConditionLightRenderMode& other)
      : SwitchCondition(other),
        targetLight(other.targetLight),
        renderModes(other.renderModes),
        switchOnRenderModeChanged(other.switchOnRenderModeChanged) {}

  bool HasMetCondition() const override;
  std::string ConditionDescription() const override;

  void Update() override;
};

}  // namespace wx
