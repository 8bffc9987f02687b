/*
 * Lays the GUI controls of one pass over the cell grid as text, and turns a press on a cell back
 * into a GUI point. Draw scales each control's rectangle from screen units to cells, writes its
 * text there and records the cells of those that take presses in hits_. PressAt searches that list
 * from its end, so its answers hold for the latest Draw alone.
 */
#include "app/terminal/gui_pass_text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/window/draw_list.h"
#include "engine/math/mathf.h"

namespace wx {

namespace {

// The eight-colour terminal colour nearest a text's colour.
TerminalColor ColorOf(engine::Color c) {
  // Each channel counts as on above one half, so (0.9, 0.6, 0.2) gives yellow. All on and all off
  // both end as the terminal's default colour, which keeps dark text from being drawn black.
  const bool r = c.r > 0.5f, g = c.g > 0.5f, b = c.b > 0.5f;
  if (r && g && b) return TerminalColor::Default;
  if (r && g) return TerminalColor::Yellow;
  if (r && b) return TerminalColor::Magenta;
  if (g && b) return TerminalColor::Cyan;
  if (r) return TerminalColor::Red;
  if (g) return TerminalColor::Green;
  if (b) return TerminalColor::Blue;
  return TerminalColor::Default;
}

// The text's characters that fit in `columns` columns.
std::string Fitted(const std::string& text, int columns) {
  std::string out;
  int used = 0;
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    // The lead byte of a UTF-8 character tells its length, so a cut never falls inside a
    // character. One that is two columns wide is left out whole when a single column remains.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    const std::string character = text.substr(i, length);
    const int width = TextWidth(character);
    if (used + width > columns) break;
    out += character;
    used += width;
    i += length;
  }
  return out;
}

}  // namespace

void GuiPassText::Draw(const std::vector<engine::GuiControl>& controls, CellGrid& grid, engine::Vector2 screenSize) {
  hits_.clear();
  // The sizes are divisors below. The hits are already cleared here, so an empty grid or screen
  // leaves nothing to press.
  if (grid.columns() <= 0 || grid.rows() <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return;
  const float cellWidth = screenSize.x / static_cast<float>(grid.columns());
  const float cellHeight = screenSize.y / static_cast<float>(grid.rows());
  using Kind = engine::GuiControl::Kind;
  for (const engine::GuiControl& control : controls) {
    const bool button = control.kind == Kind::Button || control.kind == Kind::Toggle;
    if (!button && control.kind != Kind::Label && control.kind != Kind::TextField && control.kind != Kind::Box)
      continue;
    const engine::Rect& r = control.position;
    const int column = engine::Mathf::ToIntSaturating(std::floor(r.x / cellWidth));
    // The row comes from the control's middle, the column from its left edge: with cells 20 units
    // wide, an x of 50 falls in column 2.
    const int row = engine::Mathf::ToIntSaturating(std::floor((r.y + r.height / 2) / cellHeight));
    const int columns = std::max(1, engine::Mathf::ToIntSaturating(std::floor(r.width / cellWidth)));
    if (row < 0 || row >= grid.rows()) continue;
    engine::Color color = engine::Color::white;
    std::string text;
    for (const TextRun& run : ParseRichText(control.text, engine::Color::white, true)) {
      // A cell run has one style, so the first run that isn't empty colours the whole text.
      if (text.empty() && !run.text.empty()) color = run.color;
      text += run.text;
    }
    if (control.kind == Kind::Toggle) text = (control.on ? "[x] " : "[ ] ") + text;
    // Two columns are kept for the brackets, so that the cut below spares the closing one: "Reset"
    // in 5 columns becomes "[Res]".
    if (control.kind == Kind::Button) text = "[" + Fitted(text, std::max(0, columns - 2)) + "]";
    CellStyle style{.foreground = ColorOf(color), .bold = button || control.focused, .reverse = control.focused};
    // An invisible control shows nothing, though it still takes presses.
    if (control.color.a > 0) grid.Put(column, row, Fitted(text, columns), style);
    // The hit spans the control's full width in columns, not just its text, and a press anywhere
    // on it goes to the control's centre.
    if (button || control.kind == Kind::TextField) hits_.push_back({{column, row}, columns, r.center()});
  }
}

std::optional<engine::Vector2> GuiPassText::PressAt(CellPosition cell) const {
  // The last control drawn over the cell is the one seen there.
  for (auto hit = hits_.rbegin(); hit != hits_.rend(); ++hit)
    if (cell.row == hit->first.row && cell.column >= hit->first.column && cell.column < hit->first.column + hit->width)
      return hit->guiPoint;
  return std::nullopt;
}

}  // namespace wx
