/*
 * Derives progress and value from the elapsed time whenever asked, and raises events by comparing
 * the tween before and after that time is set.
 */
#include "transitions/tweener.h"

namespace wx {

float Tweener::Progress() const {
  if (!(time > 0)) return timeElapsed > 0 ? 1.0f : 0.0f;
  const float progress = timeElapsed / time;
  if (!(progress > 0)) return 0;  // NaN included
  return progress < 1 ? progress : 1.0f;
}

float Tweener::Value() const {
  if (!ease_ || easeFor_ != easeType) {
    ease_ = GetEasingFunction(easeType);
    easeFor_ = easeType;
  }
  return ease_(from, to, Progress());
}

void Tweener::SetEaseType(wx::EaseType type) { easeType = type; }

void Tweener::SetTimeElapsed(float seconds) {
  // Read before the write: with time 2, a step from 1.9 to 2.1 raises Completed, but one from 2.1
  // to 2.3 does not.
  const bool wasCompleted = IsCompleted();
  const float oldValue = Value();
  timeElapsed = seconds;
  const float newValue = Value();
  if (newValue != oldValue) ValueChanged.Invoke(this, newValue);
  if (!wasCompleted && IsCompleted()) Completed.Invoke(this);
}

}  // namespace wx
