#pragma once
// The terminal's screen as a model of its own, apart from curses: a grid of character cells, each
// with its glyph and style. Wide glyphs (the elements 金 木 水 火 土, say) take two columns, the
// second of which holds no glyph of its own. Screen views fill the grid; the terminal front end
// copies it to the terminal.
#include <string>
#include <string_view>
#include <vector>

namespace wx {

// The terminal's colours, numbered as curses numbers them.
enum class TerminalColor {
  Default = -1,
  Black = 0,
  Red = 1,
  Green = 2,
  Yellow = 3,
  Blue = 4,
  Magenta = 5,
  Cyan = 6,
  White = 7
};

struct CellStyle {
  // One of the eight colours every colour terminal has.
  TerminalColor foreground = TerminalColor::Default;
  // Where it is finer on a terminal of 256 colours: an index of the xterm palette (16 to 255);
  // -1 for none.
  int foreground256 = -1;
  TerminalColor background = TerminalColor::Default;
  bool bold = false;
  bool dim = false;
  bool reverse = false;
  bool underline = false;
  bool operator==(const CellStyle&) const = default;
};

struct Cell {
  // UTF-8: one character and the combining marks after it; empty in the second column of a wide
  // glyph.
  std::string glyph = " ";
  // The columns the glyph takes: 1 or 2, and 0 in the second column of a wide glyph.
  int width = 1;
  CellStyle style;
  bool operator==(const Cell&) const = default;
};

struct GridSize {
  int columns = 0;
  int rows = 0;
  bool operator==(const GridSize&) const = default;
  // Whether a grid of this size holds one of `other`'s.
  bool Holds(GridSize other) const { return columns >= other.columns && rows >= other.rows; }
};

// The columns a character takes on the terminal: 2 for wide ones, 0 for combining marks; a control
// character or one the terminal cannot show is drawn as U+FFFD and takes 1. Widths come from
// wcwidth, so they need a UTF-8 locale.
int CharacterWidth(char32_t character);
// The columns a UTF-8 text takes.
int TextWidth(std::string_view text);

// The foreground colour to draw with on a terminal of this many colours: the finer one where the
// terminal has 256 colours and the style has one, else the eight-colour one.
TerminalColor ShownForeground(const CellStyle& style, int terminalColors);

// The xterm palette's colour of its 6x6x6 cube (16 to 231) nearest to the colour, whose channels
// run from 0 to 1.
int NearestXtermCubeColor(float red, float green, float blue);

class CellGrid {
 public:
  explicit CellGrid(GridSize size = {});

  GridSize size() const { return size_; }
  int columns() const { return size_.columns; }
  int rows() const { return size_.rows; }
  // Blank cells in the default style, of the new size.
  void Reset(GridSize size);
  void Clear() { Reset(size_); }

  // The cell; a blank one outside the grid.
  const Cell& At(int column, int row) const;

  // Writes UTF-8 text from a cell on, and returns the column after it. What falls outside the
  // grid is cut off, and a wide glyph cut in half leaves a blank in the half that is inside;
  // writing over half of a wide glyph blanks its other half. Combining marks join the character
  // before them (and are dropped at the start). Line ends count as control characters.
  int Put(int column, int row, std::string_view text, CellStyle style = {});

  // A row's glyphs in order (the second column of a wide glyph adds nothing).
  std::string RowText(int row) const;

  bool operator==(const CellGrid&) const = default;

 private:
  Cell& CellAt(int column, int row) {
    return cells_[static_cast<size_t>(row) * static_cast<size_t>(size_.columns) + static_cast<size_t>(column)];
  }
  // Makes the cells [column, column + width) safe to overwrite: the halves of wide glyphs that
  // stick out of them become blanks.
  void Unhook(int column, int row, int width);

  GridSize size_;
  std::vector<Cell> cells_;
};

}  // namespace wx
