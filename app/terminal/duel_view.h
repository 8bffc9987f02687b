#pragma once
// The view of a duel, for as long as the scene holds a round controller and the rules screen is
// not shown. The opponent's side is at the top and the local player's at the bottom, each with
// its name, hit points (as a number and a bar), turns, effects with their power, coming elements
// and board; the front rows face each other across what just happened. Above them stand the round,
// whose round it is and the arena in its colour; below, the legend of the glyphs with the keys (the
// legend on a line of its own when the two do not fit on one). A tile shows its element's glyph in the
// element's colour, reversed while it is selected and in brackets while the navigation is on it;
// next to the board stands what the selection would do, and below the bottom side, for a cast of
// the creature playing, the lines of its preview against its target. While the round changes the
// heading names who comes next. What a medal earned in the match unlocks shows above what just
// happened for as long as its hint does. A press on a tile lands on the tile's centre on the
// screen.
#include <string>

#include "app/terminal/screen_view.h"
// ElementGlyph, the glyph of an element.
#include "game/duel_status.h"
#include "rules/board/element_type.h"

namespace wx {

class DuelView : public ScreenView {
 public:
  static constexpr GridSize kMinimumSize{80, 24};
  // The cells of a hit-point bar.
  static constexpr int kHpBarWidth = 20;
  // The coming elements shown.
  static constexpr int kComingShown = 5;

  bool AppliesTo(const engine::World& world) const override;
  GridSize MinimumSize() const override { return kMinimumSize; }
  void Draw(engine::World& world, CellGrid& grid, CellMapping& mapping) override;
};

// The eight-colour terminal colour each element traditionally has: metal white, wood green,
// water blue, fire red, earth yellow (five apart).
TerminalColor ElementColor(ElementType element);
// The bold style of an element's glyph: its eight-colour colour, and on a terminal of 256 colours
// the one nearest to its colour in the game's content (when the content gives one).
CellStyle ElementStyle(ElementType element);
// The bar of a hit-point count: full cells for the share of hit points left, rounded, then
// empty ones.
std::string HpBar(float share, int width);

}  // namespace wx
