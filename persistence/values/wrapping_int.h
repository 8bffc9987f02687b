#pragma once
// Whole-number packing works in 32-bit two's-complement arithmetic that wraps around, done in
// unsigned arithmetic so that no overflow is undefined, and divides truncating toward zero with
// the two undefined cases (by 0, and the smallest int by -1) given defined answers.
#include <cstdint>

namespace wx::wrapping {

inline int Add(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
inline int Subtract(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline int Multiply(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
// By 0: 0. The smallest int by -1: itself, as the wrapped negation.
inline int Divide(int a, int b) {
  if (b == 0) return 0;
  if (b == -1) return Subtract(0, a);
  return a / b;
}
// By 0: a. By -1: 0.
inline int Remainder(int a, int b) {
  if (b == 0) return a;
  if (b == -1) return 0;
  return a % b;
}

}  // namespace wx::wrapping
