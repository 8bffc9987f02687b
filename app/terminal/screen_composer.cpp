/*
 * Resets the grid and the mapping, then hands both to the first view that applies, or writes a
 * two-line notice when the grid is too small for it.
 */
#include "app/terminal/screen_composer.h"

#include <algorithm>
#include <string>

#include "game/screen_texts.h"

namespace wx {

namespace {

// The notice that the terminal is smaller than `needed`, centred.
void DrawTooSmallNotice(CellGrid& grid, GridSize needed) {
  const std::string lines[] = {
      TooSmallTitle(),
      TooSmallSizes(needed.columns, needed.rows, grid.columns(), grid.rows()),
  };
  const int top = std::max((grid.rows() - 2) / 2, 0);
  for (int i = 0; i < 2; ++i)
    grid.Put(std::max((grid.columns() - TextWidth(lines[i])) / 2, 0), top + i, lines[i], {.bold = i == 0});
}

}  // namespace

bool ScreenComposer::Compose(engine::World& world, CellGrid& grid, CellMapping& mapping) {
  grid.Clear();
  mapping =
      CellMapping(grid.size(), {static_cast<float>(world.screen().width), static_cast<float>(world.screen().height)});
  for (const auto& view : views_) {
    if (!view->AppliesTo(world)) continue;
    // A view that applies but does not fit ends the search: a later view with a smaller minimum is
    // not tried in its place.
    if (!grid.size().Holds(view->MinimumSize())) {
      DrawTooSmallNotice(grid, view->MinimumSize());
      return false;
    }
    view->Draw(world, grid, mapping);
    return true;
  }
  return true;
}

}  // namespace wx
