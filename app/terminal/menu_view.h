#pragma once
// The view of menus, and of any screen no other view knows: the selectables and texts of the
// active canvases, in navigation order (top to bottom, then left to right, by their centres on
// the screen; those side by side share a line), each canvas's after those of the canvases drawn
// under it. A selectable shows its texts (its object's name when it has none); the selected one
// is highlighted, and one that cannot be used now is dimmed. Of a menu tree only the pages on the
// current path show: one fading out is left out. The lines stand centred, but for lines that form
// a table (entries of lines after one another in the same columns on the screen), whose columns
// line up; when they do not fit, those around the selection are shown. A press on an entry lands
// on its centre.
#include <string>
#include <string_view>
#include <vector>

#include "app/terminal/screen_view.h"

namespace engine {
class Text;
}

namespace wx {

class MenuView : public ScreenView {
 public:
  static constexpr GridSize kMinimumSize{30, 8};

  bool AppliesTo(const engine::World&) const override { return true; }
  GridSize MinimumSize() const override { return kMinimumSize; }
  void Draw(engine::World& world, CellGrid& grid, CellMapping& mapping) override;
};

// The text without the rich-text tags of the user interface (b, i, color, size, material):
// what a terminal can show of it.
std::string WithoutRichTextTags(std::string_view text);
// A text as the terminal shows it: without its tags, and without the letters that a modifier of
// its mesh hides; a text whose letters are turned on end shows nothing (the terminal cannot bend
// or turn letters).
std::string TerminalTextOf(engine::Text& text);

// The paragraph cut into lines of at most `width` columns: at spaces where it has them, else
// between characters (Chinese runs on without spaces). A line keeps the paragraph's spacing: a
// space where it has one, none where it has none (a number amid Chinese stays joined to it).
std::vector<std::string> Wrapped(const std::string& paragraph, int width);

}  // namespace wx
