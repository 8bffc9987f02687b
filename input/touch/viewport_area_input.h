#pragma once
// What the on-screen sticks and the touch gestures share: the area of the screen each answers in
// (fractions of the screen, from the lower left) and the conversion between pixels and inches.
#include "engine/input/input_devices.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace wx {

class IViewportAreaInput {
 public:
  virtual ~IViewportAreaInput() = default;
  virtual engine::Rect InputViewportArea() const = 0;

 protected:
  IViewportAreaInput() = default;
  IViewportAreaInput(const IViewportAreaInput&) = default;
  IViewportAreaInput& operator=(const IViewportAreaInput&) = default;
};

// Whether a screen point of the current world lies in the area: x / width in [x, x + width) and
// y / height in [y, y + height). False on a screen without size.
bool IsInViewportArea(const engine::Rect& area, engine::Vector2 screenPoint);

// The touch of the finger that has neither ended nor been cancelled, or none.
const engine::Touch* FindLiveTouch(const engine::InputDevices& input, int fingerId);
inline bool HasEnded(const engine::Touch& touch) {
  return touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
}

// Pixels and inches by the screen's effective density. A screen that reports no density (0, a
// negative value or none) is taken at 160 dots per inch, with a warning once per world.
struct TouchUnits {
  static constexpr float kDefaultDpi = 160;
  static float PixelsPerInch();
  static float InchesPerPixel() { return 1 / PixelsPerInch(); }
  static engine::Vector2 PixelsToInches(engine::Vector2 point) { return point * InchesPerPixel(); }
  static engine::Vector2 InchesToPixels(engine::Vector2 point) { return point * PixelsPerInch(); }
  // The screen's size in inches.
  static engine::Vector2 ScreenInches();
};

}  // namespace wx
