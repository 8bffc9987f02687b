#pragma once
// Holds while the device is one of the listed kinds (handheld, console, desktop, unknown). The
// device never changes kind, so the condition never announces.
#include <string>

#include "engine/platform.h"
#include "flow/conditions/switch_condition_value_in_list.h"

namespace wx {

class SwitchConditionDeviceType : public SwitchConditionValueInList<engine::DeviceType> {
 public:
  engine::DeviceType CurrentValue() const override;
  std::string ValueTypeName() const override { return "设备类型"; }
};

}  // namespace wx
