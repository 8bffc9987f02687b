// The debug panels of a development start in the window: drawn by its GUI library over the
// picture, pressed with the window's mouse, which the game under them does not get.
#include <string>
#include <vector>

#include "app/sdl/tests/window_test_fixture.h"
#include "engine/debug_draw.h"
#include "engine/immediate_gui.h"
#include "engine/input/input_devices.h"
#include "engine/log.h"
#include "engine/physics/collider.h"

namespace wx {
namespace window_test {

class WindowDebugTest : public WindowTest {
 protected:
  WindowDebugTest() : WindowTest(true) {}
  const engine::GuiControl* Drawn(const std::string& text) {
    for (const engine::GuiControl& control : frontEnd->guiControls())
      if (control.text == text) return &control;
    return nullptr;
  }
  // A press and release of the window's mouse on the control, a frame apart as a hand does.
  void Press(const engine::GuiControl& control) {
    const engine::Vector2 at = ScreenPoint(control.position.center());
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    Mouse(SDL_MOUSEBUTTONUP, at);
  }
};

TEST_F(WindowDebugTest, TheLogButtonOpensTheConsoleWithTheLatestLine) {
  ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene) && Drawn("Debug"); }, 1200, true));
  Press(*Drawn("Debug"));
  ASSERT_TRUE(RunUntil([&] { return Drawn("Log") != nullptr; }, 20, true));
  engine::Log::Warning("the window's latest line");
  Press(*Drawn("Log"));
  ASSERT_TRUE(RunUntil([&] { return Drawn("<color=yellow>the window's latest line</color>") != nullptr; }, 20, true));
  EXPECT_NE(Drawn("CLOSE"), nullptr);
  EXPECT_TRUE(InScene(kHomeScene)) << "the presses went to the panel, not to Home's buttons";
}

TEST_F(WindowDebugTest, TheDrawSwitchShowsTheDebugShapes) {
  ASSERT_TRUE(RunUntil([&] { return Drawn("Debug") != nullptr; }, 1200, true));
  Press(*Drawn("Debug"));
  ASSERT_TRUE(RunUntil([&] { return Drawn("Draw Colliders") != nullptr; }, 20, true));
  world().CreateGameObject("Crate")->AddComponent<engine::BoxCollider>();
  Press(*Drawn("Draw Colliders"));
  EXPECT_TRUE(engine::DebugDraw::Of(world()).visible);
  RunFrames(world(), 2, frontEnd.get());
  bool box = false;
  for (const engine::DebugShape& shape : engine::DebugDraw::Of(world()).shapes())
    box = box || shape.kind == engine::DebugShape::Kind::WireBox;
  EXPECT_TRUE(box) << "the crate's collider is drawn";
}

// A cursor picture is drawn into the frame at the mouse, by its pointing pixel, in place of the
// system's cursor; without one the system's cursor shows, unless the cursor is hidden.
TEST_F(WindowDebugTest, ACursorPictureIsDrawnIntoTheFrameAtTheMouse) {
  auto* picture = world().resources().Create<engine::Texture>("Magenta", 8, 8, engine::TextureFormat::RGBA32, false);
  picture->SetPixels(8, 8, std::vector<engine::Color32>(64, engine::Color32{255, 0, 255, 255}));
  engine::InputDevices& input = world().input();
  const engine::Vector2 mouse{400, 300};
  PushMouse(SDL_MOUSEMOTION, mouse);
  RunFrames(world(), 2, frontEnd.get());
  input.SetCursor(picture, {4, 4}, engine::CursorMode::ForceSoftware);
  RunFrames(world(), 1, frontEnd.get());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  // What the window shows (the software renderer's surface), as a recording of it sees it.
  SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(frontEnd->windowId()));
  ASSERT_NE(shown, nullptr);
  const auto pixel = [shown](engine::Vector2 point) {
    engine::Color32 c;
    SDL_GetRGBA(*reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shown->pixels) +
                                                 static_cast<int>(point.y) * shown->pitch +
                                                 static_cast<int>(point.x) * shown->format->BytesPerPixel),
                shown->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  };
  const engine::Vector2 at = frontEnd->WindowPointOf(mouse);
  EXPECT_TRUE(Near(pixel(at), {255, 0, 255, 255})) << Describe(pixel(at));
  EXPECT_FALSE(Near(pixel({at.x + 40, at.y + 40}), {255, 0, 255, 255}));

  input.SetCursor(nullptr, {0, 0}, engine::CursorMode::Auto);
  RunFrames(world(), 1, frontEnd.get());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  input.SetCursorVisible(false);
  RunFrames(world(), 1, frontEnd.get());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

}  // namespace window_test
}  // namespace wx
