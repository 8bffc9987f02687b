#pragma once
// The view of the encounters page: the page's texts and entries as the menu view lays them out,
// with the mountain chart drawn above them as columns of cells, one column per point: a peak at
// the point's height over a green body, the present in yellow.
#include "app/terminal/menu_view.h"
#include "app/terminal/screen_view.h"

namespace wx {

class EncounterView : public ScreenView {
 public:
  static constexpr GridSize kMinimumSize = MenuView::kMinimumSize;

  // While a mountain chart is shown.
  bool AppliesTo(const engine::World& world) const override;
  GridSize MinimumSize() const override { return kMinimumSize; }
  void Draw(engine::World& world, CellGrid& grid, CellMapping& mapping) override;

 private:
  MenuView menu_;
};

}  // namespace wx
