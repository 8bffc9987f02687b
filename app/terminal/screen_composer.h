#pragma once
// What the terminal shows in a frame: the first of its views that applies to the world, or a
// short notice with the size that view needs when the terminal is smaller.
#include <memory>
#include <vector>

#include "app/terminal/screen_view.h"

namespace wx {

class ScreenComposer {
 public:
  // Views are asked in the order they are added.
  void AddView(std::unique_ptr<ScreenView> view) { views_.push_back(std::move(view)); }

  // Fills the grid and the mapping afresh. False when the terminal is too small for the view that
  // applies (the grid then holds the notice); a world that no view applies to leaves the grid
  // blank.
  bool Compose(engine::World& world, CellGrid& grid, CellMapping& mapping);

 private:
  std::vector<std::unique_ptr<ScreenView>> views_;
};

}  // namespace wx
