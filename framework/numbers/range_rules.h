#pragma once
// The rules that the integer and the float number keep for their range, in one place.
#include <algorithm>

namespace wx::detail {

// Below the minimum gives the minimum, else above the maximum gives the maximum.
template <class T>
T ClampIntoRange(T value, T min, T max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

// A new maximum drags the minimum down with it. False when the maximum is unchanged.
template <class T>
bool MoveMaxBound(T& min, T& max, T value) {
  if (value == max) return false;
  min = std::min(min, value);
  max = value;
  return true;
}

// A new minimum drags the maximum up with it. False when the minimum is unchanged.
template <class T>
bool MoveMinBound(T& min, T& max, T value) {
  if (value == min) return false;
  min = value;
  max = std::max(max, value);
  return true;
}

}  // namespace wx::detail
