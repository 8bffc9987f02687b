#pragma once
// Where the screen's pixels are drawn in a window's: the screen scaled to fit the window whole,
// its shape kept, in the middle of it (bars on the sides it does not fill).
#include "app/window/draw_list.h"
#include "engine/math/vector.h"

namespace wx {

struct FrameView {
  float scale = 1;
  // Where the screen's top left corner is drawn.
  float x = 0;
  float y = 0;
  // The screen's size, in its own pixels.
  float screenWidth = 0;
  float screenHeight = 0;

  // The screen of that size fitted into an output of that size (in pixels); a screen or output
  // without a size is drawn one to one.
  static FrameView Fit(int screenWidth, int screenHeight, int outputWidth, int outputHeight);

  // A point or rectangle of the screen (from its top left) where it is drawn, and back.
  engine::Vector2 Out(engine::Vector2 point) const { return {x + point.x * scale, y + point.y * scale}; }
  WindowRect Out(const WindowRect& rect) const {
    return {x + rect.x * scale, y + rect.y * scale, rect.width * scale, rect.height * scale};
  }
  engine::Vector2 In(engine::Vector2 point) const { return {(point.x - x) / scale, (point.y - y) / scale}; }
  // The screen's whole area where it is drawn.
  WindowRect Area() const { return {x, y, screenWidth * scale, screenHeight * scale}; }
};

}  // namespace wx
