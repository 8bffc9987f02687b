#include "engine/world.h"

namespace engine {

namespace {
thread_local World* tCurrent = nullptr;
thread_local std::unique_ptr<World> tDefault;
}  // namespace

World::World() = default;

World::~World() {
  // Per-world state goes in reverse order of creation.
  slots_.clear();
  while (!slotOrder_.empty()) slotOrder_.pop_back();
}

World& World::Current() {
  if (tCurrent) return *tCurrent;
  if (!tDefault) tDefault = std::make_unique<World>();
  return *tDefault;
}

bool World::HasCurrent() { return tCurrent != nullptr; }

WorldScope::WorldScope(World& world) : previous_(tCurrent) { tCurrent = &world; }
WorldScope::~WorldScope() { tCurrent = previous_; }

}  // namespace engine
