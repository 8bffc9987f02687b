#pragma once
// Where the terminal's cells stand on the engine's screen, and back: one mapping that drawing and
// the mouse share. The terminal covers the whole screen evenly: cell (0, 0) is at the upper left,
// and a cell stands for the centre of its share of the screen (whose origin is the lower left
// corner, y up). A view that lays things out in its own way marks the cells it draws with the
// screen point of what it draws there, so that a mouse press on them lands on that thing.
#include <optional>
#include <vector>

#include "app/terminal/cell_grid.h"
#include "engine/math/vector.h"

namespace wx {

struct CellPosition {
  int column = 0;
  int row = 0;
  bool operator==(const CellPosition&) const = default;
};

class CellMapping {
 public:
  CellMapping() = default;
  // A terminal of that size over a screen of that size in pixels.
  CellMapping(GridSize terminal, engine::Vector2 screenSize);

  GridSize terminal() const { return terminal_; }
  engine::Vector2 screenSize() const { return screen_; }

  // The screen point the cell stands for: its mark, else the centre of its share of the screen.
  engine::Vector2 ScreenPoint(CellPosition cell) const;
  // The cell whose share of the screen holds the point (the screen's border included); none
  // outside the screen.
  std::optional<CellPosition> CellAt(engine::Vector2 point) const;

  // The cells [column, column + width) of the row stand for the point (those outside the
  // terminal are ignored).
  void Mark(CellPosition first, int width, engine::Vector2 point);

 private:
  // The cell's place in marks_; none outside the terminal.
  std::optional<size_t> IndexOf(CellPosition cell) const;

  GridSize terminal_;
  engine::Vector2 screen_;
  std::vector<std::optional<engine::Vector2>> marks_;
};

}  // namespace wx
