/*
 * Scrolls a ScrollRect through its setters, the mouse wheel and drags, and reads the result from
 * the content's anchored y. The fixture builds the masked view, the content and its entries, then
 * adds the ScrollRect and a listener that stores each reported vertical position. The wheel tests
 * place the mouse, feed the wheel and call Tick before they read the content. Tests that need an
 * exact resting place turn inertia off or clamp the content.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/ui_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// A view 200 x 100 at the screen's centre (its top edge at y 590) over a column of ten entries
// 50 high: 500 of content, 400 of it hidden.
class ScrollRectTest : public testing::UiTest {
 protected:
  ScrollRectTest() {
    view_ = PlaceImage("View", {960, 540}, {200, 100});
    view_->AddComponent<RectMask2D>();
    GameObject* content = world().CreateGameObject<RectTransform>("Content", view_);
    content_ = static_cast<RectTransform*>(content->transform());
    // Anchors and pivot on the top edge make anchored y the distance scrolled: the 500 of height
    // hangs downward, and raising y brings lower entries into view. The width follows the view.
    content_->SetAnchorMin({0, 1});
    content_->SetAnchorMax({1, 1});
    content_->SetPivot({0.5f, 1});
    content_->SetSizeDelta({0, 500});
    for (int i = 0; i < 10; ++i) {
      GameObject* entry = world().CreateGameObject<RectTransform>("Entry " + std::to_string(i), content);
      auto* rect = static_cast<RectTransform*>(entry->transform());
      rect->SetAnchorMin({0, 1});
      rect->SetAnchorMax({1, 1});
      rect->SetPivot({0.5f, 1});
      rect->SetSizeDelta({0, 50});
      // Entry i has its top 50 * i below the content's top, so entry 3 starts at 150.
      rect->SetAnchoredPosition({0, -50.f * static_cast<float>(i)});
      entry->AddComponent<Image>();
      entries_.push_back(entry);
    }
    scroll_ = view_->AddComponent<ScrollRect>();
    scroll_->SetContent(content_);
    scroll_->SetHorizontal(false);
    scroll_->onValueChanged.AddListener([this](Vector2 position) { reported_.push_back(position.y); });
  }
  // Gives 0 at the top end, 400 at the bottom end, and a negative value when the content is pulled
  // down past the top.
  float ContentY() const { return content_->anchoredPosition().y; }

  GameObject* view_ = nullptr;
  RectTransform* content_ = nullptr;
  ScrollRect* scroll_ = nullptr;
  std::vector<GameObject*> entries_;
  std::vector<float> reported_;
};

TEST_F(ScrollRectTest, TheNormalisedPositionRunsFromTheBottomEndToTheTopEnd) {
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1);
  scroll_->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(ContentY(), 400);
  // The position counts from the bottom, so 0.25 leaves three quarters of the 400 hidden units
  // scrolled: 300.
  scroll_->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(ContentY(), 300);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 0.25f);
  // The horizontal axis does not scroll: content as wide as the view reads 0.
  EXPECT_FLOAT_EQ(scroll_->horizontalNormalizedPosition(), 0);
  Tick();
  // Two positions were set before the Tick, yet one report arrives, with the latest value.
  EXPECT_THAT(reported_, ElementsAre(0.25f));
}

TEST_F(ScrollRectTest, TheWheelScrollsByTheSensitivityAndClampedContentStopsAtItsEnds) {
  scroll_->SetMovementType(ScrollRect::MovementType::Clamped);
  scroll_->SetScrollSensitivity(30);
  MouseAt({960, 540});
  // Wheel down is negative and moves the content up: 2 * 30 = 60.
  input().ScrollMouse({0, -2});
  Tick();
  EXPECT_FLOAT_EQ(ContentY(), 60);
  // Three notches back would be 90 from 60, so clamping stops the content at 0 instead of -30.
  input().ScrollMouse({0, 3});
  Tick();
  EXPECT_FLOAT_EQ(ContentY(), 0);
  // Twenty notches ask for 600, more than the 400 there is to scroll.
  for (int i = 0; i < 20; ++i) {
    input().ScrollMouse({0, -1});
    Tick();
  }
  EXPECT_FLOAT_EQ(ContentY(), 400);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, TheWheelOutsideTheViewScrollsNothing) {
  // The view covers x 860 to 1060 and y 490 to 590, so this point is well outside it.
  MouseAt({100, 100});
  input().ScrollMouse({0, -2});
  Tick();
  EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(ScrollRectTest, ADragMovesTheContentWithThePointerAndTakesThePressFromAButton) {
  // Without this the content could glide on after the release, and the last check needs it to stay
  // put.
  scroll_->SetInertia(false);
  auto* button = entries_[0]->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // Entry 0 covers y 540 to 590, so the press lands on its button.
  PressAt({960, 560});
  MouseAt({960, 600});
  MouseAt({960, 640});
  // The content has moved by the pointer's whole travel, 640 - 560, with nothing lost to starting
  // the drag.
  EXPECT_FLOAT_EQ(ContentY(), 80);
  ReleaseAt({960, 640});
  EXPECT_EQ(clicks, 0);
  Tick();
  EXPECT_FLOAT_EQ(ContentY(), 80);
}

TEST_F(ScrollRectTest, ElasticContentPulledBeyondItsEndStretchesAndSpringsBack) {
  // With inertia off, the way back to the end is the spring's work and not left-over speed.
  scroll_->SetInertia(false);
  PressAt({960, 560});
  MouseAt({960, 500});
  MouseAt({960, 460});
  // Pulled down by 100 past the top end, it moves less than the pointer.
  EXPECT_LT(ContentY(), 0);
  EXPECT_GT(ContentY(), -100);
  ReleaseAt({960, 460});
  RunFor(1, 1.f / 60);
  EXPECT_NEAR(ContentY(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ContentGlidesOnAfterADragAndSlowsToAStop) {
  scroll_->SetMovementType(ScrollRect::MovementType::Clamped);
  // Inertia stays on. The drag moves 100 up in steps of 20, which leaves room before the end at
  // 400 for a glide.
  PressAt({960, 500});
  for (int y = 520; y <= 600; y += 20) MouseAt({960, static_cast<float>(y)});
  ReleaseAt({960, 600});
  const float released = ContentY();
  Tick();
  EXPECT_GT(ContentY(), released);
  RunFor(5, 1.f / 60);
  // The speed has to reach zero itself, not just become small, for the content to rest.
  EXPECT_FLOAT_EQ(scroll_->velocity().y, 0);
  const float stopped = ContentY();
  Tick();
  EXPECT_FLOAT_EQ(ContentY(), stopped);
}

TEST_F(ScrollRectTest, TheMaskHidesEntriesOutsideTheViewFromPointers) {
  // Entry 3 lies below the view until the content is scrolled up by 150.
  const auto hitAt = [&](Vector2 point) {
    // The first hit is the frontmost object; with no hits the helper returns null.
    const auto hits = eventSystem()->RaycastAll(point);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
  };
  EXPECT_EQ(hitAt({960, 565}), entries_[0]);
  // Entry 3 covers y 390 to 440 here, so the point lies on it and the mask alone keeps it from
  // being hit.
  EXPECT_EQ(hitAt({960, 400}), nullptr);
  content_->SetAnchoredPosition({0, 150});
  EXPECT_EQ(hitAt({960, 565}), entries_[3]);
  // The fourth padding value takes 50 off the top, leaving y 490 to 540 open. The entry under the
  // point is masked now, while the view's own image still answers.
  view_->GetComponent<RectMask2D>()->SetPadding({0, 0, 0, 50});
  EXPECT_EQ(hitAt({960, 565}), view_);
}

}  // namespace
}  // namespace engine
