#pragma once
// Holds while the current object, which scenes set through bound events, is one of the listed
// objects.
#include <string>

#include "engine/object.h"
#include "flow/conditions/switch_condition_value_in_list.h"

namespace wx {

class SwitchConditionObjects : public SwitchConditionValueInList<engine::Ref<engine::Object>> {
 public:
  SwitchConditionObjects();
  // The current object is run-time state: a copy starts without one.
  SwitchConditionObjects(const SwitchConditionObjects& other) : SwitchConditionValueInList(other) {}

  const engine::Ref<engine::Object>& CurrentObject() const { return currentObject_; }
  // Another object (a destroyed one counts as none) is stored and announced, also while the
  // condition is disabled.
  void SetCurrentObject(engine::Ref<engine::Object> object);

  engine::Ref<engine::Object> CurrentValue() const override { return currentObject_; }
  // The class name of the first listed object, else "Objects".
  std::string ValueTypeName() const override;

 private:
  engine::Ref<engine::Object> currentObject_;
};

}  // namespace wx
