#include "framework/numbers/number_behaviour_sync_base.h"

namespace wx {

float NumberBehaviourSyncBase::ValueAsFloat() {
  if (enabled()) CheckValueChange(false);
  return lastSyncValue;
}

void NumberBehaviourSyncBase::SetValueAsFloat(float value) {
  OnValueSet(value);
  CheckValueChange(false);
}

void NumberBehaviourSyncBase::OnEnable() { CheckValueChange(true); }

void NumberBehaviourSyncBase::Update() { CheckValueChange(false); }

void NumberBehaviourSyncBase::CheckValueChange(bool forceInvokeEvent) {
  const float value = SyncValue();
  if (value == lastSyncValue && !forceInvokeEvent) return;
  const float old = lastSyncValue;
  // Stored before the event, so that handlers reading the number see the new value.
  lastSyncValue = value;
  OnValueAsFloatChanged(value - old);
}

}  // namespace wx
