#pragma once
// A pair of bounds kept in a component's settings that clamps, tests and interpolates values.
// Nothing orders the bounds: an inverted range (min above max) clamps everything below min to
// min and everything else to max, and contains nothing.
namespace wx {

template <class T>
class ClampRange {
 public:
  T min{};
  T max{};

  ClampRange(T min_, T max_) : min(min_), max(max_) {}
  ClampRange(const ClampRange&) = default;
  ClampRange& operator=(const ClampRange&) = default;
  virtual ~ClampRange() = default;

  virtual T Clamp(T value) const = 0;
  // Both ends included.
  virtual bool Contains(T value) const = 0;

 protected:
  T ClampBetweenBounds(T value) const { return value < min ? min : (value > max ? max : value); }
  bool BetweenBounds(T value) const { return min <= value && value <= max; }
};

class ClampRangeFloat final : public ClampRange<float> {
 public:
  ClampRangeFloat(float min, float max) : ClampRange(min, max) {}

  float Clamp(float value) const override { return ClampBetweenBounds(value); }
  bool Contains(float value) const override { return BetweenBounds(value); }
  // t clamped to 0..1.
  float Lerp(float t) const;
  float LerpUnclamped(float t) const;
  // Where the value lies, clamped to 0..1; 0 for an empty range.
  float InverseLerp(float value) const;
  // Where the value lies, unclamped; for an empty range the largest float beyond it and its
  // negative otherwise.
  float InverseLerpUnclamped(float value) const;
  // Uniform from min to max, both ends possible, from the world's random source.
  float RandomValue() const;
};

class ClampRangeInt final : public ClampRange<int> {
 public:
  ClampRangeInt(int min, int max) : ClampRange(min, max) {}

  int Clamp(int value) const override { return ClampBetweenBounds(value); }
  bool Contains(int value) const override { return BetweenBounds(value); }
  // Interpolated in floats, then truncated toward zero (saturating).
  int Lerp(float t) const;
  int LerpUnclamped(float t) const;
  float InverseLerp(int value) const;
  float InverseLerpUnclamped(int value) const;
  // Uniform from min to max - 1: max is excluded. An empty range (max equal to min) gives min;
  // an inverted one draws from above max up to min.
  int RandomValue() const;
};

}  // namespace wx
