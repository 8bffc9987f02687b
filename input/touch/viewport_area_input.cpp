/*
 * Tests screen points against fractional areas, looks up the touch of a tracked finger, and
 * supplies the density for conversions between pixels and inches.
 */
#include "input/touch/viewport_area_input.h"

#include <cmath>

#include "engine/log.h"
#include "engine/world.h"
#include "framework/numbers/screen_number_sync.h"

namespace wx {

namespace {
engine::PerWorld<bool> gWarnedOfNoDensity;
}  // namespace

// Dividing by the screen size first makes the test independent of resolution. The upper edges are
// excluded, so x = 500 on a screen 1000 wide gives 0.5 and misses an area covering 0 to 0.5.
bool IsInViewportArea(const engine::Rect& area, engine::Vector2 screenPoint) {
  const engine::Screen& screen = engine::World::Current().screen();
  if (screen.width <= 0 || screen.height <= 0) return false;
  const float x = screenPoint.x / static_cast<float>(screen.width);
  const float y = screenPoint.y / static_cast<float>(screen.height);
  return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
}

const engine::Touch* FindLiveTouch(const engine::InputDevices& input, int fingerId) {
  const engine::Touch* found = nullptr;
  for (const engine::Touch& touch : input.touches())
    if (touch.fingerId == fingerId && !HasEnded(touch)) found = &touch;
  // If several live entries share the id, the last one in the list is returned.
  return found;
}

float TouchUnits::PixelsPerInch() {
  const float reported = engine::World::Current().screen().dpi;
  // NaN fails the comparison and infinity fails isfinite, so either one leads to the fallback and
  // InchesPerPixel never divides by zero.
  if (reported > 0 && std::isfinite(reported)) {
    const float dpi = ScreenNumberSync::Dpi();
    if (dpi > 0 && std::isfinite(dpi)) return dpi;
  }
  if (!*gWarnedOfNoDensity) {
    *gWarnedOfNoDensity = true;
    engine::Log::Warning("The screen reports no density; touch distances take it as 160 dots per inch.");
  }
  return kDefaultDpi;
}

engine::Vector2 TouchUnits::ScreenInches() {
  const engine::Screen& screen = engine::World::Current().screen();
  return engine::Vector2(static_cast<float>(screen.width), static_cast<float>(screen.height)) * InchesPerPixel();
}

}  // namespace wx
