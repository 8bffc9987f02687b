#pragma once
// A number behaviour exposes one number with a range and announces every change, so that bars,
// texts, triggers and conditions can read any number through one float interface.
#include <concepts>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace wx {

class NumberBehaviour : public engine::Behaviour {
 public:
  // Raised after the value changed; the amount is new minus old as the kind reports it.
  engine::Event<NumberBehaviour*, float> ValueAsFloatChanged;

  // The range and the value as floats. A kind whose range or value cannot be written ignores the
  // setter (the range setters do nothing unless a kind overrides them, and the range starts at 0).
  // Reading the value is not const: polled kinds fetch it (and may announce a change).
  virtual float MaxValueAsFloat() const = 0;
  virtual void SetMaxValueAsFloat(float /*value*/) {}
  virtual float MinValueAsFloat() const { return 0; }
  virtual void SetMinValueAsFloat(float /*value*/) {}
  virtual float ValueAsFloat() = 0;
  virtual void SetValueAsFloat(float value) = 0;

  // Where the value lies in its range, 0 to 1; 0 when the range is a single point.
  float Progress();
  // Writes min + (max - min) * progress; the kind's own setter clamps.
  void SetProgress(float progress);
  bool ValueReachedMax();
  bool ValueReachedMin();

  // Copies the other number's value; a missing number leaves this one unchanged.
  void SetValue(const engine::Ref<NumberBehaviour>& other);
  // Also for raw pointers, so that a pointer never reaches a kind's bool setter as a flag.
  void SetValue(NumberBehaviour* other) { SetValue(engine::Ref<NumberBehaviour>(other)); }
  void SetValue(float value) { SetValueAsFloat(value); }
  void SetValue(int value) { SetValueAsFloat(static_cast<float>(value)); }
  // With another number: a missing one changes nothing.
  void Add(float amount) { SetValueAsFloat(ValueAsFloat() + amount); }
  void Add(int amount) { Add(static_cast<float>(amount)); }
  void Add(const engine::Ref<NumberBehaviour>& other);
  void Subtract(float amount) { SetValueAsFloat(ValueAsFloat() - amount); }
  void Subtract(int amount) { Subtract(static_cast<float>(amount)); }
  void Subtract(const engine::Ref<NumberBehaviour>& other);
  void SetValueToMax() { SetValueAsFloat(MaxValueAsFloat()); }
  void SetValueToMin() { SetValueAsFloat(MinValueAsFloat()); }

  // The number's value; 0 for a missing number.
  static float ToFloat(const engine::Ref<NumberBehaviour>& number);
  static float Get(const engine::Ref<NumberBehaviour>& number, float fallbackValue);
  static void Set(const engine::Ref<NumberBehaviour>& number, float value);
  // Fills an empty reference with a new number of kind T on the owner (on a new scene object
  // named after the kind when the owner is missing too), then writes the value.
  template <class T>
    requires std::derived_from<T, NumberBehaviour>
  static void Set(engine::Ref<T>& number, float value, engine::GameObject* owner);

 protected:
  NumberBehaviour() = default;
  NumberBehaviour(const NumberBehaviour&) = default;
  // Every kind calls this after its value changed.
  void OnValueAsFloatChanged(float amount) { ValueAsFloatChanged.Invoke(this, amount); }

 private:
  void AddOther(const engine::Ref<NumberBehaviour>& other, float sign);
};

template <class T>
  requires std::derived_from<T, NumberBehaviour>
void NumberBehaviour::Set(engine::Ref<T>& number, float value, engine::GameObject* owner) {
  if (!number) {
    if (!engine::IsAlive(owner)) owner = engine::GameObject::Create(engine::detail::ShortTypeName(typeid(T)));
    number = owner->AddComponent<T>();
  }
  number->SetValueAsFloat(value);
}

}  // namespace wx
