#pragma once
// The immediate-mode GUI pass in the terminal (the debug panels of a development start): the
// controls of the last pass as text over the screen's view, at the cells of their places on the
// screen (labels in their colour, buttons in brackets), and which cells press which control.
#include <optional>
#include <vector>

#include "app/terminal/cell_grid.h"
#include "app/terminal/cell_mapping.h"
#include "engine/immediate_gui.h"
#include "engine/math/vector.h"

namespace wx {

class GuiPassText {
 public:
  // Writes the controls over the grid, which stands for a screen of that size.
  void Draw(const std::vector<engine::GuiControl>& controls, CellGrid& grid, engine::Vector2 screenSize);
  // The GUI point (from the screen's top left) a press on the cell clicks; none when no control
  // of the last drawing is on it.
  std::optional<engine::Vector2> PressAt(CellPosition cell) const;

 private:
  struct Hit {
    CellPosition first;
    int width = 0;
    engine::Vector2 guiPoint;
  };
  std::vector<Hit> hits_;
};

}  // namespace wx
