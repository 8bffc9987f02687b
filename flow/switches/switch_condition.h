#pragma once
// A condition answers one yes-or-no question about the scene and tells its listeners when the
// answer may have changed; switches and conditional commands combine conditions.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"

namespace wx {

class SwitchCondition : public engine::Behaviour {
 public:
  using BasicEventHandler = std::function<void(SwitchCondition* condition)>;

  // The answer may have changed: listeners read HasMetCondition again.
  engine::Event<SwitchCondition*> ConditionChanged;

  virtual bool HasMetCondition() const = 0;
  // What the condition tests, for authoring tools.
  virtual std::string ConditionDescription() const = 0;

 protected:
  SwitchCondition() = default;
  // Subclasses call this whenever the value they watch may have changed.
  void OnConditionChanged() { ConditionChanged.Invoke(this); }
};

}  // namespace wx
