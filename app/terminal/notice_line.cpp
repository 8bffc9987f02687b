#include "app/terminal/notice_line.h"

#include <string>

namespace wx {

void DrawNoticeLine(CellGrid& grid, std::string_view text) {
  if (text.empty() || grid.rows() == 0) return;
  const int row = grid.rows() - 1;
  const CellStyle style{.bold = true, .reverse = true};
  grid.Put(0, row, std::string(static_cast<size_t>(grid.columns()), ' '), style);
  grid.Put(1, row, text, style);
}

}  // namespace wx
