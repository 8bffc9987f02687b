#pragma once
// SplitMix64: a tiny, well-mixed 64-bit sequence used to spread a seed over a larger state.
#include <cstdint>

namespace engine::detail {

// Advances state and returns the next value of the sequence.
constexpr std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace engine::detail
