/*
 * Chooses between two sources for the current language and hands the result to the base class; the
 * flag is read on each call, and the name in the description follows the same choice.
 */
#include "flow/conditions/switch_condition_system_language.h"

#include "engine/cross_platform_system_language.h"
#include "engine/world.h"

namespace wx {

engine::SystemLanguage SwitchConditionSystemLanguage::CurrentValue() const {
  return useCrossPlatformSystemLanguage ? engine::CrossPlatformSystemLanguage::Current()
                                        : world().platform().systemLanguage;
}

std::string SwitchConditionSystemLanguage::ValueTypeName() const {
  return useCrossPlatformSystemLanguage ? "系统语言（跨平台）" : "系统语言";
}

}  // namespace wx
