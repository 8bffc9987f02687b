/*
 * Tests a Slider through value setters, pointer presses and drags, and move events. The fixture
 * gives it a fill and a handle, each in an area stretched over the slider, so their anchors read
 * directly as shares of its length. Announced values gather in changes_, and the fill and handle
 * anchors show what the slider has done to its parts. Unless a test changes it, the range is 0 to
 * 1 and the value starts at 0.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/ui_fixture.h"
#include "engine/ui/slider.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A slider 200 wide at the screen's centre: its fill area and handle area both span it.
class SliderTest : public testing::UiTest {
 protected:
  SliderTest() {
    GameObject* go = PlaceImage("Slider", {960, 540}, {200, 20});
    slider_ = go->AddComponent<Slider>();
    fill_ = Stretched("Fill", Stretched("Fill Area", go));
    handle_ = Stretched("Handle", Stretched("Handle Area", go));
    // The handle is 20 wide once the slider has brought its two x anchors together at the value;
    // its height still follows the area.
    handle_->SetSizeDelta({20, 0});
    slider_->SetFillRect(fill_);
    slider_->SetHandleRect(handle_);
    // Added after the parts are set, so changes_ records what a test causes and not the setup.
    slider_->onValueChanged.AddListener([this](float value) { changes_.push_back(value); });
  }
  // The zero size delta of a new RectTransform makes the object fill its parent exactly.
  RectTransform* Stretched(std::string name, GameObject* parent) {
    GameObject* go = world().CreateGameObject<RectTransform>(std::move(name), parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchorMin(Vector2::zero);
    rect->SetAnchorMax(Vector2::one);
    return rect;
  }
  RectTransform* Stretched(std::string name, RectTransform* parent) {
    return Stretched(std::move(name), parent->gameObject());
  }
  // The screen point at that share of the slider's width.
  static Vector2 At(float share) { return {860 + 200 * share, 540}; }

  Slider* slider_ = nullptr;
  RectTransform* fill_ = nullptr;
  RectTransform* handle_ = nullptr;
  std::vector<float> changes_;
};

TEST_F(SliderTest, TheValueStaysInTheRangeAndOnlyAChangeIsAnnounced) {
  slider_->SetMaxValue(10);
  slider_->SetValue(4);
  slider_->SetValue(4);
  slider_->SetValue(12);
  slider_->SetValueWithoutNotify(3);
  EXPECT_FLOAT_EQ(slider_->value(), 3);
  slider_->SetWholeNumbers(true);
  slider_->SetValue(6.6f);
  slider_->SetMaxValue(5);
  // The first 4 is announced and the repeated one is not; 12 is held to 10; the silent 3 is
  // absent; 6.6 rounds to 7; lowering the maximum to 5 pulls the value down and announces that
  // too.
  EXPECT_THAT(changes_, ElementsAre(4, 10, 7, 5));
  EXPECT_FLOAT_EQ(slider_->normalizedValue(), 1);
  // Minimum and maximum are now equal. The normalised value reads 0 for such an empty range, where
  // the plain formula would divide by zero.
  slider_->SetMinValue(5);
  EXPECT_FLOAT_EQ(slider_->normalizedValue(), 0);
}

TEST_F(SliderTest, FillAndHandleFollowTheValueInEachDirection) {
  struct Case {
    Slider::Direction direction;
    // The fill is compared on both axes, so a turn from horizontal to vertical must also restore
    // the full span across the slider. The handle is compared along the slider's axis alone.
    Vector2 fillMin, fillMax, handleAnchor;
  } cases[] = {
      {Slider::Direction::LeftToRight, {0, 0}, {0.25f, 1}, {0.25f, 0}},
      {Slider::Direction::RightToLeft, {0.75f, 0}, {1, 1}, {0.75f, 0}},
      {Slider::Direction::BottomToTop, {0, 0}, {1, 0.25f}, {0, 0.25f}},
      {Slider::Direction::TopToBottom, {0, 0.75f}, {1, 1}, {0, 0.75f}},
  };
  slider_->SetValue(0.25f);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    // The value stays 0.25 throughout; a reversed direction measures it from the other end, so
    // RightToLeft fills from 0.75 to 1.
    slider_->SetDirection(c.direction);
    EXPECT_EQ(fill_->anchorMin(), c.fillMin);
    EXPECT_EQ(fill_->anchorMax(), c.fillMax);
    const bool horizontal =
        c.direction == Slider::Direction::LeftToRight || c.direction == Slider::Direction::RightToLeft;
    // Both anchors must sit at the same share, otherwise the handle would stretch along the
    // slider.
    EXPECT_EQ(handle_->anchorMin()[horizontal ? 0 : 1], c.handleAnchor[horizontal ? 0 : 1]);
    EXPECT_EQ(handle_->anchorMax()[horizontal ? 0 : 1], c.handleAnchor[horizontal ? 0 : 1]);
  }
}

TEST_F(SliderTest, APressTakesTheValueUnderThePointerAndADragFollowsIt) {
  // The handle is still at 0, covering x 850 to 870, so the press at 920 is off it and the value
  // jumps there.
  PressAt(At(0.3f));
  EXPECT_NEAR(slider_->value(), 0.3f, 1e-4f);
  // The slider drags from the first move, with no threshold.
  MouseAt(At(0.32f));
  EXPECT_NEAR(slider_->value(), 0.32f, 1e-4f);
  // The drag goes on outside the slider, and the value stops at its maximum.
  MouseAt(At(1.5f));
  EXPECT_FLOAT_EQ(slider_->value(), 1);
  ReleaseAt(At(1.5f));
  // After the release the pointer no longer moves the value.
  MouseAt(At(0.1f));
  EXPECT_FLOAT_EQ(slider_->value(), 1);

  // Grabbed 5 px right of the handle's centre, the handle keeps that grip.
  slider_->SetValue(0.5f);
  PressAt(At(0.5f) + Vector2(5, 0));
  // The grip at x 965 would read as 0.525, so an unchanged value shows that pressing the handle
  // does not make it jump.
  EXPECT_FLOAT_EQ(slider_->value(), 0.5f);
  MouseAt(At(0.7f) + Vector2(5, 0));
  // The pointer is at 1005; less the grip of 5 that is 1000, and (1000 - 860) / 200 = 0.7.
  EXPECT_NEAR(slider_->value(), 0.7f, 1e-4f);
}

TEST_F(SliderTest, ANotInteractableSliderIgnoresThePointer) {
  slider_->SetInteractable(false);
  // The point is far from the handle at 0, so a slider that reacted would have announced a change.
  ClickAt(At(0.8f));
  EXPECT_THAT(changes_, IsEmpty());
}

TEST_F(SliderTest, KeysAlongTheSliderStepTheValueAndKeysAcrossItNavigate) {
  GameObject* below = PlaceImage("Below", {960, 400}, {200, 40});
  below->AddComponent<Selectable>();
  eventSystem()->SetSelectedGameObject(slider_->gameObject());
  // Calls OnMove directly, which leaves key handling out of the test.
  auto move = [&](MoveDirection direction) {
    AxisEventData data(eventSystem());
    data.moveDir = direction;
    slider_->OnMove(data);
  };
  move(MoveDirection::Right);
  move(MoveDirection::Right);
  move(MoveDirection::Left);
  // One step is a tenth of the range: two right and one left leave 0.1.
  EXPECT_NEAR(slider_->value(), 0.1f, 1e-6f);
  slider_->SetWholeNumbers(true);
  slider_->SetMaxValue(10);
  move(MoveDirection::Right);
  // Whole numbers round the 0.1 to 0, and a step is then 1.
  EXPECT_FLOAT_EQ(slider_->value(), 1);
  slider_->SetDirection(Slider::Direction::RightToLeft);
  // In a reversed slider, left is towards the higher values.
  move(MoveDirection::Left);
  EXPECT_FLOAT_EQ(slider_->value(), 2);
  // Down lies across the slider, so the selection moves to the object beneath.
  move(MoveDirection::Down);
  EXPECT_EQ(selected(), below);
}

}  // namespace
}  // namespace engine
