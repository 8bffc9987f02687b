#pragma once
// The base of read-only numbers whose value is fetched from elsewhere: each poll compares the
// fetched value with the last one and turns a difference into the ordinary change event.
#include "framework/numbers/number_behaviour.h"

namespace wx {

class NumberBehaviourSyncBase : public NumberBehaviour {
 public:
  // The value fetched at the last poll.
  float lastSyncValue = 0;

  // Polls while the component's own enabled flag is set; a disabled number keeps its last value.
  float ValueAsFloat() override;
  // Hands the value to OnValueSet (which ignores it unless a kind writes through), then polls.
  void SetValueAsFloat(float value) override;

  // A forced poll: the change event fires on every enable, with amount 0 when nothing changed.
  void OnEnable() override;
  // One poll per frame; kinds that poll rarely override this with an empty step.
  void Update() override;

 protected:
  NumberBehaviourSyncBase() = default;
  NumberBehaviourSyncBase(const NumberBehaviourSyncBase&) = default;

  // Fetches the current value from the source.
  virtual float SyncValue() = 0;
  // For kinds that can write back to their source.
  virtual void OnValueSet(float /*value*/) {}
  // One poll; kinds call it when their source was replaced, so that the change shows at once.
  void CheckValueChange(bool forceInvokeEvent);
  float LastSyncValue() const { return lastSyncValue; }
};

}  // namespace wx
