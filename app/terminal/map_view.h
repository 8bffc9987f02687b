#pragma once
// The view of the story's map, for as long as the scene holds the map's animator: each mountain
// from the top of the story down, its name (or the clouds that hide it), then its markers from the
// summit down, each showing its label once it is shown on the map and dots while it is hidden;
// the mountain's outline in characters down the left of its markers while it is shown, with its
// path's dot on each marker shown; the summit is marked when the mountain's aim is, and the
// climber (人, with the player's name) stands beside the marker it is nearest while it is shown.
// While a cut-scene's page is shown, the page takes the screen: the picture in characters in a
// frame with its caption under it, the text, and its button, which a press lands on.
#include "app/terminal/screen_view.h"

namespace wx {

class MapView : public ScreenView {
 public:
  static constexpr GridSize kMinimumSize{40, 14};

  bool AppliesTo(const engine::World& world) const override;
  GridSize MinimumSize() const override { return kMinimumSize; }
  void Draw(engine::World& world, CellGrid& grid, CellMapping& mapping) override;
};

}  // namespace wx
