/*
 * Reads the platform's development flag afresh at each test and keeps no state.
 */
#include "flow/conditions/switch_condition_development_build.h"

#include "engine/world.h"

namespace wx {

bool SwitchConditionDevelopmentBuild::HasMetCondition() const { return world().platform().isDevelopmentBuild; }

}  // namespace wx
