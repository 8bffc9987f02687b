/*
 * Checks which draw commands a frame collects and in what order they are painted. Callbacks added
 * to gui.drawing run during Tick, their calls fill the command list, and PaintOrder then arranges
 * that list by depth.
 */
#include "engine/gui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GuiTest : public testing::EngineTest {
 protected:
  std::vector<std::string> Painted() {
    std::vector<std::string> out;
    for (const Gui::DrawCommand& c : gui.PaintOrder())
      out.push_back(c.kind == Gui::DrawCommand::Kind::Box ? "box " + c.text : "texture " + c.texture->name());
    return out;
  }
  Gui& gui = Gui::Of(world());
};

TEST_F(GuiTest, EachFrameHoldsWhatTheDrawersDrewThenPaintsLowerDepthsOnTop) {
  Texture* white = Texture::whiteTexture();
  int frames = 0;
  gui.drawing.Add([&] {
    ++frames;
    gui.DrawTexture(Rect(0, 0, 10, 10), white, Color(1, 1, 1, 0.5f), -1);
    gui.Box(Rect(3, 4, 5, 6), "first", 0);
  });
  gui.drawing.Add([&] { gui.Box(Rect(0, 0, 1, 1), "second", 0); });
  Tick();
  Tick();
  EXPECT_EQ(frames, 2);
  // Three commands after two ticks, not six: each frame starts a new list.
  ASSERT_EQ(gui.commands().size(), 3u);
  EXPECT_EQ(gui.commands()[0].color, Color(1, 1, 1, 0.5f));
  EXPECT_EQ(gui.commands()[1].position, Rect(3, 4, 5, 6));
  // Painted last means on top, so the texture at depth -1 follows the boxes at 0 although it was
  // drawn first. Equal depths keep their drawing order.
  EXPECT_THAT(Painted(), ElementsAre("box first", "box second", "texture White"));
}

TEST_F(GuiTest, DrawingOutsideAPassIsIgnored) {
  // Called before Tick, so no pass is open; the box is dropped, not kept for the next frame.
  gui.Box(Rect(0, 0, 1, 1), "late");
  Tick();
  EXPECT_THAT(gui.commands(), IsEmpty());
}

TEST_F(GuiTest, TheWhiteTextureIsOnePerWorld) {
  Texture* white = Texture::whiteTexture();
  EXPECT_EQ(Texture::whiteTexture(), white);
  World other;
  WorldScope scope(other);
  EXPECT_NE(Texture::whiteTexture(), white);
}

}  // namespace
}  // namespace engine
