/*
 * Recomputes the whole result from the source's current value at each change, so the amount passed
 * to HandleSourceChanged is not needed. The guard can refuse entry when a bound handler changes
 * the source and leads back here.
 */
#include "framework/numbers/number_behaviour_evaluator.h"

#include <cmath>
#include <utility>

#include "engine/game_object.h"

namespace wx {

NumberBehaviourEvaluator::NumberBehaviourEvaluator() {
  RegisterMessage("Evaluate", &NumberBehaviourEvaluator::Evaluate);
}

void NumberBehaviourEvaluator::Evaluate() {
  auto scope = guard_.Enter(this, "Evaluate");
  if (!scope) return;
  float r = 0;
  if (source) {
    const float s = source->ValueAsFloat();
    switch (method) {
      case EvaluationMethods::Curve:
        r = curve.Evaluate(s);
        break;
      case EvaluationMethods::Calcuation:
        // With offset 1, multiplier 2 and abs on, a source of -3 gives 1 + 2 * 3 = 7; with abs off
        // it gives -5.
        r = offset + multiplier * (abs ? std::fabs(s) : s);
        break;
      default:
        r = s;
        break;
    }
  }
  onEvaluate.Invoke(r);
  const engine::Vector3 v{toVector3.x * r + offsetVector3.x, toVector3.y * r + offsetVector3.y,
                          toVector3.z * r + offsetVector3.z};
  onEvaluateVector3.Invoke(v);
  onEvaluateVector2.Invoke(engine::Vector2(v.x, v.y));
}

void NumberBehaviourEvaluator::HandleSourceChanged(NumberBehaviour*, float) { Evaluate(); }

void NumberBehaviourEvaluator::OnEnable() {
  if (!source) return;
  Evaluate();
  // Remembers the number that was subscribed to, so that OnDisable detaches from it even if source
  // has been reassigned.
  registered_ = source;
  source->ValueAsFloatChanged.Remove(this, &NumberBehaviourEvaluator::HandleSourceChanged);
  source->ValueAsFloatChanged.Add(this, &NumberBehaviourEvaluator::HandleSourceChanged);
}

void NumberBehaviourEvaluator::OnDisable() {
  // The exchange empties registered_, so a second disable finds nothing to detach.
  if (auto number = std::exchange(registered_, {}))
    number->ValueAsFloatChanged.Remove(this, &NumberBehaviourEvaluator::HandleSourceChanged);
}

void NumberBehaviourEvaluator::Reset() {
  if (!source) source = GetComponentInParent<NumberBehaviour>(true);
}

}  // namespace wx
