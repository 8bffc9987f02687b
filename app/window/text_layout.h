#pragma once
// A text item laid out in its rectangle: broken into lines at spaces (and between the characters
// of scripts written without them) where a line would grow wider than the rectangle, and at line
// ends; each line placed by the item's alignment. The measure comes from the font that draws.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/draw_list.h"

namespace wx {

// The width in pixels of the text at the size.
using MeasureText = std::function<float(std::string_view text, int fontSize)>;

struct PlacedRun {
  std::string text;
  engine::Color color;
  // The top left corner of the run.
  float x = 0;
  float y = 0;
};

// `lineHeight` is the distance between lines at the item's size.
std::vector<PlacedRun> LayOutText(const DrawItem& item, float lineHeight, const MeasureText& measure);

}  // namespace wx
