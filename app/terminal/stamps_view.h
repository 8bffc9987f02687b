#pragma once
// The view of the stamps page: the tray's title and its stamps as buttons of their glyphs, the
// paper as a box of cells with every placed stamp's glyph in its colour where it stands, the stamp
// being placed highlighted where it is, the keys that place it while it is, and the way back. A
// press on the paper lands on the point of the paper it stands for, so the mouse places stamps
// as on the screen.
#include "app/terminal/screen_view.h"

namespace wx {

class StampsView : public ScreenView {
 public:
  static constexpr GridSize kMinimumSize{40, 16};
  // The paper's inside, at most: about as wide for its height as the paper is, in cells twice as
  // tall as they are wide.
  static constexpr int kPaperColumns = 60;
  static constexpr int kPaperRows = 16;

  // While a stamp canvas is shown.
  bool AppliesTo(const engine::World& world) const override;
  GridSize MinimumSize() const override { return kMinimumSize; }
  void Draw(engine::World& world, CellGrid& grid, CellMapping& mapping) override;
};

}  // namespace wx
