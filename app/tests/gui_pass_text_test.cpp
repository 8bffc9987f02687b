// The GUI pass's controls as the terminal shows them, and the cells that press them.
#include "app/terminal/gui_pass_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <vector>

namespace wx {
namespace {

engine::GuiControl Control(engine::GuiControl::Kind kind, engine::Rect position, std::string text) {
  engine::GuiControl control;
  control.kind = kind;
  control.position = position;
  control.text = std::move(text);
  return control;
}

TEST(GuiPassTextTest, ControlsStandAtTheirCellsAndButtonsTakePresses) {
  std::setlocale(LC_ALL, "C.UTF-8");
  using Kind = engine::GuiControl::Kind;
  // A screen of 1000 x 500 over 100 x 50 cells: ten pixels a cell each way.
  std::vector<engine::GuiControl> controls = {
      Control(Kind::Label, {20, 10, 200, 10}, "<color=yellow>careful</color>"),
      Control(Kind::Button, {300, 100, 60, 20}, "Clear all"),
      Control(Kind::Button, {0, 200, 50, 10}, "hidden"),
  };
  controls[2].color = engine::Color(1, 1, 1, 0);
  CellGrid grid({100, 50});
  GuiPassText text;
  text.Draw(controls, grid, {1000, 500});
  EXPECT_EQ(grid.RowText(1).substr(2, 7), "careful");
  EXPECT_EQ(grid.At(2, 1).style.foreground, TerminalColor::Yellow);
  EXPECT_EQ(grid.RowText(11).substr(30, 6), "[Clea]") << "cut to the button's six cells";
  EXPECT_EQ(grid.RowText(20).substr(0, 5), "     ") << "an invisible button shows nothing";
  // (cell, the GUI point pressed)
  const auto pressed = text.PressAt({33, 11});
  ASSERT_TRUE(pressed);
  EXPECT_EQ(*pressed, engine::Vector2(330, 110));
  EXPECT_TRUE(text.PressAt({2, 20})) << "it still takes presses";
  EXPECT_FALSE(text.PressAt({36, 11}));
  EXPECT_FALSE(text.PressAt({2, 1})) << "a label takes none";
}

}  // namespace
}  // namespace wx
