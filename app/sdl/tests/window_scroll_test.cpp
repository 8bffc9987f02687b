// A long list in a scroll view, in a window on SDL's offscreen video driver: the keys and the
// mouse wheel scroll it, and the frame shows only what lies inside the view.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game_loop.h"
#include "app/sdl/window_front_end.h"
#include "engine/render/screen_capture.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui/scroll/scroll_rect_keep_child_content_in_view.h"

namespace wx {
namespace window_scroll_test {

using engine::RectTransform;
using engine::Vector2;

RectTransform* RectOf(engine::GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// Fifty green entries 40 high, each named by its text "Entry <n>.", in a view 300 x 200 at the
// centre of an 800 x 600 screen: the view's top edge is 200 pixels below the frame's.
class WindowScrollTest : public engine::testing::UiTest {
 protected:
  WindowScrollTest() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SDL_VIDEO_EGL_DRIVER", "none", 1);
    world().screen().width = 800;
    world().screen().height = 600;
    engine::GameObject* view = PlaceImage("View", {400, 300}, {300, 200});
    view->GetComponent<engine::Image>()->SetColor({0, 0, 0.5f, 1});
    view->AddComponent<engine::RectMask2D>();
    engine::GameObject* content = world().CreateGameObject<RectTransform>("Content", view);
    content_ = RectOf(content);
    content_->SetAnchorMin({0, 1});
    content_->SetAnchorMax({1, 1});
    content_->SetPivot({0.5f, 1});
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->SetChildControlHeight(false);
    column->SetChildForceExpandHeight(false);
    content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 50; ++i) {
      engine::GameObject* entry = world().CreateGameObject<RectTransform>("Entry " + std::to_string(i), content);
      RectOf(entry)->SetSizeDelta({0, 40});
      entry->AddComponent<engine::Image>()->SetColor({0, 1, 0, 1});
      entry->AddComponent<engine::Button>();
      engine::GameObject* label = world().CreateGameObject<RectTransform>("Label", entry);
      RectOf(label)->SetAnchorMin(Vector2::zero);
      RectOf(label)->SetAnchorMax(Vector2::one);
      auto* text = label->AddComponent<engine::Text>();
      text->SetText("Entry " + std::to_string(i) + ".");
      text->SetColor({0, 0, 0, 1});
      text->SetRaycastTarget(false);
      entries_.push_back(entry);
    }
    scroll_ = view->AddComponent<engine::ScrollRect>();
    scroll_->SetContent(content_);
    scroll_->SetHorizontal(false);
    scroll_->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll_->SetInertia(false);
    scroll_->SetScrollSensitivity(30);
    view->AddComponent<ScrollRectKeepChildContentInView>();
    std::string error;
    frontEnd_ = WindowFrontEnd::Open(world(), error);
    EXPECT_TRUE(frontEnd_) << error;
  }
  void TearDown() override {
    frontEnd_.reset();
    UiTest::TearDown();
  }
  void Frames(long count) { RunFrames(world(), count, frontEnd_.get()); }
  void Push(SDL_Event event) {
    SDL_PushEvent(&event);
    Frames(3);
  }
  void Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = frontEnd_->windowId();
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    Push(event);
  }
  void MouseTo(Vector2 screenPoint) {
    const Vector2 at = frontEnd_->WindowPointOf(screenPoint);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = frontEnd_->windowId();
    event.motion.x = static_cast<Sint32>(at.x);
    event.motion.y = static_cast<Sint32>(at.y);
    Push(event);
  }
  void Wheel(float steps) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = frontEnd_->windowId();
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    event.wheel.y = static_cast<Sint32>(steps);
    event.wheel.preciseY = steps;
    Push(event);
  }
  bool Shown(int entry) const {
    return frontEnd_->drawList().FindText("Entry " + std::to_string(entry) + ".") != nullptr;
  }
  // The frame's pixel at a point from its top left.
  engine::Color32 Pixel(int x, int y) {
    return engine::ScreenCapture::Of(world()).ReadPixels({x, world().screen().height - 1 - y, 1, 1}).At(0, 0);
  }

  std::unique_ptr<WindowFrontEnd> frontEnd_;
  RectTransform* content_ = nullptr;
  engine::ScrollRect* scroll_ = nullptr;
  std::vector<engine::GameObject*> entries_;
};

TEST_F(WindowScrollTest, TheKeysBringTheSelectionIntoViewAndTheWheelScrollsTheList) {
  ASSERT_TRUE(frontEnd_);
  Frames(2);
  EXPECT_TRUE(Shown(0));
  EXPECT_TRUE(Shown(4));
  EXPECT_FALSE(Shown(5));

  eventSystem()->SetSelectedGameObject(entries_[0]);
  for (int i = 0; i < 40; ++i) Key(SDLK_DOWN);
  ASSERT_EQ(selected(), entries_[40]);
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 41 * 40 - 200);
  EXPECT_TRUE(Shown(40));
  EXPECT_FALSE(Shown(35));

  eventSystem()->SetSelectedGameObject(nullptr);
  scroll_->SetVerticalNormalizedPosition(1);
  MouseTo({400, 300});
  // Three steps towards the user: 90 down the list.
  Wheel(-3);
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 90);
  EXPECT_FALSE(Shown(1));
  EXPECT_TRUE(Shown(2));
  EXPECT_TRUE(Shown(7));
  EXPECT_FALSE(Shown(8));
  // Entry 7 runs from 390 to 430 down the frame, past the view's bottom edge at 400: it is drawn
  // down to that edge and no further.
  Frames(1);
  EXPECT_EQ(Pixel(400, 395).g, 255);
  EXPECT_EQ(Pixel(400, 405).g, engine::Color32(18, 21, 32, 255).g);
  Wheel(2);
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 30);
}

}  // namespace window_scroll_test
}  // namespace wx
