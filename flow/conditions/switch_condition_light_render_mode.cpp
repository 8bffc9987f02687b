/*
 * Answers by looking the light's current mode up in the list, and polls that mode in Update, since
 * the answer may change without any call to this condition.
 */
#include "flow/conditions/switch_condition_light_render_mode.h"

#include <algorithm>

#include "flow/conditions/condition_text.h"

namespace wx {

bool SwitchConditionLightRenderMode::HasMetCondition() const {
  return targetLight &&
         std::find(renderModes.begin(), renderModes.end(), targetLight->renderMode()) != renderModes.end();
}

std::string SwitchConditionLightRenderMode::ConditionDescription() const {
  if (!targetLight) return "未指定targetLight！永远为false！";
  const std::string light = "光源 " + targetLight->name() + " ";
  if (renderModes.empty()) return light + "未指定任何渲染模式！永远为false！";
  return light + "渲染模式为: " + condition_text::Join(renderModes, ", ");
}

void SwitchConditionLightRenderMode::Update() {
  if (!switchOnRenderModeChanged || !targetLight) return;
  const engine::LightRenderMode mode = targetLight->renderMode();
  // The remembered mode starts as Auto and is not refreshed on enable, so a light first seen in
  // ForceVertex announces once, while one first seen in Auto stays silent.
  if (mode == renderModeLastFrame) return;
  renderModeLastFrame = mode;
  OnConditionChanged();
}

}  // namespace wx
