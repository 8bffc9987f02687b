#pragma once
// A pair of bounds kept in a component's settings that draws a uniform random value from the
// world's random source: random durations, delays, counts, forces and angles.
namespace wx {

template <class T>
class RandomRange {
 public:
  T min{};
  T max{};

  RandomRange(T min_, T max_) : min(min_), max(max_) {}
  RandomRange(const RandomRange&) = default;
  RandomRange& operator=(const RandomRange&) = default;
  virtual ~RandomRange() = default;

  virtual T RandomValue() const = 0;
};

class RandomRangeFloat final : public RandomRange<float> {
 public:
  RandomRangeFloat(float min, float max) : RandomRange(min, max) {}
  // Uniform from min to max, both ends possible (in either order).
  float RandomValue() const override;
};

class RandomRangeInt final : public RandomRange<int> {
 public:
  RandomRangeInt(int min, int max) : RandomRange(min, max) {}
  // Uniform from min to max, max included: the engine's range from min to max + 1 (excluded).
  // An inverted range therefore draws from max + 2 up to min (min alone when max is min - 1 or
  // min - 2).
  int RandomValue() const override;
};

}  // namespace wx
