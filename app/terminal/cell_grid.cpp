/*
 * Keeps a grid of character cells in one vector, row after row, and writes UTF-8 text into it. Put
 * decodes a character at a time, takes its width from Shown, has Unhook detach the wide glyphs it
 * would cut, then stores it. TextWidth measures through the same Shown, so a measured width is
 * what Put advances by.
 */
#include "app/terminal/cell_grid.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "engine/text/utf8.h"

namespace wx {

namespace {

bool IsControl(char32_t character) { return character < 0x20 || (character >= 0x7f && character < 0xa0); }

const Cell kBlank{};

// The columns the character takes; one that cannot be shown becomes U+FFFD.
int Shown(char32_t& character) {
  // wcwidth gives 0 for the null character, so without the control test it would pass for a
  // combining mark.
  const int width = IsControl(character) ? -1 : ::wcwidth(static_cast<wchar_t>(character));
  if (width < 0) {
    character = engine::kReplacementCharacter;
    return 1;
  }
  return std::min(width, 2);
}

}  // namespace

int CharacterWidth(char32_t character) { return Shown(character); }

TerminalColor ShownForeground(const CellStyle& style, int terminalColors) {
  if (terminalColors >= 256 && style.foreground256 >= 16 && style.foreground256 <= 255)
    return static_cast<TerminalColor>(style.foreground256);
  return style.foreground;
}

int NearestXtermCubeColor(float red, float green, float blue) {
  // The cube's levels on each channel.
  static constexpr int kLevels[] = {0, 95, 135, 175, 215, 255};
  const auto nearest = [](float channel) {
    // 0.5 becomes 127.5, which is 7.5 from 135 and 32.5 from 95, so level 2. The colour (1, 0.5,
    // 0) is then 16 + 36 * 5 + 6 * 2 + 0 = 208.
    const float value = std::clamp(channel, 0.f, 1.f) * 255.f;
    int best = 0;
    for (int level = 1; level < 6; ++level)
      if (std::abs(value - static_cast<float>(kLevels[level])) < std::abs(value - static_cast<float>(kLevels[best])))
        best = level;
    return best;
  };
  return 16 + 36 * nearest(red) + 6 * nearest(green) + nearest(blue);
}

int TextWidth(std::string_view text) {
  int width = 0;
  for (size_t at = 0; at < text.size(); at += engine::Utf8CharLength(text, at))
    width += CharacterWidth(engine::DecodeUtf8At(text, at));
  return width;
}

CellGrid::CellGrid(GridSize size) { Reset(size); }

void CellGrid::Reset(GridSize size) {
  // A negative size would turn into a huge count in the multiplication below.
  size_ = {std::max(size.columns, 0), std::max(size.rows, 0)};
  cells_.assign(static_cast<size_t>(size_.columns) * static_cast<size_t>(size_.rows), Cell{});
}

const Cell& CellGrid::At(int column, int row) const {
  if (column < 0 || row < 0 || column >= size_.columns || row >= size_.rows) return kBlank;
  return cells_[static_cast<size_t>(row) * static_cast<size_t>(size_.columns) + static_cast<size_t>(column)];
}

// All the cells must lie inside the grid, since CellAt checks no bounds. With a wide glyph in
// columns 4 and 5, writing one column at 5 finds width 0 there and blanks 4; writing one at 4
// finds width 2 and blanks 5.
void CellGrid::Unhook(int column, int row, int width) {
  Cell& first = CellAt(column, row);
  if (first.width == 0 && column > 0) {
    Cell& lead = CellAt(column - 1, row);
    lead.glyph = " ";
    lead.width = 1;
  }
  const int last = column + width - 1;
  Cell& end = CellAt(last, row);
  if (end.width == 2 && last + 1 < size_.columns) {
    Cell& tail = CellAt(last + 1, row);
    tail.glyph = " ";
    tail.width = 1;
  }
}

int CellGrid::Put(int column, int row, std::string_view text, CellStyle style) {
  const bool rowInside = row >= 0 && row < size_.rows;
  Cell* previous = nullptr;  // the cell the last character went into, for its combining marks
  int x = column;
  for (size_t at = 0; at < text.size();) {
    const size_t length = engine::Utf8CharLength(text, at);
    char32_t character = engine::DecodeUtf8At(text, at);
    at += length;
    const int width = Shown(character);
    if (width == 0) {
      if (previous) engine::AppendUtf8(previous->glyph, character);
      continue;
    }
    const int from = std::max(x, 0);
    // A wide glyph at column -1 is clipped to 0..1: one column where it needs two, so a blank goes
    // there.
    const int to = std::min(x + width, size_.columns);
    previous = nullptr;
    if (rowInside && from < to) {
      Unhook(from, row, to - from);
      if (to - from == width) {
        Cell& cell = CellAt(x, row);
        cell.glyph.clear();
        engine::AppendUtf8(cell.glyph, character);
        cell.width = width;
        cell.style = style;
        if (width == 2) CellAt(x + 1, row) = Cell{"", 0, style};
        previous = &cell;
      } else {
        for (int c = from; c < to; ++c) CellAt(c, row) = Cell{" ", 1, style};
      }
    }
    // Advances for clipped characters too, so the result can lie beyond the grid.
    x += width;
  }
  return x;
}

std::string CellGrid::RowText(int row) const {
  std::string text;
  for (int c = 0; c < size_.columns; ++c) text += At(c, row).glyph;
  return text;
}

}  // namespace wx
