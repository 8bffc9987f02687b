#pragma once
// A seedable source of random numbers for game rules (one per World), and the operating
// system's secure random bytes for identifiers and keys.
#include <array>
#include <cstdint>
#include <span>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// xoshiro128** seeded through SplitMix64: fast, small, and the same sequence on every machine.
class Random {
 public:
  // The whole generator state, to save and resume a sequence exactly.
  struct State {
    std::array<std::uint32_t, 4> s{};
    friend bool operator==(const State&, const State&) = default;
  };

  static constexpr std::uint32_t kDefaultSeed = 0;

  explicit Random(std::uint32_t seed = kDefaultSeed) { Seed(seed); }

  // Restarts the sequence of that seed.
  void InitState(int seed) { Seed(static_cast<std::uint32_t>(seed)); }

  State state() const { return state_; }
  // An all-zero state, which no seed gives and which would repeat 0 for ever, restarts the
  // default seed's sequence instead.
  void SetState(const State& state);

  // A uniform float in [0, 1], both ends included.
  float value();
  // A uniform float between the two bounds, both included, in either order.
  float Range(float min, float max);
  // A uniform int from min (included) to max (excluded); min when they are equal; when max is
  // below min, from max (excluded) to min (included). Any pair of ints works without overflow.
  int Range(int min, int max);
  // A uniform point of the disc of radius 1.
  Vector2 insideUnitCircle();
  // A uniform point of the ball of radius 1.
  Vector3 insideUnitSphere();
  // A uniform point of the sphere of radius 1.
  Vector3 onUnitSphere();
  // A uniformly distributed rotation.
  Quaternion rotation();

 private:
  void Seed(std::uint32_t seed);
  std::uint32_t Next();
  // A uniform integer in [0, bound) without modulo bias; bound must not be 0.
  std::uint32_t Below(std::uint32_t bound);

  State state_;
};

// Fills `out` from the operating system's secure source. Returns false (with `out` zeroed) in the
// unlikely case that no source answers.
bool CryptoRandomBytes(std::span<std::uint8_t> out);

}  // namespace engine
