#pragma once
// The critically damped spring shared by the scalar and vector SmoothDamp functions
// (Game Programming Gems 4, chapter 1.10), with a guard against passing the target.
#include <cmath>

#include "engine/math/mathf.h"

namespace engine::detail {

// V needs +, -, * float and a default value of zero; dot(a, b) is its dot product.
template <class V, class DotFn>
V SmoothDampStep(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime, DotFn dot) {
  // No time passed (or a nonsensical negative step): nothing moves.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A cheap, accurate approximation of exp(-x).
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const V originalTarget = target;
  V change = current - target;
  const float maxChange = Mathf::Max(0.0f, maxSpeed) * smoothTime;
  const float sqrChange = dot(change, change);
  if (sqrChange > maxChange * maxChange) change = change * (maxChange / std::sqrt(sqrChange));
  target = current - change;

  const V temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  V output = target + (change + temp) * decay;

  // Landing beyond the target (seen from where we started) means the step overshot: stop there.
  if (dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = V{};
  }
  return output;
}

}  // namespace engine::detail
