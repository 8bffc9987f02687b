/*
 * Looks the world's platform up in the list each time the answer is asked for; an empty list
 * matches nothing, which the description states outright instead of ending in an empty
 * enumeration.
 */
#include "flow/conditions/switch_condition_platform.h"

#include <algorithm>

#include "engine/world.h"
#include "flow/conditions/condition_text.h"

namespace wx {

bool SwitchConditionPlatform::HasMetCondition() const {
  return std::find(activePlatforms.begin(), activePlatforms.end(), world().platform().platform) !=
         activePlatforms.end();
}

std::string SwitchConditionPlatform::ConditionDescription() const {
  if (activePlatforms.empty()) return "未指定任何平台！永远为false！";
  return "运行在以下平台: " + condition_text::Join(activePlatforms, ", ");
}

}  // namespace wx
