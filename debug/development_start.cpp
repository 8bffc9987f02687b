/*
 * Keeps the flag in a slot of the world itself, looked up by the address of kDevelopmentStartKey,
 * so the key's value plays no part.
 */
#include "debug/development_start.h"

#include "engine/world.h"

namespace wx {

namespace {
constexpr char kDevelopmentStartKey = 0;
struct DevelopmentStart {
  bool on = false;
};
}  // namespace

bool IsDevelopmentStart(engine::World& world) { return world.Slot<DevelopmentStart>(&kDevelopmentStartKey).on; }
void SetDevelopmentStart(engine::World& world, bool development) {
  world.Slot<DevelopmentStart>(&kDevelopmentStartKey).on = development;
}

}  // namespace wx
