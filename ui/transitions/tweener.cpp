/*
 * Turns elapsed time into progress and passes that through the easing function, which SetEaseType
 * replaces together with the ease type.
 */
#include "ui/transitions/tweener.h"

#include "engine/math/mathf.h"

namespace wx {

Tweener::Tweener(float from_, float to_, float time_, EaseType easeType) : from(from_), to(to_), time(time_) {
  SetEaseType(easeType);
}

void Tweener::SetEaseType(EaseType easeType) {
  easeType_ = easeType;
  ease_ = GetEasingFunction(easeType);
}

float Tweener::Progress() const {
  // Testing the time first avoids dividing by zero. Over 2 seconds, 1 elapsed gives 0.5 and 5
  // gives 1.
  if (time > 0) return engine::Mathf::Clamp01(timeElapsed_ / time);
  return timeElapsed_ > 0 ? 1.f : 0.f;
}

float Tweener::Value() const { return ease_(from, to, Progress()); }

}  // namespace wx
