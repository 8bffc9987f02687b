#include "framework/numbers/number_behaviour.h"

namespace wx {

float NumberBehaviour::Progress() {
  const float min = MinValueAsFloat();
  const float max = MaxValueAsFloat();
  const float value = ValueAsFloat();
  if (min == max) return 0;
  const float p = (value - min) / (max - min);
  // Written so that a NaN (from infinite bounds) reads as 0 too.
  if (!(p > 0)) return 0;
  return p < 1 ? p : 1;
}

void NumberBehaviour::SetProgress(float progress) {
  const float min = MinValueAsFloat();
  const float max = MaxValueAsFloat();
  SetValueAsFloat(min + (max - min) * progress);
}

bool NumberBehaviour::ValueReachedMax() { return ValueAsFloat() >= MaxValueAsFloat(); }
bool NumberBehaviour::ValueReachedMin() { return ValueAsFloat() <= MinValueAsFloat(); }

void NumberBehaviour::SetValue(const engine::Ref<NumberBehaviour>& other) {
  if (other) SetValueAsFloat(other->ValueAsFloat());
}

void NumberBehaviour::Add(const engine::Ref<NumberBehaviour>& other) { AddOther(other, 1); }
void NumberBehaviour::Subtract(const engine::Ref<NumberBehaviour>& other) { AddOther(other, -1); }

// Reads this number before the other one, as the float forms do: a polled number announces its
// own change first.
void NumberBehaviour::AddOther(const engine::Ref<NumberBehaviour>& other, float sign) {
  if (!other) return;
  const float current = ValueAsFloat();
  SetValueAsFloat(current + sign * other->ValueAsFloat());
}

float NumberBehaviour::ToFloat(const engine::Ref<NumberBehaviour>& number) { return Get(number, 0); }

float NumberBehaviour::Get(const engine::Ref<NumberBehaviour>& number, float fallbackValue) {
  return number ? number->ValueAsFloat() : fallbackValue;
}

void NumberBehaviour::Set(const engine::Ref<NumberBehaviour>& number, float value) {
  if (number) number->SetValueAsFloat(value);
}

}  // namespace wx
