#pragma once
// Keyed curves: values at key times joined by cubic Hermite segments shaped by each key's
// tangents, and constant beyond the first and last keys.
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  // Slopes (value per unit of time) arriving at and leaving the key. An infinite tangent makes
  // its segment a step.
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}

  friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time; a key whose time is NaN or already taken by an earlier key in the
  // list is left out.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // 0 with no keys, the key's value with one; the end values beyond the ends; never NaN from
  // finite keys.
  float Evaluate(float time) const;

  // The index of the new key, or -1 (and no change) when a key already has its time or the
  // time is NaN.
  int AddKey(Keyframe key);
  // A key with flat tangents.
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
  // Replaces the key at index and returns its index after re-sorting; -1 (and no change) when
  // the index is out of range, or another key has the new time, or it is NaN.
  int MoveKey(int index, Keyframe key);
  // False when the index is out of range.
  bool RemoveKey(int index);

  const std::vector<Keyframe>& keys() const { return keys_; }
  // As the constructor does.
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd); one key when the times
  // are equal.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // An S-curve with flat tangents at both ends; one key when the times are equal.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

 private:
  int IndexOfTime(float time) const;
  std::vector<Keyframe> keys_;
};

}  // namespace engine
