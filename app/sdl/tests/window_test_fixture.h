#pragma once
// The fixture of the window's tests: the game started in a window on SDL's offscreen video driver,
// with frames run until a test holds, mouse events as the window reports them, screenshots and
// the duel started against the computer.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_loop.h"
#include "app/sdl/window_front_end.h"
#include "app/window/draw_list.h"
#include "debug/development_start.h"
#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "engine/render/screen_capture.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "game/duel_scene.h"
#include "game/menu_scenes.h"
#include "localization/localization.h"
#include "presentation/creature_ui.h"
#include "rules/board/element_info.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"
#include "ui/commands/screenshot_commands.h"

namespace wx {
namespace window_test {

// A picture read back from a PNG file.
struct Png {
  explicit Png(const std::filesystem::path& file) : surface(IMG_Load(file.c_str())) {
    if (surface) converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  }
  ~Png() {
    if (converted) SDL_FreeSurface(converted);
    if (surface) SDL_FreeSurface(surface);
  }
  bool ok() const { return converted != nullptr; }
  // The pixel at a point of the window's frame, from the top left.
  engine::Color32 At(engine::Vector2 point) const {
    const int x = static_cast<int>(point.x), y = static_cast<int>(point.y);
    if (!converted || x < 0 || y < 0 || x >= converted->w || y >= converted->h) return {};
    const auto* row = static_cast<const Uint8*>(converted->pixels) + y * converted->pitch;
    const Uint8* pixel = row + x * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
  }
  SDL_Surface* surface = nullptr;
  SDL_Surface* converted = nullptr;
};

inline bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(engine::Color32 c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

class WindowTest : public engine::testing::EngineTest {
 protected:
  WindowTest() : WindowTest(false) {}
  // A development start (`--dev`) has the debug tools.
  explicit WindowTest(bool developmentStart) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Frames are drawn by the software renderer: no graphics library is loaded (their drivers
    // keep memory to the end of the process, which the leak check would report).
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SDL_VIDEO_EGL_DRIVER", "none", 1);
    SetDevelopmentStart(world(), developmentStart);
    EXPECT_TRUE(StartGame(world(), 0));
    std::string error;
    frontEnd = WindowFrontEnd::Open(world(), error);
    EXPECT_TRUE(frontEnd) << error;
  }
  // The window goes before the world.
  void TearDown() override {
    frontEnd.reset();
    EngineTest::TearDown();
  }

  // Runs frames until the test holds, at most `limit` of them; whether it came to hold. Only
  // every tenth frame is drawn (unless every frame is asked for), which is what the test looks at.
  bool RunUntil(const std::function<bool()>& test, int limit = 1200, bool drawEveryFrame = false) {
    const int step = drawEveryFrame ? 1 : 10;
    for (int frame = 0; frame < limit; frame += step) {
      if (test()) return true;
      RunFrames(world(), step - 1, nullptr);
      RunFrames(world(), 1, frontEnd.get());
      if (world().isQuitting()) return false;
    }
    return test();
  }
  bool InScene(const std::string& name) { return world().scenes().GetActiveScene().name() == name; }

  // A mouse event as the window reports it, at a screen point, and three frames.
  void Mouse(Uint32 type, engine::Vector2 screenPoint) {
    PushMouse(type, screenPoint);
    RunFrames(world(), 3, frontEnd.get());
  }
  // The event alone, for the window's next frame to read.
  void PushMouse(Uint32 type, engine::Vector2 screenPoint) {
    const engine::Vector2 at = frontEnd->WindowPointOf(screenPoint);
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.windowID = frontEnd->windowId();
      event.motion.x = static_cast<Sint32>(at.x);
      event.motion.y = static_cast<Sint32>(at.y);
      event.motion.state = SDL_BUTTON_LMASK;
    } else {
      event.button.windowID = frontEnd->windowId();
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = static_cast<Sint32>(at.x);
      event.button.y = static_cast<Sint32>(at.y);
    }
    SDL_PushEvent(&event);
  }
  // The screen point (from the lower left) of a point of the frame (from the top left).
  engine::Vector2 ScreenPoint(engine::Vector2 framePoint) {
    return {framePoint.x, static_cast<float>(world().screen().height) - framePoint.y};
  }
  void Click(const DrawItem& item) {
    const engine::Vector2 at = ScreenPoint(item.rect.Centre());
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    Mouse(SDL_MOUSEBUTTONUP, at);
  }

  // The frame as a PNG file of the data folder.
  std::unique_ptr<Png> Shot(const std::string& name) {
    const std::string path = "ScreenShots/" + name + ".png";
    EXPECT_TRUE(engine::ScreenCapture::Of(world()).CaptureScreenshot(path));
    RunFrames(world(), 1, frontEnd.get());
    return std::make_unique<Png>(dataFolder() / path);
  }

  // The player's tiles in slot order.
  std::vector<SpellElementButton*> PlayerTiles() {
    std::vector<SpellElementButton*> tiles;
    for (auto* creature : world().FindObjectsOfType<Creature>())
      if (creature->index == 0 && creature->ElementsBoard())
        for (int i = 0; i < 2 * creature->ElementsBoard()->RowElementsCount(); ++i)
          tiles.push_back(creature->ElementsBoard()->GetButtonByIndex(i));
    return tiles;
  }

  // Into a duel against the computer, with the mouse on Home's button, its tiles settled.
  void StartDuel() {
    ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene) && frontEnd->drawList().FindText("Versus the computer"); }));
    Click(*frontEnd->drawList().FindText("Versus the computer"));
    ASSERT_TRUE(RunUntil(
        [&] {
          if (!InScene(kDuelScene)) return false;
          const auto tiles = PlayerTiles();
          if (tiles.empty()) return false;
          for (auto* tile : tiles)
            if (!tile || tile->IsAppearing()) return false;
      // The player's round has begun.
          for (auto* creature : world().FindObjectsOfType<Creature>())
            if (creature->index == 0)
              return creature->TurnBasedBehaviour() && creature->TurnBasedBehaviour()->TurnsLeft() > 0;
          return false;
        },
        3000))
        << world().scenes().GetActiveScene().name();
    RunFrames(world(), 59, nullptr);
    RunFrames(world(), 1, frontEnd.get());
  }

  std::unique_ptr<WindowFrontEnd> frontEnd;
};

}  // namespace window_test
}  // namespace wx
