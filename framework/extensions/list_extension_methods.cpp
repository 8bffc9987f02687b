/*
 * Draws unbiased random indices by rejection sampling over whole bytes, and holds the list
 * helpers' non-template checks and warnings. The byte source is a parameter of the sampler;
 * SecureUniformIndex plugs in the engine's cryptographic one.
 */
#include "framework/extensions/list_extension_methods.h"

#include <array>
#include <limits>

#include "engine/log.h"
#include "engine/random.h"

namespace wx::detail {

std::optional<std::size_t> UniformIndexFromBytes(std::size_t n, const RandomBytesSource& source) {
  // One possible index needs no randomness, so the source is not called and cannot fail here.
  if (n <= 1) return std::size_t{0};
  const std::uint64_t bound = n;
  // The fewest bytes whose largest value reaches n, so that at least one value is accepted.
  std::size_t bytes = 1;
  std::uint64_t largest = 0xFF;
  // For n = 300, 255 is too small, so two bytes are used and largest becomes 65535.
  while (largest < bound && bytes < sizeof(std::uint64_t)) {
    ++bytes;
    largest = bytes == sizeof(std::uint64_t) ? std::numeric_limits<std::uint64_t>::max() : (largest << 8) | 0xFF;
  }
  // n * floor(largest / n): the values below it fall evenly on every index.
  const std::uint64_t accepted = largest - largest % bound;
  std::array<std::uint8_t, sizeof(std::uint64_t)> buffer{};
  for (;;) {
    if (!source(std::span<std::uint8_t>(buffer.data(), bytes))) return std::nullopt;
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < bytes; ++i) v = (v << 8) | buffer[i];
    // With n = 300, accepted is 65400; keeping 65400 to 65535 would favour indices 0 to 135.
    if (v < accepted) return static_cast<std::size_t>(v % bound);
  }
}

std::optional<std::size_t> SecureUniformIndex(std::size_t n) {
  return UniformIndexFromBytes(n, [](std::span<std::uint8_t> out) { return engine::CryptoRandomBytes(out); });
}

bool FitsRandomRange(std::size_t size, const char* operation) {
  // INT_MAX itself passes because the callers use the size as the excluded upper bound.
  if (size <= static_cast<std::size_t>(std::numeric_limits<int>::max())) return true;
  engine::Log::WarningFormat("{0}: the list is too long for the random source.", operation);
  return false;
}

void WarnSecureSourceFailed() {
  engine::Log::Warning("ShuffleSlowButGood: the secure random source did not answer; the shuffle stops.");
}

}  // namespace wx::detail
