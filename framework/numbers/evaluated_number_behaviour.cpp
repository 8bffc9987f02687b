/*
 * Caches a mapped source value and refreshes it when the source reports a change. Evaluate is the
 * single path that writes the cache, reached from the first reading, from enabling, from a new
 * source and from the source's event. Register and Unregister keep the handler on at most one
 * number, remembered in registered_.
 */
#include "framework/numbers/evaluated_number_behaviour.h"

#include <limits>
#include <utility>

namespace wx {

float EvaluatedNumberBehaviour::ValueAsFloat() {
  if (!initialized) Evaluate();
  return result;
}

float EvaluatedNumberBehaviour::MaxValueAsFloat() const { return std::numeric_limits<float>::max(); }
float EvaluatedNumberBehaviour::MinValueAsFloat() const { return -std::numeric_limits<float>::max(); }

void EvaluatedNumberBehaviour::SetSource(engine::Ref<NumberBehaviour> value) {
  if (value == source) return;
  Unregister();
  source = std::move(value);
  Evaluate();
  if (isActiveAndEnabled()) Register();
}

void EvaluatedNumberBehaviour::Evaluate() {
  auto scope = guard_.Enter(this, "Evaluate");
  if (!scope) return;
  const float v = Map(SourceValue());
  if (!initialized) {
    result = v;
    initialized = true;
    return;
  }
  // An unchanged result ends here, so a source moving along a flat part of the mapping raises no
  // event.
  if (v - result == 0) return;
  const float old = result;
  // Stored before the announcement so that handlers read the new value; going from 3 to 5
  // announces 2.
  result = v;
  OnValueAsFloatChanged(v - old);
}

void EvaluatedNumberBehaviour::HandleSourceChanged(NumberBehaviour*, float) { Evaluate(); }

void EvaluatedNumberBehaviour::Register() {
  Unregister();
  if (!source) return;
  source->ValueAsFloatChanged.Add(this, &EvaluatedNumberBehaviour::HandleSourceChanged);
  // Kept apart from source, which is a public field: if that is assigned directly, Unregister
  // still finds the number that holds the handler.
  registered_ = source;
}

void EvaluatedNumberBehaviour::Unregister() {
  if (auto number = std::exchange(registered_, {}))
    number->ValueAsFloatChanged.Remove(this, &EvaluatedNumberBehaviour::HandleSourceChanged);
}

void EvaluatedNumberBehaviour::OnEnable() {
  // Catches up with changes missed while disabled, before following new ones.
  Evaluate();
  Register();
}

void EvaluatedNumberBehaviour::OnDisable() { Unregister(); }

}  // namespace wx
