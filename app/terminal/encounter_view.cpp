#include "app/terminal/encounter_view.h"

#include <algorithm>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "progression/encounter_mountain.h"

namespace wx {

namespace {

// The chart being shown: active, and on a page that is not faded out.
EncountersMountainPathPoints* ShownChart(const engine::World& world) {
  for (EncountersMountainPathPoints* points : world.FindObjectsOfType<EncountersMountainPathPoints>())
    if (points->gameObject()->activeInHierarchy() && engine::CanvasGroup::GroupsAlpha(points->gameObject()) > 0)
      return points;
  return nullptr;
}

// The first row that holds anything; the grid's height when it is blank.
int FirstUsedRow(const CellGrid& grid) {
  for (int row = 0; row < grid.rows(); ++row)
    for (int column = 0; column < grid.columns(); ++column)
      if (grid.At(column, row).glyph != " ") return row;
  return grid.rows();
}

}  // namespace

bool EncounterView::AppliesTo(const engine::World& world) const { return ShownChart(world) != nullptr; }

void EncounterView::Draw(engine::World& world, CellGrid& grid, CellMapping& mapping) {
  menu_.Draw(world, grid, mapping);
  EncountersMountainPathPoints* points = ShownChart(world);
  if (!points || points->pathPointDatas.empty()) return;
  // Between the top row and the row above the page's first line.
  const int rows = FirstUsedRow(grid) - 2;
  if (rows < 2) return;
  const std::vector<PathPointData>& datas = points->pathPointDatas;
  int highest = 1;
  for (const PathPointData& data : datas) highest = std::max(highest, data.height);
  constexpr int kStep = 2;
  const int count = std::min(static_cast<int>(datas.size()), std::max(grid.columns() / kStep, 1));
  const int left = std::max((grid.columns() - count * kStep) / 2, 0);
  const int ground = rows;  // the row of height 0
  CellStyle body;
  body.foreground = TerminalColor::Green;
  CellStyle peak = body;
  peak.bold = true;
  CellStyle now;
  now.foreground = TerminalColor::Yellow;
  now.bold = true;
  for (int i = 0; i < count; ++i) {
    const PathPointData& data = datas[datas.size() - static_cast<std::size_t>(count) + static_cast<std::size_t>(i)];
    // Height 0 stands on the ground; the highest point reaches the top row.
    const int top = ground - static_cast<int>(static_cast<long long>(std::max(data.height, 0)) * (rows - 1) / highest);
    const int column = left + i * kStep;
    for (int row = top + 1; row <= ground; ++row) grid.Put(column, row, "█", body);
    grid.Put(column, top, i + 1 == count ? "◆" : "▲", i + 1 == count ? now : peak);
  }
}

}  // namespace wx
