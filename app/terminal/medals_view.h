#pragma once
// The view of the medals screen: every medal with a bar of its progress, its points and whether
// it is earned; then the buttons of the screen in its order (the mode whose choices are shown,
// the robes, the arenas, the way back), the selected one highlighted and the locked entries
// dimmed. A press on a button lands on its centre.
#include "app/terminal/screen_view.h"

namespace wx {

class MedalsView : public ScreenView {
 public:
  static constexpr GridSize kMinimumSize{60, 18};
  // Cells of a medal's progress bar.
  static constexpr int kBarWidth = 10;

  bool AppliesTo(const engine::World& world) const override;
  GridSize MinimumSize() const override { return kMinimumSize; }
  void Draw(engine::World& world, CellGrid& grid, CellMapping& mapping) override;
};

}  // namespace wx
