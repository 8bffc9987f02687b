/*
 * Provides saturating conversions to integers, wrapping and angle arithmetic, steps towards a
 * target, and gradient noise. Angles are in degrees, and the angle versions use DeltaAngle to find
 * the shortest turn before handing over to plain float arithmetic. Nothing here keeps state
 * between calls: the damping functions work on a velocity that the caller owns and passes again
 * each time.
 */
#include "engine/math/mathf.h"

#include <algorithm>
#include <array>
#include <climits>

#include "engine/math/smooth_damp.h"
#include "engine/math/splitmix.h"

namespace engine {

namespace {

// std::min and std::max are undefined for an empty list, so an empty list gives 0 instead.
template <class T>
T MinOf(std::initializer_list<T> values) {
  return values.size() == 0 ? T{} : std::min(values);
}

template <class T>
T MaxOf(std::initializer_list<T> values) {
  return values.size() == 0 ? T{} : std::max(values);
}

// A fixed shuffle of 0..255, so that the noise field is the same on every run and machine.
constexpr std::array<std::uint8_t, 256> MakePermutation() {
  std::array<std::uint8_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  std::uint64_t state = 0x5EED0F1E1DULL;
  // Each slot is swapped with one at or below it, so every value from 0 to 255 stays present
  // exactly once.
  for (std::size_t i = 255; i > 0; --i) {
    const std::size_t j = static_cast<std::size_t>(detail::SplitMix64(state) % (i + 1));
    const std::uint8_t swap = p[i];
    p[i] = p[j];
    p[j] = swap;
  }
  return p;
}

constexpr std::array<std::uint8_t, 256> kPermutation = MakePermutation();

// x and y are cell coordinates already reduced to 0..255.
int LatticeHash(int x, int y) {
  // The sum below can reach 510, so it is masked back into the table.
  const int hx = kPermutation[static_cast<std::size_t>(x)];
  return kPermutation[static_cast<std::size_t>((hx + y) & 255)];
}

// The slope and curvature are zero at 0 and 1, which lets neighbouring noise cells join smoothly.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of the offset with one of the four diagonal gradients.
float Gradient(int hash, float x, float y) { return ((hash & 1) != 0 ? -x : x) + ((hash & 2) != 0 ? -y : y); }

}  // namespace

float Mathf::Min(std::initializer_list<float> values) { return MinOf(values); }
float Mathf::Max(std::initializer_list<float> values) { return MaxOf(values); }
int Mathf::Min(std::initializer_list<int> values) { return MinOf(values); }
int Mathf::Max(std::initializer_list<int> values) { return MaxOf(values); }

// Casting NaN or an out-of-range float to int is undefined, so those cases are handled before the
// cast. What remains is truncated towards zero.
int Mathf::ToIntSaturating(float f) {
  if (std::isnan(f)) return 0;
  // 2^31 is exact in float; everything strictly between -2^31 - 1 and 2^31 truncates into range.
  if (f >= 2147483648.0f) return INT_MAX;
  if (f <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(f);
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Mathf::RoundToInt(float f) { return ToIntSaturating(std::nearbyint(f)); }
int Mathf::FloorToInt(float f) { return ToIntSaturating(std::floor(f)); }
int Mathf::CeilToInt(float f) { return ToIntSaturating(std::ceil(f)); }

std::int64_t Mathf::ToInt64Saturating(double d) {
  if (std::isnan(d)) return 0;
  // The bound is 2^63 because the largest int64 has no exact double.
  if (d >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (d <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// The result is not wrapped. From 350 towards 10 the turn is +20: a step of 5 gives 355, while a
// step of 30 returns the target as passed, 10.
float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

// Floor makes negative input wrap upwards: -1 with length 5 gives 4. The clamp absorbs rounding
// errors, and a zero, negative or NaN length gives 0.
float Mathf::Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  return Clamp(t - Floor(t / length) * length, 0.0f, length);
}

// Folds a double-length cycle into a rise and a fall: with length 3, t = 4 gives 3 - 1 = 2.
float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - Abs(t - length);
}

// The result is above -180 and at most 180: from 10 to 350 the wrapped 340 becomes -20.
float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

// The tolerance grows with the larger magnitude. The Epsilon term matters near zero: for two zeros
// the relative part is 0 and the strict comparison would fail.
bool Mathf::Approximately(float a, float b) { return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f); }

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  return detail::SmoothDampStep(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime,
                                [](float a, float b) { return a * b; });
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
  // Moves the target to the equivalent angle nearest to current, so 350 to 10 is damped towards
  // 370 and the result can leave 0..360.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::PerlinNoise(float x, float y) {
  // Non-finite coordinates have no lattice cell; read them as the origin.
  if (!std::isfinite(x)) x = 0.0f;
  if (!std::isfinite(y)) y = 0.0f;
  const float floorX = Floor(x);
  const float floorY = Floor(y);
  // Only the low 8 bits of the cell matter; the saturated conversion keeps huge inputs defined.
  const int x0 = ToIntSaturating(floorX) & 255;
  const int y0 = ToIntSaturating(floorY) & 255;
  // Wrapping the neighbour as well makes the field repeat every 256 units without a seam.
  const int x1 = (x0 + 1) & 255;
  const int y1 = (y0 + 1) & 255;
  const float fx = x - floorX;
  const float fy = y - floorY;
  const float u = Fade(fx);
  const float v = Fade(fy);

  // Each corner contributes its gradient times the offset from that corner. On whole coordinates
  // the only corner with weight has a zero offset, so the noise there is 0.5.
  const float n00 = Gradient(LatticeHash(x0, y0), fx, fy);
  const float n10 = Gradient(LatticeHash(x1, y0), fx - 1.0f, fy);
  const float n01 = Gradient(LatticeHash(x0, y1), fx, fy - 1.0f);
  const float n11 = Gradient(LatticeHash(x1, y1), fx - 1.0f, fy - 1.0f);
  const float nx0 = LerpUnclamped(n00, n10, u);
  const float nx1 = LerpUnclamped(n01, n11, u);
  // The blend lies in -1..1 and is mapped to 0..1, with the clamp catching rounding.
  return Clamp01(0.5f * (LerpUnclamped(nx0, nx1, v) + 1.0f));
}

}  // namespace engine
