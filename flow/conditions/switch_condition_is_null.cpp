/*
 * Stores the object delivered by a bound message and announces when it differs from the stored
 * one; the answer is not cached but worked out from the reference whenever it is asked for.
 */
#include "flow/conditions/switch_condition_is_null.h"

#include <utility>

namespace wx {

SwitchConditionIsNull::SwitchConditionIsNull() {
  RegisterMessage("SetCurrentObject", &SwitchConditionIsNull::SetCurrentObject);
}

void SwitchConditionIsNull::SetCurrentObject(engine::Ref<engine::Object> object) {
  if (object.get() == currentObject_.get()) return;
  currentObject_ = std::move(object);
  OnConditionChanged();
}

std::string SwitchConditionIsNull::ConditionDescription() const {
  return (targetName.empty() ? std::string("CurrentObject") : targetName) + (negateResult ? "非空" : "为空");
}

}  // namespace wx
