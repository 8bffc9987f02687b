/*
 * Tests components that show interface state as numbers (selection, pressing, dragging) and the
 * two-way binding between a slider and a number. The tests act through selections, simulated
 * pointer moves and ticks, then compare the state and the recorded lists of changes. Those lists
 * hold signed amounts rather than values, so an unwanted extra change shows up as an extra entry.
 * The slider tests build on the same fixture and add a slider and a number from 0 to 10 that
 * starts at 4.
 */
#include "ui/syncs/ui_state_syncs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/ui_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "framework/numbers/int_behaviour.h"
#include "ui/syncs/number_behaviour_slider.h"
#include "ui/syncs/ui_select_event_trigger.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UiStateSyncsTest : public engine::testing::UiTest {
 protected:
  // Notes each change of the number as its signed amount.
  std::vector<float>* Watch(NumberBehaviour* number) {
    // The handler and the returned pointer both refer to this element, so it must stay where it is
    // while the test runs.
    auto& changes = watched_.emplace_back();
    number->ValueAsFloatChanged.Add([&changes](NumberBehaviour*, float amount) { changes.push_back(amount); });
    return &changes;
  }
  engine::Button* ButtonAt(const std::string& name, engine::Vector2 at, engine::GameObject* parent = nullptr) {
    return PlaceImage(name, at, {80, 40}, parent)->AddComponent<engine::Button>();
  }

  std::vector<std::vector<float>> watched_{};

 public:
  // Room for eight lists keeps the outer vector from reallocating, which would leave the
  // references given out by Watch dangling. A test with more than eight watched numbers needs a
  // larger reserve.
  UiStateSyncsTest() { watched_.reserve(8); }
};

TEST_F(UiStateSyncsTest, ASelectedChildCountsAtTheNextFrameAndOnlyAChangeIsAnnounced) {
  engine::GameObject* menu = Place("Menu", {500, 500}, {400, 400});
  engine::Button* play = ButtonAt("Play", {500, 550}, menu);
  engine::Button* quit = ButtonAt("Quit", {500, 450}, menu);
  engine::Button* outside = ButtonAt("Outside", {1500, 500});
  auto* sync = menu->AddComponent<UiHasSelectedChildNumberSync>();
  auto* changes = Watch(sync);
  EXPECT_EQ(sync->ValueAsFloat(), 0);
  play->Select();
  EXPECT_EQ(sync->ValueAsFloat(), 0);
  Tick();
  EXPECT_EQ(sync->ValueAsFloat(), 1);
  // Going from Play to Quit keeps the selection inside the menu, so the value stays 1 and nothing
  // is noted. Only the later step to Outside adds the -1.
  quit->Select();
  Tick();
  outside->Select();
  Tick();
  EXPECT_THAT(*changes, ElementsAre(1, -1));
  // The range cannot be written; a written value other than the current one counts as a flag.
  sync->SetMaxValueAsFloat(5);
  EXPECT_EQ(sync->MaxValueAsFloat(), 1);
  // Outside is still the selected object, so this also shows that the root itself counts, not just
  // the objects below it.
  sync->uiRoot = outside->transform();
  Tick();
  EXPECT_EQ(sync->ValueAsFloat(), 1);
}

TEST_F(UiStateSyncsTest, TheSelectedSyncAndTheSelectTriggerFollowTheSelection) {
  engine::Button* play = ButtonAt("Play", {500, 500});
  // Selected before the sync exists, so the sync has to read the present selection when it is
  // added instead of waiting for an event.
  play->Select();
  auto* sync = play->gameObject()->AddComponent<UiIsSelectedNumberSync>();
  EXPECT_TRUE(sync->isSelected);
  auto* trigger = play->gameObject()->AddComponent<UiSelectEventTrigger>();
  std::vector<std::string> raised;
  // The listeners join while Play is already selected, so the list starts with the deselection.
  trigger->onSelected.AddListener([&] { raised.push_back("selected"); });
  trigger->onDeselected.AddListener([&] { raised.push_back("deselected"); });
  eventSystem()->SetSelectedGameObject(nullptr);
  EXPECT_FALSE(sync->isSelected);
  play->Select();
  EXPECT_TRUE(sync->isSelected);
  EXPECT_THAT(raised, ElementsAre("deselected", "selected"));
}

TEST_F(UiStateSyncsTest, PressingLastsWhileThePointerIsDownAndATenthOfASecondAfterASubmit) {
  engine::Button* play = ButtonAt("Play", {500, 500});
  auto* sync = play->gameObject()->AddComponent<UiIsPressingNumberSync>();
  PressAt({500, 500});
  EXPECT_TRUE(sync->isPressing);
  ReleaseAt({500, 500});
  EXPECT_FALSE(sync->isPressing);

  engine::BaseEventData data(eventSystem());
  sync->OnSubmit(data);
  // After both ticks 0.12 seconds have passed since the first submit but only 0.06 since the
  // second, so the press still lasts. The third tick brings the second to 0.12, past the tenth.
  Tick(0.06f);
  sync->OnSubmit(data);
  Tick(0.06f);
  // The second submit started the tenth of a second anew.
  EXPECT_TRUE(sync->isPressing);
  Tick(0.06f);
  EXPECT_FALSE(sync->isPressing);

  sync->OnSubmit(data);
  // Disabling ends a running press at once, with no tick in between.
  sync->SetEnabled(false);
  EXPECT_FALSE(sync->isPressing);
}

TEST_F(UiStateSyncsTest, DraggingLastsFromTheBeginToTheEndOfADrag) {
  engine::GameObject* handle = PlaceImage("Handle", {500, 500}, {40, 40});
  auto* sync = handle->AddComponent<UiIsDraggingNumberSync>();
  // Makes the sync log its drag handlers by name; the last expectation uses this to show that each
  // ran exactly once.
  sync->logInfo = true;
  // A drag goes to a handler of drags, so the sync itself takes the drag here.
  handle->AddComponent<engine::Slider>();
  std::vector<std::string> raised;
  sync->DragBegan.Add([&](engine::PointerEventData&) { raised.push_back("began"); });
  sync->DragEnded.Add([&](engine::PointerEventData&) { raised.push_back("ended"); });
  PressAt({500, 500});
  MouseAt({540, 500});
  EXPECT_TRUE(sync->isDragging);
  ReleaseAt({540, 500});
  EXPECT_FALSE(sync->isDragging);
  EXPECT_THAT(raised, ElementsAre("began", "ended"));
  EXPECT_THAT(logs().Texts(engine::LogType::Log), ElementsAre("OnBeginDrag", "OnEndDrag"));
}

// A slider 200 wide at the screen's centre, whose handle moves over its whole width.
class NumberSliderTest : public UiStateSyncsTest {
 protected:
  NumberSliderTest() {
    engine::GameObject* go = PlaceImage("Volume", {960, 540}, {200, 20});
    slider_ = go->AddComponent<engine::Slider>();
    engine::GameObject* area = world().CreateGameObject<engine::RectTransform>("Handle Area", go);
    auto* areaRect = static_cast<engine::RectTransform*>(area->transform());
    // Anchors from corner to corner tie the area to the slider's own rectangle, on which At
    // measures its shares.
    areaRect->SetAnchorMin(engine::Vector2::zero);
    areaRect->SetAnchorMax(engine::Vector2::one);
    engine::GameObject* handle = world().CreateGameObject<engine::RectTransform>("Handle", area);
    static_cast<engine::RectTransform*>(handle->transform())->SetSizeDelta({10, 0});
    slider_->SetHandleRect(static_cast<engine::RectTransform*>(handle->transform()));
    slider_->onValueChanged.AddListener([this](float value) { sliderChanges_.push_back(value); });
    number_ = Make("Number")->AddComponent<IntBehaviour>();
    number_->SetMaxValue(10);
    number_->SetValue(4);
  }
  // The slider reaches from x = 960 - 100 = 860 to 1060, so a share of 0.7 lies at x = 860 + 140 =
  // 1000.
  static engine::Vector2 At(float share) { return {860 + 200 * share, 540}; }

  engine::Slider* slider_ = nullptr;
  IntBehaviour* number_ = nullptr;
  std::vector<float> sliderChanges_;
};

TEST_F(NumberSliderTest, ADragFromFourToSevenSetsTheNumberWithoutEcho) {
  slider_->SetWholeNumbers(true);
  auto* binding = slider_->gameObject()->AddComponent<NumberBehaviourSlider>();
  binding->SetActor(number_);
  EXPECT_FLOAT_EQ(slider_->minValue(), 0);
  EXPECT_FLOAT_EQ(slider_->maxValue(), 10);
  EXPECT_FLOAT_EQ(slider_->value(), 4);
  // Drops whatever was noted while the binding took over the number's range and value, so that
  // only the drag is left to count.
  sliderChanges_.clear();
  auto* numberChanges = Watch(number_);

  // The press at 0.4 of the range 0 to 10 meets the value 4 already there and changes nothing. The
  // move to 0.7 gives 7, which the number reports as the single amount 3.
  PressAt(At(0.4f));
  MouseAt(At(0.7f));
  ReleaseAt(At(0.7f));
  EXPECT_EQ(number_->Value(), 7);
  EXPECT_THAT(*numberChanges, ElementsAre(3));
  // The slider was moved once, by the drag, and not set again by the number.
  EXPECT_THAT(sliderChanges_, ElementsAre(7));

  number_->SetValue(2);
  EXPECT_FLOAT_EQ(slider_->value(), 2);
}

TEST_F(NumberSliderTest, AValueTheNumberRoundsIsNotWrittenBackToTheSlider) {
  auto* binding = slider_->gameObject()->AddComponent<NumberBehaviourSlider>();
  binding->SetActor(number_);
  // Whole numbers are not switched on here, so the slider takes 7.3 while the number keeps 7.
  // Writing that 7 back would pull the handle away from the pointer, and the tolerance of 1e-4 is
  // tight enough to notice it.
  PressAt(At(0.73f));
  EXPECT_EQ(number_->Value(), 7);
  EXPECT_NEAR(slider_->value(), 7.3f, 1e-4f);
}

TEST_F(NumberSliderTest, AnotherActorTakesOverAndADisabledBindingLetsGo) {
  auto* binding = slider_->gameObject()->AddComponent<NumberBehaviourSlider>();
  binding->SetActor(number_);
  auto* other = Make("Other")->AddComponent<IntBehaviour>();
  other->SetMaxValue(20);
  other->SetValue(15);
  // The value 15 lies beyond the former maximum of 10, so the slider can show it only with the new
  // actor's range in place.
  binding->SetActor(other);
  EXPECT_FLOAT_EQ(slider_->maxValue(), 20);
  EXPECT_FLOAT_EQ(slider_->value(), 15);
  // The former number must have been let go: its change to 1 leaves the slider at 15.
  number_->SetValue(1);
  EXPECT_FLOAT_EQ(slider_->value(), 15);

  binding->SetEnabled(false);
  slider_->SetValue(5);
  // With the binding off, the number's change to 9 leaves the slider at the 5 it was given by
  // hand.
  other->SetValue(9);
  EXPECT_EQ(other->Value(), 9);
  EXPECT_FLOAT_EQ(slider_->value(), 5);
}

}  // namespace
}  // namespace wx
