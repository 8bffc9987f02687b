/*
 * Supplies the object received by message as the current value for the base class and announces
 * when a different one arrives.
 */
#include "flow/conditions/switch_condition_objects.h"

#include <utility>

namespace wx {

SwitchConditionObjects::SwitchConditionObjects() {
  RegisterMessage("SetCurrentObject", &SwitchConditionObjects::SetCurrentObject);
}

void SwitchConditionObjects::SetCurrentObject(engine::Ref<engine::Object> object) {
  if (object.get() == currentObject_.get()) return;
  currentObject_ = std::move(object);
  OnConditionChanged();
}

std::string SwitchConditionObjects::ValueTypeName() const {
  // Entries that are none are skipped, so a list of none followed by a light is named after the
  // light.
  for (const auto& value : activeValues)
    if (value) return value->TypeName();
  return "Objects";
}

}  // namespace wx
