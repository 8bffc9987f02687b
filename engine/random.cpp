#include "engine/random.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#if __has_include(<sys/random.h>)
#include <sys/random.h>
#define WX_HAVE_GETRANDOM 1
#endif

#include "engine/math/mathf.h"
#include "engine/math/splitmix.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;
// value() uses 24 bits, every one of which a float holds exactly.
constexpr std::uint32_t kValueSteps = (1u << 24) - 1;

// Calls read(at, size) until `out` is full, retrying interrupted calls; returns how many bytes
// are filled when it stops.
template <class Read>
std::size_t FillFrom(std::span<std::uint8_t> out, std::size_t filled, Read read) {
  while (filled < out.size()) {
    const ssize_t got = read(out.data() + filled, out.size() - filled);
    if (got > 0) {
      filled += static_cast<std::size_t>(got);
    } else if (!(got < 0 && errno == EINTR)) {
      break;
    }
  }
  return filled;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
  std::uint64_t mix = seed;
  const std::uint64_t a = detail::SplitMix64(mix);
  const std::uint64_t b = detail::SplitMix64(mix);
  state_.s = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
              static_cast<std::uint32_t>(b >> 32)};
  if (state_ == State{}) state_.s[0] = 1;  // never all zero
}

void Random::SetState(const State& state) {
  if (state == State{}) {
    Seed(kDefaultSeed);
    return;
  }
  state_ = state;
}

std::uint32_t Random::Next() {
  auto& s = state_.s;
  const std::uint32_t result = std::rotl(s[1] * 5u, 7) * 9u;
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = std::rotl(s[3], 11);
  return result;
}

std::uint32_t Random::Below(std::uint32_t bound) {
  // Lemire's multiply-and-shift, redrawing the few values that would favour some results.
  std::uint64_t product = static_cast<std::uint64_t>(Next()) * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(Next()) * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

float Random::value() { return static_cast<float>(Next() >> 8) / static_cast<float>(kValueSteps); }

float Random::Range(float min, float max) {
  // In double, so that neither the span nor the sum can overflow; the result lies between two
  // floats and rounds to a float between them.
  const double t = value();
  return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t);
}

int Random::Range(int min, int max) {
  if (min == max) return min;
  // Unsigned differences are exact for any pair of ints; the results convert back modulo 2^32.
  const auto umin = static_cast<std::uint32_t>(min);
  const auto umax = static_cast<std::uint32_t>(max);
  if (min < max) return static_cast<int>(umin + Below(umax - umin));
  return static_cast<int>(umin - Below(umin - umax));
}

Vector2 Random::insideUnitCircle() {
  // The square root keeps the area density even.
  const float radius = std::sqrt(value());
  const float angle = value() * kTwoPi;
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::insideUnitSphere() {
  const Vector3 direction = onUnitSphere();
  return direction * std::cbrt(value());
}

Vector3 Random::onUnitSphere() {
  // A uniform height on the sphere has a uniform area below it (Archimedes).
  const float z = value() * 2.0f - 1.0f;
  const float angle = value() * kTwoPi;
  const float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Quaternion Random::rotation() {
  // Shoemake's uniform unit quaternion from three uniform numbers.
  const float u1 = value();
  const float a = value() * kTwoPi;
  const float b = value() * kTwoPi;
  const float r1 = std::sqrt(Mathf::Max(0.0f, 1.0f - u1));
  const float r2 = std::sqrt(u1);
  return Quaternion::Normalize({r1 * std::sin(a), r1 * std::cos(a), r2 * std::sin(b), r2 * std::cos(b)});
}

bool CryptoRandomBytes(std::span<std::uint8_t> out) {
  std::size_t filled = 0;
#ifdef WX_HAVE_GETRANDOM
  // Stops early when the kernel has no getrandom or it fails: the device comes next.
  filled = FillFrom(out, filled, [](std::uint8_t* at, std::size_t size) { return getrandom(at, size, 0); });
#endif
  if (filled < out.size()) {
    const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      filled = FillFrom(out, filled, [fd](std::uint8_t* at, std::size_t size) { return read(fd, at, size); });
      close(fd);
    }
  }
  if (filled < out.size()) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    return false;
  }
  return true;
}

}  // namespace engine
