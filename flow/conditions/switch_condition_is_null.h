#pragma once
// Holds while the current object, which scenes set through bound events, is none (a destroyed
// object counts as none); negated, while it is there. Announces when another object is set.
#include <string>

#include "engine/object.h"
#include "flow/switches/switch_condition.h"

namespace wx {

class SwitchConditionIsNull : public SwitchCondition {
 public:
  // What the description calls the object.
  std::string targetName;
  bool negateResult = false;

  SwitchConditionIsNull();
  // The current object is run-time state: a copy starts without one.
  SwitchConditionIsNull(const SwitchConditionIsNull& other)
      : SwitchCondition(other), targetName(other.targetName), negateResult(other.negateResult) {}

  const engine::Ref<engine::Object>& CurrentObject() const { return currentObject_; }
  // Another object is stored and announced, also while the condition is disabled.
  void SetCurrentObject(engine::Ref<engine::Object> object);

  bool HasMetCondition() const override { return !currentObject_ != negateResult; }
  std::string ConditionDescription() const override;

 private:
  engine::Ref<engine::Object> currentObject_;
};

}  // namespace wx
