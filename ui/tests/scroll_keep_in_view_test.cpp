/*
 * Checks two ways of bringing something into view: scrolling a list to the selected or specified
 * item, and shifting a map so that a target lands on a chosen screen point. The list tests build a
 * real scroll view, change the selection or the target, tick a frame and compare world corners or
 * the content's offset. Layout and scrolling take effect during Tick, so positions are read after
 * one. The map tests also check that setting a target acts at once, while later changes to the
 * fields are picked up on the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "ui/scroll/scroll_rect_keep_child_content_in_view.h"
#include "ui/scroll/ui_viewport_focus.h"

namespace wx {
namespace {

using engine::RectTransform;
using engine::Vector2;

// The cast is unchecked: the object must have been created with a RectTransform.
RectTransform* RectOf(engine::GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A list of buttons 40 high in a column that grows with them, in a view 300 x 200 whose top edge is
// at y 640 on the screen.
class KeepInViewTest : public engine::testing::UiTest {
 protected:
  // Builds view, viewport and content, fills the column and ticks once so that the layout has
  // sizes before a test reads them. The view is centred at y 540 and 200 high, so it spans 440 to
  // 640. Without keepInView, keep_ stays null and must not be used.
  void MakeList(int entries, bool keepInView = true) {
    engine::GameObject* view = Place("View", {960, 540}, {300, 200});
    view->AddComponent<engine::Image>();
    engine::GameObject* viewport = world().CreateGameObject<RectTransform>("Viewport", view);
    RectOf(viewport)->SetAnchorMin(Vector2::zero);
    RectOf(viewport)->SetAnchorMax(Vector2::one);
    viewport->AddComponent<engine::RectMask2D>();
    engine::GameObject* content = world().CreateGameObject<RectTransform>("Content", viewport);
    content_ = RectOf(content);
    // Anchored and pivoted at the top edge, the content has an anchored y equal to the distance
    // scrolled: 0 at the top of the list, growing towards its end.
    content_->SetAnchorMin({0, 1});
    content_->SetAnchorMax({1, 1});
    content_->SetPivot({0.5f, 1});
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    // Expanding or controlling the height would override the 40 units given to each entry, and the
    // offsets worked out in the tests rest on them.
    column->SetChildForceExpandHeight(false);
    column->SetChildControlHeight(false);
    content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < entries; ++i) {
      engine::GameObject* entry = world().CreateGameObject<RectTransform>("Entry " + std::to_string(i), content);
      RectOf(entry)->SetSizeDelta({0, 40});
      entry->AddComponent<engine::Image>();
      entry->AddComponent<engine::Button>();
      entries_.push_back(entry);
    }
    scroll_ = view->AddComponent<engine::ScrollRect>();
    scroll_->SetContent(content_);
    scroll_->SetViewport(RectOf(viewport));
    scroll_->SetHorizontal(false);
    scroll_->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    if (keepInView) keep_ = view->AddComponent<ScrollRectKeepChildContentInView>();
    Tick();
  }
  // The entry's top and bottom edges on the screen.
  float Top(int entry) const { return RectOf(entries_[static_cast<size_t>(entry)])->GetWorldCorners()[1].y; }
  // Corner 0 is the lower left and corner 1, used for the top edge, the upper left.
  float Bottom(int entry) const { return RectOf(entries_[static_cast<size_t>(entry)])->GetWorldCorners()[0].y; }
  // A frame with the key down and one with it up make a fresh press per call, so one call moves
  // the selection by one entry.
  void Down() {
    input().PressKey(engine::KeyCode::DownArrow);
    Tick();
    input().ReleaseKey(engine::KeyCode::DownArrow);
    Tick();
  }

  RectTransform* content_ = nullptr;
  engine::ScrollRect* scroll_ = nullptr;
  ScrollRectKeepChildContentInView* keep_ = nullptr;
  std::vector<engine::GameObject*> entries_;
};

TEST_F(KeepInViewTest, KeysMovingTheSelectionDownAFiftyEntryListScrollItIntoView) {
  MakeList(50);
  EXPECT_FLOAT_EQ(content_->rect().height, 2000);
  eventSystem()->SetSelectedGameObject(entries_[0]);
  for (int i = 0; i < 40; ++i) Down();
  ASSERT_EQ(selected(), entries_[40]);
  // Its bottom edge rests on the view's bottom edge.
  EXPECT_NEAR(Bottom(40), 440, 1e-2f);
  // Entry 40 is the 41st, so its bottom lies 41 * 40 = 1640 below the content's top. Less the
  // view's 200, that is an offset of 1440.
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 41 * 40 - 200);
  // The way back up scrolls it down until the entry's top meets the view's top.
  for (int i = 0; i < 10; ++i) {
    input().PressKey(engine::KeyCode::UpArrow);
    Tick();
    input().ReleaseKey(engine::KeyCode::UpArrow);
    Tick();
  }
  ASSERT_EQ(selected(), entries_[30]);
  EXPECT_NEAR(Top(30), 640, 1e-2f);
}

TEST_F(KeepInViewTest, TheBleedingKeepsAMarginInsideTheViewAtBothEnds) {
  MakeList(50);
  // Entry 10 ends 440 down the list, so with the margin the offset is 440 + 10 - 200 = 250. Entry
  // 2 starts at 80, above that, so the offset falls to 80 - 10 = 70, which leaves its top 10 below
  // the view's edge.
  keep_->bleeding = {0, 10};
  eventSystem()->SetSelectedGameObject(entries_[10]);
  Tick();
  EXPECT_NEAR(Bottom(10), 450, 1e-2f);
  eventSystem()->SetSelectedGameObject(entries_[2]);
  Tick();
  EXPECT_NEAR(Top(2), 630, 1e-2f);
}

TEST_F(KeepInViewTest, AnItemInViewMovesNothingAndTheEndOfTheListStopsAtTheScrollLimit) {
  MakeList(50);
  // Entry 1 spans 40 to 80, or 10 to 110 with the margin, which fits in the first 200 units, so
  // nothing has to move.
  keep_->bleeding = {0, 30};
  eventSystem()->SetSelectedGameObject(entries_[1]);
  Tick();
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1);
  // The margin would take the last entry 30 above the bottom: the content stops at its end.
  eventSystem()->SetSelectedGameObject(entries_[49]);
  // The margin asks for 2000 + 30 - 200 = 1830, but the content can scroll by no more than 2000 -
  // 200 = 1800.
  Tick();
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 1800);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 0);
}

TEST_F(KeepInViewTest, AnItemTallerThanTheViewIsCentredEvenPastOneEndAndATargetOutsideTheContentIsIgnored) {
  MakeList(10);
  // At 400 high the entry cannot fit in a view of 200, so neither edge can serve as the goal; its
  // middle is brought to the view's middle at y 540 instead.
  RectOf(entries_[5])->SetSizeDelta({0, 400});
  Tick();
  // The target now comes from SetKeepInViewTarget instead of the selection, so nothing needs to be
  // selected here.
  keep_->targetSource = ScrollRectKeepChildContentInView::TargetSource::Specify;
  keep_->SetKeepInViewTarget(entries_[5]->GetComponent<engine::Button>());
  Tick();
  EXPECT_NEAR((Top(5) + Bottom(5)) / 2, 540, 1e-2f);
  // It stays there: brought to one end it would stand past the other.
  Tick();
  EXPECT_NEAR((Top(5) + Bottom(5)) / 2, 540, 1e-2f);

  const float before = content_->anchoredPosition().y;
  keep_->SetKeepInViewTarget(RectOf(Place("Elsewhere", {100, 100}, {10, 10})));
  Tick();
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, before);
}

// A map 4000 x 4000 under the canvas with a town on it.
class ViewportFocusTest : public engine::testing::UiTest {
 protected:
  ViewportFocusTest() {
    engine::GameObject* cameraObject = Make("Main Camera");
    cameraObject->SetTag(std::string(engine::Camera::kMainCameraTag));
    cameraObject->AddComponent<engine::Camera>();
    map_ = Place("Map", {960, 540}, {4000, 4000});
    town_ = Place("Town", {1500, 1900}, {10, 10}, map_);
    focus_ = map_->AddComponent<UiViewportFocus>();
  }
  engine::GameObject* map_ = nullptr;
  engine::GameObject* town_ = nullptr;
  UiViewportFocus* focus_ = nullptr;
};

TEST_F(ViewportFocusTest, TheTargetComesToTheFocusPointLessTheOffset) {
  // Checked without a Tick: SetTarget moves the map at once. The town is a child of the map, so
  // moving the map carries it along.
  focus_->SetTarget(town_->transform());
  EXPECT_NEAR(town_->transform()->position().x, 960, 1e-2f);
  EXPECT_NEAR(town_->transform()->position().y, 540, 1e-2f);
  // The offset is subtracted: 960 - 100 = 860. Changing the field is enough, as the next frame
  // applies it.
  focus_->focusOffset = {100, 0};
  Tick();
  EXPECT_NEAR(town_->transform()->position().x, 860, 1e-2f);

  engine::GameObject* castle = Place("Castle", {200, 300}, {10, 10}, map_);
  focus_->focusOffset = {};
  // A viewport point is a fraction of the screen: 0.25 across gives x 480 and 0.5 up gives y 540.
  focus_->focusViewportPoint = {0.25f, 0.5f};
  focus_->PositionTargetTo(castle->transform());
  Tick();
  EXPECT_NEAR(castle->transform()->position().x, 480, 1e-2f);
  EXPECT_NEAR(castle->transform()->position().y, 540, 1e-2f);
}

}  // namespace
}  // namespace wx
