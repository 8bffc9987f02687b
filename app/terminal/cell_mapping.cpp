/*
 * Converts between terminal cells and screen points by sharing the screen out evenly, with rows
 * flipped because they count downward while y grows upward. ScreenPoint prefers a point that Mark
 * stored for the cell; CellAt goes by the even shares alone, so a marked cell's point can lead
 * back to another cell.
 */
#include "app/terminal/cell_mapping.h"

#include <algorithm>
#include <cmath>

namespace wx {

CellMapping::CellMapping(GridSize terminal, engine::Vector2 screenSize)
    : terminal_{std::max(terminal.columns, 0), std::max(terminal.rows, 0)},
      screen_(screenSize),
      marks_(static_cast<size_t>(terminal_.columns) * static_cast<size_t>(terminal_.rows)) {}

std::optional<size_t> CellMapping::IndexOf(CellPosition cell) const {
  if (cell.column < 0 || cell.row < 0 || cell.column >= terminal_.columns || cell.row >= terminal_.rows)
    return std::nullopt;
  return static_cast<size_t>(cell.row) * static_cast<size_t>(terminal_.columns) + static_cast<size_t>(cell.column);
}

engine::Vector2 CellMapping::ScreenPoint(CellPosition cell) const {
  if (auto index = IndexOf(cell); index && marks_[*index]) return *marks_[*index];
  if (terminal_.columns == 0 || terminal_.rows == 0) return {};
  const float cellWidth = screen_.x / static_cast<float>(terminal_.columns);
  const float cellHeight = screen_.y / static_cast<float>(terminal_.rows);
  // With 24 rows on a screen 480 high, a cell is 20 high and row 0 stands for 480 - 0.5 * 20 =
  // 470.
  return {(static_cast<float>(cell.column) + 0.5f) * cellWidth,
          screen_.y - (static_cast<float>(cell.row) + 0.5f) * cellHeight};
}

std::optional<CellPosition> CellMapping::CellAt(engine::Vector2 point) const {
  if (terminal_.columns == 0 || terminal_.rows == 0 || !(screen_.x > 0) || !(screen_.y > 0)) return std::nullopt;
  // Written as a negated range so that a NaN coordinate, which fails every comparison, is turned
  // away before the conversion to int.
  if (!(point.x >= 0 && point.x <= screen_.x && point.y >= 0 && point.y <= screen_.y)) return std::nullopt;
  // In range, so the conversions cannot overflow; the far border belongs to the last cell.
  const int column = static_cast<int>(std::floor(point.x * static_cast<float>(terminal_.columns) / screen_.x));
  const int row = static_cast<int>(std::floor((screen_.y - point.y) * static_cast<float>(terminal_.rows) / screen_.y));
  return CellPosition{std::min(column, terminal_.columns - 1), std::min(row, terminal_.rows - 1)};
}

void CellMapping::Mark(CellPosition first, int width, engine::Vector2 point) {
  for (int c = 0; c < width; ++c)
    if (auto index = IndexOf({first.column + c, first.row})) marks_[*index] = point;
}

}  // namespace wx
