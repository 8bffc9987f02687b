#pragma once
// Maps a source number through a linear formula or a curve and hands the result to bound events
// as a float, a vector and a flat vector, at every change of the source.
#include "engine/enum_names.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/numbers/reentrancy_guard.h"
#include "framework/typed_events.h"

namespace wx {

class NumberBehaviourEvaluator : public engine::Behaviour {
 public:
  enum class EvaluationMethods { Calcuation = 0, Curve = 1 };
  ENGINE_ENUM_NAMES(EvaluationMethods, "NumberBehaviourEvaluator.EvaluationMethods", Calcuation, Curve)

  engine::Ref<NumberBehaviour> source;
  EvaluationMethods method = EvaluationMethods::Calcuation;
  // The formula: offset + multiplier * (|s| with abs, else s).
  bool abs = false;
  float multiplier = 1;
  float offset = 0;
  engine::AnimationCurve curve{engine::Keyframe(0, 0), engine::Keyframe(1, 1)};
  FloatEvent onEvaluate;
  // The vector result is toVector3 * r + offsetVector3, per axis.
  engine::Vector3 toVector3{1, 1, 1};
  engine::Vector3 offsetVector3{0, 0, 0};
  Vector3Event onEvaluateVector3;
  Vector2Event onEvaluateVector2;

  // Raises onEvaluate(r), onEvaluateVector3(v) and onEvaluateVector2(v.x, v.y); r is 0 without a
  // source and the source's value itself for any other method.
  void Evaluate();

  // With a source: evaluates once, then follows it.
  void OnEnable() override;
  void OnDisable() override;

  // Authoring reset: a missing source becomes the number on the own object, else the nearest
  // one above it.
  void Reset();

  NumberBehaviourEvaluator();

 private:
  void HandleSourceChanged(NumberBehaviour* number, float amount);

  engine::Ref<NumberBehaviour> registered_;
  ReentrancyGuard guard_{ReentrancyGuard::kHandlerDepth};
};

}  // namespace wx
