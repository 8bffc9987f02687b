#pragma once
// A notice for the player over the screen's last line: the whole line in reverse video, the text
// cut where the line ends.
#include <string_view>

#include "app/terminal/cell_grid.h"

namespace wx {

// An empty text draws nothing.
void DrawNoticeLine(CellGrid& grid, std::string_view text);

}  // namespace wx
