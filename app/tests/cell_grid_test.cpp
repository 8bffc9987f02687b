/*
 * Checks how text is laid out in a grid of cells and how cells and screen points map to each
 * other. The grid tests share a fixture that sets the locale, because measuring and writing text
 * both depend on it; the mapping tests write no text and do without it. Each test builds its own
 * grid or mapping, so none relies on another having run.
 */
#include "app/terminal/cell_grid.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "app/terminal/cell_mapping.h"

namespace wx {
namespace cell_grid_test {

class CellGridTest : public ::testing::Test {
 protected:
  // Character widths come from the locale, as in the game.
  CellGridTest() { std::setlocale(LC_CTYPE, "C.UTF-8"); }
};

TEST_F(CellGridTest, CharactersTakeTheColumnsTheTerminalGivesThem) {
  struct Case {
    const char* text;
    int width;
  };
  // A wide glyph counts two columns and a plain one counts one: "水 fire" is 2 + 1 + 4 = 7.
  const Case cases[] = {
      {"", 0},     {"Quit", 4}, {"金木水火土", 10}, {"水 fire", 7}, {"e\u0301", 1},  // a combining mark adds nothing
      {"\t\n", 2},     // control characters show as one replacement character each
  };
  for (const Case& c : cases) EXPECT_EQ(TextWidth(c.text), c.width) << c.text;
}

TEST_F(CellGridTest, AWideGlyphFillsItsCellAndTheOneAfter) {
  CellGrid grid({12, 2});
  // Put returns the column after the text: five wide glyphs from column 1 end at 1 + 10 = 11.
  EXPECT_EQ(grid.Put(1, 0, "金木水火土", {.foreground = TerminalColor::Yellow}), 11);
  EXPECT_EQ(grid.RowText(0), " 金木水火土 ");
  EXPECT_EQ(grid.At(1, 0).glyph, "金");
  EXPECT_EQ(grid.At(1, 0).width, 2);
  EXPECT_EQ(grid.At(2, 0).glyph, "");
  EXPECT_EQ(grid.At(2, 0).width, 0);
  EXPECT_EQ(grid.At(2, 0).style.foreground, TerminalColor::Yellow);
  EXPECT_EQ(grid.At(11, 0).width, 1);
  EXPECT_EQ(grid.RowText(1), std::string(12, ' '));
}

TEST_F(CellGridTest, WritingOverHalfAWideGlyphBlanksItsOtherHalf) {
  CellGrid grid({8, 1});
  grid.Put(0, 0, "金木水");
  // 金 held columns 0 and 1, so losing column 1 turns column 0 into a blank.
  grid.Put(1, 0, "x");  // over the second half of 金
  EXPECT_EQ(grid.RowText(0), " x木水  ");
  grid.Put(2, 0, "y");  // over the first half of 木
  EXPECT_EQ(grid.RowText(0), " xy 水  ");
  // 火 takes columns 3 and 4; 水 stood on 4 and 5, so column 5 is blanked.
  grid.Put(3, 0, "火");  // over the blank and the first half of 水
  EXPECT_EQ(grid.RowText(0), " xy火   ");
  // The rule that holds after every overwrite: a cell has width 0 exactly when the cell to its
  // left has width 2. Column 0 is compared with column -1, outside the grid.
  for (int c = 0; c < 8; ++c) EXPECT_NE(grid.At(c, 0).width == 0, grid.At(c - 1, 0).width != 2) << c;
}

TEST_F(CellGridTest, WhatFallsOutsideIsCutOffAndAHalvedGlyphLeavesABlank) {
  CellGrid grid({5, 2});
  // The returned column counts what was cut off too: 3 + 1 + 1 + 2 = 7 in a grid of 5 columns.
  EXPECT_EQ(grid.Put(3, 0, "ab金"), 7);
  EXPECT_EQ(grid.RowText(0), "   ab");
  EXPECT_EQ(grid.Put(4, 1, "金"), 6);
  // 木 would stand on columns -1 and 0, so column 0 becomes a blank and c lands on column 1.
  EXPECT_EQ(grid.Put(-1, 1, "木c"), 2);
  EXPECT_EQ(grid.RowText(1), " c   ");
  EXPECT_EQ(grid.At(0, 1).width, 1);
  EXPECT_EQ(grid.At(4, 1).width, 1);

  // Rows outside the grid change no cell, yet Put still returns the column where the text would
  // have ended.
  const CellGrid before = grid;
  EXPECT_EQ(grid.Put(0, 2, "below"), 5);
  EXPECT_EQ(grid.Put(0, -1, "above"), 5);
  EXPECT_EQ(grid, before);
}

TEST_F(CellGridTest, CombiningMarksJoinTheirCharacterAndControlsShowAsReplacements) {
  CellGrid grid({6, 1});
  EXPECT_EQ(grid.Put(0, 0, "e\u0301\u0301a\tb"), 4);
  EXPECT_EQ(grid.At(0, 0).glyph, "e\u0301\u0301");
  EXPECT_EQ(grid.At(1, 0).glyph, "a");
  EXPECT_EQ(grid.At(2, 0).glyph, "\uFFFD");
  EXPECT_EQ(grid.At(3, 0).glyph, "b");
  // A mark with nothing before it in the text has nothing to join.
  grid.Put(4, 0, "\u0301z");
  // The mark took no column, since z stands at column 4, and it did not join the b left at column
  // 3 by the earlier write.
  EXPECT_EQ(grid.RowText(0), "e\u0301\u0301a\uFFFDbz ");
}

TEST_F(CellGridTest, ResetBlanksEveryCell) {
  CellGrid grid({4, 2});
  grid.Put(0, 1, "水火", {.reverse = true});
  grid.Reset({3, 3});
  EXPECT_EQ(grid.size(), (GridSize{3, 3}));
  for (int r = 0; r < 3; ++r) EXPECT_EQ(grid.RowText(r), "   ");
  // Equality with a default cell covers the style as well, so the reverse set before the reset is
  // gone.
  EXPECT_EQ(grid.At(0, 1), Cell{});
  EXPECT_EQ(grid.At(7, 7), Cell{});
}

TEST(CellMapping, CellsCoverTheScreenFromTheUpperLeftAndMapBack) {
  const CellMapping mapping({80, 24}, {1920, 1080});
  // Each cell is 24 by 45 pixels; the screen's origin is its lower left corner.
  EXPECT_EQ(mapping.ScreenPoint({0, 0}), engine::Vector2(12, 1057.5f));
  // Points are cell centres: 79.5 * 24 = 1908 across, and 1080 - 23.5 * 45 = 22.5 up.
  EXPECT_EQ(mapping.ScreenPoint({79, 23}), engine::Vector2(1908, 22.5f));
  for (int row = 0; row < 24; ++row)
    for (int column = 0; column < 80; ++column) {
      const auto back = mapping.CellAt(mapping.ScreenPoint({column, row}));
      ASSERT_TRUE(back);
      EXPECT_EQ(*back, (CellPosition{column, row}));
    }

  struct Case {
    engine::Vector2 point;
    std::optional<CellPosition> cell;
  };
  // The screen's outer edges still belong to the last cells, while a point on an edge between
  // cells goes to the right and lower one: (24, 1035) is column 1, row 1.
  const Case cases[] = {
      {{0, 0}, CellPosition{0, 23}},       {{1920, 1080}, CellPosition{79, 0}}, {{23.9f, 1035.1f}, CellPosition{0, 0}},
      {{24, 1035}, CellPosition{1, 1}},    {{-0.1f, 500}, std::nullopt},        {{500, 1080.5f}, std::nullopt},
      {{std::nanf(""), 10}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(mapping.CellAt(c.point), c.cell) << c.point.ToString();
  // A screen without size has no cell for a point, not even for its origin.
  EXPECT_FALSE(CellMapping({80, 24}, {0, 0}).CellAt({0, 0}));
}

TEST(CellMapping, MarkedCellsStandForThePointOfWhatIsDrawnOnThem) {
  CellMapping mapping({10, 4}, {100, 40});
  const engine::Vector2 button(55, 5);
  // Five cells from column 7 would end at 11; the mark covers 7 to 9 and leaves the neighbours
  // with their own centres.
  mapping.Mark({7, 1}, 5, button);  // runs past the right edge
  for (int column = 7; column < 10; ++column) EXPECT_EQ(mapping.ScreenPoint({column, 1}), button) << column;
  EXPECT_EQ(mapping.ScreenPoint({6, 1}), engine::Vector2(65, 25));
  EXPECT_EQ(mapping.ScreenPoint({7, 2}), engine::Vector2(75, 15));
  // The way back is the even cover's.
  EXPECT_EQ(mapping.CellAt({75, 25}), (CellPosition{7, 1}));
}

}  // namespace cell_grid_test
}  // namespace wx
