/*
 * Computes its number on demand by folding the members and stores no result, so each reading
 * reflects their present state. Value, maximum and minimum share Fold, which starts at
 * DefaultNumber and applies Composite once per present member. Separately, while enabled, it
 * listens to the members and relays their changes. registered_ remembers where the handler was
 * added, so it can be removed even after the public list was edited.
 */
#include "framework/numbers/composite_number_behaviours.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"

namespace wx {

// The start leaves the first member's number unchanged for Add, Multiply, Max and Min: 1 * 5 is 5,
// and the larger of the lowest float and -3 is -3. With no present members the start is itself the
// result, so an empty Max reads as the lowest float.
float CompositeNumberBehaviours::DefaultNumber() const {
  switch (compositeMethod) {
    case CompositeMethods::Add:
      return 0;
    case CompositeMethods::Multiply:
      return 1;
    case CompositeMethods::Max:
      return -std::numeric_limits<float>::max();
    case CompositeMethods::Min:
      return std::numeric_limits<float>::max();
    case CompositeMethods::Or:
      return 0;
    case CompositeMethods::And:
      return 1;
  }
  return 0;
}

float CompositeNumberBehaviours::Composite(float a, float b) const {
  switch (compositeMethod) {
    case CompositeMethods::Add:
      return a + b;
    case CompositeMethods::Multiply:
      return a * b;
    case CompositeMethods::Max:
      return std::max(a, b);
    case CompositeMethods::Min:
      return std::min(a, b);
    // Members 0.5 and 2 give 1 under Or: 0 with 0.5 stays 0, then 0 with 2 becomes 1. Under And
    // the start 1 with 0.5 gives 0, and no later member can raise it.
    case CompositeMethods::Or:
      return FloatToBool(a) || FloatToBool(b) ? 1.f : 0.f;
    case CompositeMethods::And:
      return FloatToBool(a) && FloatToBool(b) ? 1.f : 0.f;
  }
  return 0;
}

template <class Read>
float CompositeNumberBehaviours::Fold(Read read, const char* operation) const {
  float result = DefaultNumber();
  // Inside its own fold the composite adds nothing: it reads as the fold's start.
  auto scope = foldGuard_.Enter(this, operation);
  // The three readings share this guard, so a nested one of another kind also ends here. An Add
  // composite listing itself and a 5 reads 0 + 0 + 5 = 5.
  if (!scope) return result;
  // A copy: reading a member may run handlers that edit the list.
  const auto members = numberBehaviours;
  for (const auto& member : members)
    if (member) result = Composite(result, read(*member));
  return result;
}

float CompositeNumberBehaviours::ValueAsFloat() {
  return Fold([](NumberBehaviour& n) { return n.ValueAsFloat(); }, "ValueAsFloat");
}

float CompositeNumberBehaviours::MaxValueAsFloat() const {
  return Fold([](NumberBehaviour& n) { return n.MaxValueAsFloat(); }, "MaxValueAsFloat");
}

float CompositeNumberBehaviours::MinValueAsFloat() const {
  return Fold([](NumberBehaviour& n) { return n.MinValueAsFloat(); }, "MinValueAsFloat");
}

void CompositeNumberBehaviours::SetValueAsFloat(float) {
  engine::Log::WarningFormat(this, "Cannot set {0} ({1})", this, "CompositeNumberBehaviours");
}
void CompositeNumberBehaviours::SetMaxValueAsFloat(float) { SetValueAsFloat(0); }
void CompositeNumberBehaviours::SetMinValueAsFloat(float) { SetValueAsFloat(0); }

// The amount is the member's, not the change of the fold: with Multiply over 2 and 5, raising 5 to
// 6 announces 1 while the result goes from 10 to 12. The guard bounds the relay between composites
// that contain each other.
void CompositeNumberBehaviours::HandleMemberChanged(NumberBehaviour*, float amount) {
  auto scope = relayGuard_.Enter(this, "relay a change");
  if (scope) OnValueAsFloatChanged(amount);
}

void CompositeNumberBehaviours::Register() {
  for (const auto& member : numberBehaviours) {
    if (!member) continue;
    member->ValueAsFloatChanged.Add(this, &CompositeNumberBehaviours::HandleMemberChanged);
    // A member listed twice is registered and noted twice, so Unregister removes as many handlers
    // as were added.
    registered_.push_back(member);
  }
}

void CompositeNumberBehaviours::Unregister() {
  // The exchange empties registered_ before the loop, so a repeated call finds nothing to remove;
  // members gone since are skipped.
  for (const auto& member : std::exchange(registered_, {}))
    if (member) member->ValueAsFloatChanged.Remove(this, &CompositeNumberBehaviours::HandleMemberChanged);
}

void CompositeNumberBehaviours::OnEnable() {
  Unregister();
  Register();
  // Members may have changed while nothing was listening, so listeners are told to read again
  // although no amount is known.
  HandleMemberChanged(this, 0);
}

void CompositeNumberBehaviours::OnDisable() { Unregister(); }

void CompositeNumberBehaviours::GetNumbersInChildren() {
  Unregister();
  numberBehaviours.clear();
  for (NumberBehaviour* number : gameObject()->GetComponentsInChildren<NumberBehaviour>())
    if (number != this) numberBehaviours.emplace_back(number);
  if (isActiveAndEnabled()) {
    Register();
    HandleMemberChanged(this, 0);
  }
}

void CompositeNumberBehaviours::Reset() {
  if (numberBehaviours.empty()) GetNumbersInChildren();
}

}  // namespace wx
