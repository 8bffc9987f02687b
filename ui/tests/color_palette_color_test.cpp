/*
 * Checks which colour a ColorPaletteColor reports, its own or the override, and the eight-digit
 * code made from it. The code is built from the colour in force, so each change of a field shows
 * in the next call.
 */
#include "ui/displayers/color_palette_color.h"

#include <gtest/gtest.h>

#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace wx {
namespace {

class ColorPaletteColorTest : public engine::testing::EngineTest {};

TEST_F(ColorPaletteColorTest, TheEffectiveColourAndItsCodeFollowTheOverride) {
  auto* fire = world().resources().Create<ColorPaletteColor>("fire");
  EXPECT_EQ(fire->Color(), engine::Color::white);
  EXPECT_EQ(fire->ColorCode(), "#FFFFFFFF");

  // 0.5 x 255 = 127.5 rounds to the even 128.
  fire->color = engine::Color(1, 0.5f, 0, 1);
  EXPECT_EQ(fire->ColorCode(), "#FF8000FF");
  const engine::Color asColor = *fire;
  EXPECT_EQ(asColor, engine::Color(1, 0.5f, 0, 1));

  fire->overrideColor = engine::Color(0, 0, 1, 0.25f);
  EXPECT_EQ(fire->ColorCode(), "#FF8000FF");  // not in force until switched on
  fire->hasOverrideColor = true;
  EXPECT_EQ(fire->Color(), engine::Color(0, 0, 1, 0.25f));
  // Alpha 0.25 x 255 = 63.75 rounds to 64, hex 40.
  EXPECT_EQ(fire->ColorCode(), "#0000FF40");

  // Channels beyond 0..1 are clamped.
  fire->overrideColor = engine::Color(2, -1, 0.5f, 1);
  // 2 becomes FF, -1 becomes 00 and 0.5 becomes 80.
  EXPECT_EQ(fire->ColorCode(), "#FF0080FF");
}

}  // namespace
}  // namespace wx
