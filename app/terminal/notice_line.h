#pragma once
// Notices for the player over the screen's last lines: each line of the text (a notice) wrapped
// to the screen's width, in reverse video across the whole screen, the last notice at the bottom.
// At most a quarter of the screen is covered (one line at least): the latest notices that fit
// are shown, and a notice too long for it alone is cut where the space ends.
#include <string_view>

#include "app/terminal/cell_grid.h"

namespace wx {

// An empty text draws nothing.
void DrawNoticeLine(CellGrid& grid, std::string_view text);

}  // namespace wx
