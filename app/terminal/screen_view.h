#pragma once
// One way of drawing the game's current screen in the terminal. The terminal asks its views in
// turn and draws the first that applies to the world as it is now: a view of the duel applies
// while the scene holds a round controller, the menu view to any scene.
#include "app/terminal/cell_grid.h"
#include "app/terminal/cell_mapping.h"
#include "engine/world.h"

namespace wx {

class ScreenView {
 public:
  virtual ~ScreenView() = default;

  // Whether the view shows the world as it is now.
  virtual bool AppliesTo(const engine::World& world) const = 0;
  // The smallest terminal the view draws in; a smaller one shows a notice instead.
  virtual GridSize MinimumSize() const = 0;
  // Draws the world into the grid, which is blank and at least of the minimum size. Cells that
  // stand for another screen point than their own share of the screen are marked in the mapping,
  // so that the mouse presses what is drawn on them.
  virtual void Draw(engine::World& world, CellGrid& grid, CellMapping& mapping) = 0;
};

}  // namespace wx
