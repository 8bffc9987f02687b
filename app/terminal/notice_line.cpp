/*
 * Wraps each line of the text into a notice, gathers notices from the last one backwards while
 * they fit, then paints them over the bottom rows.
 */
#include "app/terminal/notice_line.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/terminal/menu_view.h"

namespace wx {

void DrawNoticeLine(CellGrid& grid, std::string_view text) {
  if (text.empty() || grid.rows() == 0 || grid.columns() < 3) return;
  std::vector<std::vector<std::string>> notices;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::vector<std::string> lines = Wrapped(std::string(text.substr(start, end - start)), grid.columns() - 2);
    if (!lines.empty()) notices.push_back(std::move(lines));
    start = end + 1;
  }
  // The latest notices that fit, the latest at least in part.
  const size_t space = static_cast<size_t>(std::max(1, grid.rows() / 4));
  std::vector<std::string> shown;
  for (auto notice = notices.rbegin(); notice != notices.rend(); ++notice) {
    // With 24 rows the space is 6: of notices with 2, 3 and 4 lines only the last is shown, as 4 +
    // 3 is too many. The search stops there, so no older notice appears with a newer one left out.
    if (!shown.empty() && shown.size() + notice->size() > space) break;
    shown.insert(shown.begin(), notice->begin(), notice->begin() + std::min(notice->size(), space));
  }
  const CellStyle style{.bold = true, .reverse = true};
  int row = grid.rows() - static_cast<int>(shown.size());
  for (const std::string& line : shown) {
    grid.Put(0, row, std::string(static_cast<size_t>(grid.columns()), ' '), style);
    grid.Put(1, row++, line, style);
  }
}

}  // namespace wx
