/*
 * Fits a screen into an output at one scale, centred, so its shape is kept and the spare room is
 * split evenly.
 */
#include "app/window/frame_view.h"

#include <algorithm>

namespace wx {

FrameView FrameView::Fit(int screenWidth, int screenHeight, int outputWidth, int outputHeight) {
  FrameView view;
  view.screenWidth = static_cast<float>(std::max(screenWidth, 0));
  view.screenHeight = static_cast<float>(std::max(screenHeight, 0));
  if (screenWidth <= 0 || screenHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return view;
  const float width = static_cast<float>(outputWidth), height = static_cast<float>(outputHeight);
  // The smaller ratio fits both ways: 100x100 in 200x100 gives scale 1, x 50, y 0.
  view.scale = std::min(width / view.screenWidth, height / view.screenHeight);
  view.x = (width - view.screenWidth * view.scale) / 2;
  view.y = (height - view.screenHeight * view.scale) / 2;
  return view;
}

}  // namespace wx
