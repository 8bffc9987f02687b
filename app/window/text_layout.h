#pragma once
// A text item laid out in its rectangle as the engine lays out every text (engine/ui/text_layout.h):
// broken into lines at spaces (and between the characters of scripts written without them) where
// a line would grow wider than the rectangle, and at line ends; each line placed by the item's
// alignment. The measure comes from the font that draws.
#include <vector>

#include "app/window/draw_list.h"
#include "engine/ui/text_layout.h"

namespace wx {

using engine::MeasureText;
using engine::PlacedRun;

// `lineHeight` is the distance between lines at the item's size.
std::vector<PlacedRun> LayOutText(const DrawItem& item, float lineHeight, const MeasureText& measure);

}  // namespace wx
