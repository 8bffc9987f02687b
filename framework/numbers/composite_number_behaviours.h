#pragma once
// A number folded from a list of numbers with one operation: their sum, product, largest,
// smallest, "or" or "and". Value, maximum and minimum are each folded from the members' own.
#include <vector>

#include "engine/enum_names.h"
#include "engine/object.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/numbers/reentrancy_guard.h"

namespace wx {

class CompositeNumberBehaviours : public NumberBehaviour {
 public:
  enum class CompositeMethods { Add = 0, Multiply = 1, Max = 2, Min = 3, Or = 4, And = 5 };
  ENGINE_ENUM_NAMES(CompositeMethods, "CompositeNumberBehaviours.CompositeMethods", Add, Multiply, Max, Min, Or, And)

  // Missing entries are skipped.
  std::vector<engine::Ref<NumberBehaviour>> numberBehaviours;
  CompositeMethods compositeMethod = CompositeMethods::Add;

  float ValueAsFloat() override;
  float MaxValueAsFloat() const override;
  float MinValueAsFloat() const override;
  // A composite cannot be written: each setter warns "Cannot set {0} (CompositeNumberBehaviours)".
  void SetValueAsFloat(float) override;
  void SetMaxValueAsFloat(float) override;
  void SetMinValueAsFloat(float) override;

  // The fold's start: 0 for Add and Or, 1 for Multiply and And, the lowest float for Max, the
  // largest for Min, 0 for any other method.
  float DefaultNumber() const;
  // One fold step from the result so far and a member's number. Or and And count only numbers of
  // at least 1 as true and give 1 or 0.
  float Composite(float a, float b) const;
  static bool FloatToBool(float value) { return value >= 1; }

  // The members become every number on this object and below it on active objects, itself left
  // out; while enabled the change handlers move to the new members and a change of amount 0 is
  // announced.
  void GetNumbersInChildren();

  // Handlers on every present member, then a change of amount 0.
  void OnEnable() override;
  void OnDisable() override;

  // Authoring reset: an empty list is filled from the children.
  void Reset();

 private:
  // Relays a member's change with the member's own amount.
  void HandleMemberChanged(NumberBehaviour* member, float amount);
  void Register();
  void Unregister();
  template <class Read>
  float Fold(Read read, const char* operation) const;

  // The members the handler is registered on.
  std::vector<engine::Ref<NumberBehaviour>> registered_;
  // A composite among its own members would fold itself for ever; a reading never nests.
  mutable ReentrancyGuard foldGuard_{1};
  ReentrancyGuard relayGuard_{ReentrancyGuard::kHandlerDepth};
};

}  // namespace wx
