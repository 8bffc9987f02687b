/*
 * Evaluates a float curve from a sorted list of keys and edits that list. SetKeys establishes the
 * rule that key times strictly increase and are never NaN, and the editing methods preserve it.
 * Evaluate and IndexOfTime need that order for their binary searches, and Evaluate also divides by
 * the gap between two neighbouring times, which must not be zero.
 */
#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Equal times collapse to one flat key with the start value, which also discards the unusable
// slope Linear gets from dividing by zero. Reversed times are fine, since the constructor sorts
// the keys.
AnimationCurve TwoKeys(Keyframe start, Keyframe end) {
  if (start.time == end.time) return AnimationCurve({Keyframe{start.time, start.value}});
  return AnimationCurve({start, end});
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // NaN compares false with everything, so it has to go before the sort, whose comparison needs a
  // consistent order.
  std::erase_if(keys, [](const Keyframe& k) { return std::isnan(k.time); });
  std::stable_sort(keys.begin(), keys.end(), EarlierKey);
  // After a stable sort the first of equal times is the earliest in the list: keep that one.
  keys.erase(
      std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
      keys.end());
  keys_ = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  if (!(time > first.time)) return first.value;  // also for a NaN time
  // Past this check the time lies strictly between the first and last keys, so the search below
  // has a key on both sides. A single key never gets this far.
  if (time >= last.time) return last.value;

  // The segment whose left key is at or before `time` and whose right key is after it.
  const auto right = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0.0f}, EarlierKey);
  const Keyframe& k0 = *std::prev(right);
  const Keyframe& k1 = *right;
  // Tangents are per unit of time but the segment is evaluated over 0..1, so they are scaled by
  // its length: a slope of 3 over 2 units becomes 6.
  const float dt = k1.time - k0.time;
  const float m0 = k0.outTangent * dt;
  const float m1 = k1.inTangent * dt;
  // A step: hold the left value until the right key.
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;

  // The two value weights add up to 1. Halfway they are 0.5 each and the tangent weights are 0.125
  // and -0.125, so flat keys 0 and 10 give 5.
  const float p = (time - k0.time) / dt;
  const float p2 = p * p;
  const float p3 = p2 * p;
  return (2.0f * p3 - 3.0f * p2 + 1.0f) * k0.value + (p3 - 2.0f * p2 + p) * m0 + (-2.0f * p3 + 3.0f * p2) * k1.value +
         (p3 - p2) * m1;
}

// The first key at or after the time, or length() if there is none, which is also where a new key
// must go to keep the order.
int AnimationCurve::IndexOfTime(float time) const {
  const auto it = std::lower_bound(keys_.begin(), keys_.end(), Keyframe{time, 0.0f}, EarlierKey);
  return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::AddKey(Keyframe key) {
  if (std::isnan(key.time)) return -1;
  const int index = IndexOfTime(key.time);
  if (index < length() && keys_[static_cast<std::size_t>(index)].time == key.time) return -1;
  keys_.insert(keys_.begin() + index, key);
  return index;
}

// The old key is taken out first so that its own time does not count as a clash when only its
// value or tangents change. If AddKey refuses the new key, the original goes back to the same
// index.
int AnimationCurve::MoveKey(int index, Keyframe key) {
  if (index < 0 || index >= length() || std::isnan(key.time)) return -1;
  const Keyframe original = keys_[static_cast<std::size_t>(index)];
  keys_.erase(keys_.begin() + index);
  const int moved = AddKey(key);
  if (moved < 0) keys_.insert(keys_.begin() + index, original);
  return moved;
}

bool AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return false;
  keys_.erase(keys_.begin() + index);
  return true;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return TwoKeys({timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return TwoKeys({timeStart, valueStart}, {timeEnd, valueEnd});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return TwoKeys({timeStart, value}, {timeEnd, value});
}

}  // namespace engine
