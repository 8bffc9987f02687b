#pragma once
// The base of numbers whose value is a source number mapped through a function (a curve, key
// points): the value follows the source's changes while enabled.
#include "engine/object.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/numbers/reentrancy_guard.h"

namespace wx {

class EvaluatedNumberBehaviour : public NumberBehaviour {
 public:
  engine::Ref<NumberBehaviour> source;
  // The last evaluated value.
  float result = 0;
  // Whether result has been evaluated once.
  bool initialized = false;

  // Evaluates first while never evaluated.
  float ValueAsFloat() override;
  void SetValueAsFloat(float) override {}
  // The whole float range; setting it does nothing.
  float MaxValueAsFloat() const override;
  float MinValueAsFloat() const override;
  const engine::Ref<NumberBehaviour>& Source() const { return source; }
  // Another number moves the handler over (while active and enabled) and evaluates.
  void SetSource(engine::Ref<NumberBehaviour> value);
  // The source's value; 0 without one.
  float SourceValue() const { return NumberBehaviour::ToFloat(source); }

  // The first evaluation sets the value silently; later ones announce a real change only.
  void Evaluate();

  // Evaluates, then follows the source.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  EvaluatedNumberBehaviour() = default;
  EvaluatedNumberBehaviour(const EvaluatedNumberBehaviour&) = default;

  // The source value mapped.
  virtual float Map(float sourceValue) const = 0;

 private:
  void HandleSourceChanged(NumberBehaviour* number, float amount);
  void Register();
  void Unregister();

  engine::Ref<NumberBehaviour> registered_;
  ReentrancyGuard guard_{ReentrancyGuard::kHandlerDepth};
};

}  // namespace wx
