#pragma once
// A number that is its source mapped through a keyed curve (by default from (0, 0) to (1, 1)
// with flat ends).
#include "engine/math/curve.h"
#include "framework/numbers/evaluated_number_behaviour.h"

namespace wx {

class NumberBehaviourCurveEvaluator : public EvaluatedNumberBehaviour {
 public:
  engine::AnimationCurve curve{engine::Keyframe(0, 0), engine::Keyframe(1, 1)};

  const engine::AnimationCurve& Curve() const { return curve; }
  // Stores and evaluates.
  void SetCurve(engine::AnimationCurve value) {
    curve = std::move(value);
    Evaluate();
  }

 protected:
  float Map(float sourceValue) const override { return curve.Evaluate(sourceValue); }
};

}  // namespace wx
