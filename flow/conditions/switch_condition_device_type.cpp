/*
 * Feeds the platform's device type to the list test of its base.
 */
#include "flow/conditions/switch_condition_device_type.h"

#include "engine/world.h"

namespace wx {

engine::DeviceType SwitchConditionDeviceType::CurrentValue() const { return world().platform().deviceType; }

}  // namespace wx
