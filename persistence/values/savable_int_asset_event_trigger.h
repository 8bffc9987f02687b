#pragma once
// Raises the value of a saved-number asset, and whether it is above 0, as events that scenes bind;
// scenes can also change the value through it.
#include <memory>

#include "engine/object.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/typed_events.h"
#include "persistence/values/savable_event_trigger.h"
#include "persistence/values/savable_int_asset.h"

namespace wx {

class SavableIntAssetEventTrigger : public SavableEventTrigger<int> {
 public:
  SavableIntAssetEventTrigger();

  engine::Ref<SavableIntAsset> savableIntAsset;
  IntEvent onValueChange;
  BoolEvent onValueAsBoolChange;

  // onValueChange(value), then onValueAsBoolChange(value > 0); the value is 0 without an asset.
  void InvokeEvent() override;

  // On the asset; nothing without one. Floats are truncated toward zero.
  void NegateAsBool();
  void SetValue(int value);
  void SetValue(float value);
  void SetValue(const engine::Ref<NumberBehaviour>& number);

 protected:
  std::shared_ptr<wx::Savable<int>> Savable() const override;
};

}  // namespace wx
