#include "framework/values/range_int.h"

#include <cstdint>
#include <limits>

#include "engine/math/mathf.h"

namespace wx {

using engine::Mathf;

namespace {
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

int SaturatedDifference(int a, int b) {
  const std::int64_t d = static_cast<std::int64_t>(a) - b;
  return d > kIntMax ? kIntMax : (d < kIntMin ? kIntMin : static_cast<int>(d));
}
}  // namespace

RangeInt::RangeInt(int min, int max, int defaultValue) {
  SetMinValue(min);
  SetMaxValue(max);
  SetValue(defaultValue);
}

void RangeInt::SetMinValue(int v) {
  // The maximum must stay above: the top int cannot be a minimum.
  if (v == kIntMax) v = kIntMax - 1;
  minValue = v;
  if (maxValue < v + 1) maxValue = v + 1;
  SetValue(Mathf::Clamp(currentValue, minValue, maxValue));
}

void RangeInt::SetMaxValue(int v) {
  // The minimum must stay below: the bottom int cannot be a maximum.
  if (v == kIntMin) v = kIntMin + 1;
  if (minValue > v - 1) minValue = v - 1;
  maxValue = v;
  SetValue(Mathf::Clamp(currentValue, minValue, maxValue));
}

void RangeInt::SetValue(int v) {
  if (v == currentValue) return;
  const int old = currentValue;
  currentValue = Mathf::Clamp(v, minValue, maxValue);
  if (currentValue == old) return;
  ValueChanged(this, SaturatedDifference(currentValue, old));
  // Handlers may have moved the value or the bounds: read them afresh.
  if (currentValue == maxValue && !MaxValueReached.Empty()) {
    MaxValueReached(this);
  } else if (currentValue == minValue && !MinValueReached.Empty()) {
    MinValueReached(this);
  }
}

float RangeInt::Progress() const {
  if (minValue == maxValue) return 0.0f;
  // Differences in 64 bits: far-apart bounds would overflow an int, and near ones at the ends of
  // the int range would round to the same float.
  const auto done = static_cast<double>(static_cast<std::int64_t>(currentValue) - minValue);
  const auto span = static_cast<double>(static_cast<std::int64_t>(maxValue) - minValue);
  return Mathf::Clamp01(static_cast<float>(done / span));
}

}  // namespace wx
