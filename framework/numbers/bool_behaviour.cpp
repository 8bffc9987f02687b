#include "framework/numbers/bool_behaviour.h"

namespace wx {

// Setting the value already held raises nothing; otherwise the field is stored before either
// event, so handlers of both read the new flag.
void BoolBehaviour::SetValue(bool value) {
  if (value == currentValue) return;
  currentValue = value;
  OnValueAsFloatChanged(value ? 1.f : -1.f);
  ValueChanged.Invoke(this);
}

bool BoolBehaviour::Get(const engine::Ref<BoolBehaviour>& flag, bool fallbackValue) {
  return flag ? flag->Value() : fallbackValue;
}

void BoolBehaviour::Set(const engine::Ref<BoolBehaviour>& flag, bool value) {
  if (flag) flag->SetValue(value);
}

}  // namespace wx
