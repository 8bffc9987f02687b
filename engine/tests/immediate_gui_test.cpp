// The immediate-mode GUI pass on the recording back end, and the frame's debug shapes.
#include "engine/immediate_gui.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/debug_draw.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace engine {
namespace {

class ImmediateGuiTest : public testing::EngineTest {
 protected:
  ImmediateGui& gui() { return ImmediateGui::Of(world()); }
};

TEST_F(ImmediateGuiTest, ControlsAreRecordedInsideTheirAreasAndTakeClicksOnce) {
  int pressed = 0;
  bool toggled = false;
  // The handler runs during each Tick, so controls exist and can answer input only while a pass is
  // under way.
  const auto connection = gui().drawing.Connect([&] {
    gui().BeginArea(Rect(100, 50, 400, 300));
    gui().Label(Rect(0, 0, 80, 20), "title");
    // Offsets add up through the nesting: "go" lands at (100 + 10 + 0, 50 + 30 + 40 - 40) = (110,
    // 80).
    gui().BeginScrollView(Rect(10, 30, 200, 100), Vector2(0, 40));
    if (gui().Button(Rect(0, 40, 60, 20), "go")) ++pressed;
    gui().EndScrollView();
    toggled = gui().Toggle(Rect(0, 200, 60, 20), toggled, "on");
    gui().EndArea();
    gui().color = Color(1, 1, 1, 0);
    gui().Box(Rect(0, 0, 10, 10), "clear");
  });
  Tick();
  const RecordingGuiBackend& recorder = gui().recorder();
  ASSERT_NE(recorder.Find("go"), nullptr);
  EXPECT_EQ(recorder.Find("title")->position, Rect(100, 50, 80, 20));
  EXPECT_EQ(recorder.Find("go")->position, Rect(110, 80, 60, 20)) << "the area's corner, less the scroll";
  EXPECT_EQ(recorder.Find("clear")->color.a, 0);
  gui().recorder().InjectClick(Vector2(115, 85));
  // The toggle sits at (100 + 0, 50 + 200) = (100, 250) and is 60 by 20, so this point hits it.
  // The click above falls in "go", which spans (110, 80) to (170, 100).
  gui().recorder().InjectClick(Vector2(105, 255));
  Tick();
  // A frame without new clicks. If a click were delivered twice, pressed would be 2 and the toggle
  // would have flipped back to false.
  Tick();
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(toggled);
  EXPECT_EQ(gui().recorder().Find("clear")->color, Color(1, 1, 1, 0)) << "the colour is white again each pass";
  EXPECT_FALSE(gui().Button(Rect(0, 0, 1000, 1000), "outside")) << "no control outside a pass";
}

TEST_F(ImmediateGuiTest, AClickedFieldTakesTheKeyboardAndItsTyping) {
  std::string text = "ab";
  const auto connection = gui().drawing.Connect([&] { text = gui().TextField(Rect(0, 0, 100, 20), text); });
  Tick();
  gui().recorder().InjectText("lost");
  Tick();
  EXPECT_EQ(text, "ab") << "no field has the keyboard yet";
  // The field is found by the text it shows, so this works only while it still holds "ab".
  gui().recorder().ClickOn("ab");
  Tick();
  gui().recorder().InjectText("c");
  Tick();
  EXPECT_EQ(text, "abc");
  gui().ClearKeyboardFocus();
  // Typing without a focused field is dropped, not kept for later, just as "lost" was above.
  gui().recorder().InjectText("d");
  Tick();
  EXPECT_EQ(text, "abc");
}

TEST_F(ImmediateGuiTest, DebugShapesLastOneFrameWithTheirColourAndMatrix) {
  DebugDraw& draw = DebugDraw::Of(world());
  bool drawing = true;
  const auto connection = draw.drawing.Connect([&] {
    // The handler stays connected but draws nothing in the second frame, which shows that the
    // first frame's shapes are gone.
    if (!drawing) return;
    draw.color = Color::red;
    draw.matrix = Matrix4x4::Translate(Vector3(1, 0, 0));
    draw.Ray(Vector3(0, 0, 0), Vector3(0, 2, 0));
    draw.WireSphere(Vector3(0, 0, 0), 3);
  });
  Tick();
  ASSERT_EQ(draw.shapes().size(), 2u);
  EXPECT_EQ(draw.shapes()[0].b, Vector3(0, 2, 0));
  EXPECT_EQ(draw.shapes()[1].color, Color::red);
  // The matrix is stored with the shape and not applied to its points. That is why the ray's end
  // is still (0, 2, 0) above, while the matrix takes the origin to (1, 0, 0).
  EXPECT_EQ(draw.shapes()[1].matrix.MultiplyPoint3x4(Vector3::zero), Vector3(1, 0, 0));
  EXPECT_EQ(draw.color, Color::white) << "reset after the pass";
  drawing = false;
  Tick();
  EXPECT_TRUE(draw.shapes().empty());
}

}  // namespace
}  // namespace engine
