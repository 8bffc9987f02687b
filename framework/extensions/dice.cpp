#include "framework/extensions/dice.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/world.h"

namespace wx {

int Dice::DX(int numFaces) {
  auto& random = engine::World::Current().random();
  // 1 + [0, n) draws the same as [1, n + 1) without forming n + 1, which overflows for INT_MAX.
  if (numFaces > 0) return 1 + random.Range(0, numFaces);
  return random.Range(1, numFaces + 1);
}

int Dice::DX(int numFaces, int numDices) {
  // Every roll fits in 32 bits, so a 64-bit sum of at most INT_MAX of them cannot overflow.
  std::int64_t sum = 0;
  for (int i = 0; i < numDices; ++i) sum += DX(numFaces);
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace wx
