/*
 * Keeps a world's display in a slot of that world, and applies a requested resolution to the
 * current world's screen.
 */
#include "engine/render/display.h"

#include <algorithm>

#include "engine/world.h"

namespace engine {

namespace {
// Only its address matters, as the slot's key.
constexpr char kDisplayKey = 0;
}  // namespace

Display& Display::Of(World& world) { return world.Slot<Display>(&kDisplayKey); }

Display& Display::Current() { return Of(World::Current()); }

void Display::SetResolution(int width, int height, bool fullScreen) {
  Screen& screen = World::Current().screen();
  screen.width = std::max(width, 1);
  screen.height = std::max(height, 1);
  fullScreen_ = fullScreen;
}

}  // namespace engine
