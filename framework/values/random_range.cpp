#include "framework/values/random_range.h"

#include <cstdint>
#include <limits>

#include "engine/world.h"

namespace wx {

float RandomRangeFloat::RandomValue() const { return engine::World::Current().random().Range(min, max); }

int RandomRangeInt::RandomValue() const {
  engine::Random& random = engine::World::Current().random();
  constexpr int kIntMax = std::numeric_limits<int>::max();
  if (max < kIntMax) return random.Range(min, max + 1);
  // max + 1 would overflow: shift the half-open range down by one and the draw back up.
  if (min > std::numeric_limits<int>::min()) return random.Range(min - 1, max) + 1;
  // Every int: two independent halves of 16 bits each.
  const auto high = static_cast<std::uint32_t>(random.Range(0, 1 << 16));
  const auto low = static_cast<std::uint32_t>(random.Range(0, 1 << 16));
  return static_cast<int>((high << 16) | low);
}

}  // namespace wx
