/*
 * Checks a condition that compares one named button with a wanted state. HasMetCondition follows a
 * virtual button at once, while ConditionChanged is raised by a poll during a frame, so the tests
 * call Tick before they count announcements. The button comes from Vinput or, with useVinput off,
 * from the engine's own input.
 */
#include "input/conditions/switch_condition_input_button.h"

#include <gtest/gtest.h>

#include "engine/input/key_code.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "input/vinput/vinput.h"

namespace wx {
namespace {

class SwitchConditionInputButtonTest : public engine::testing::EngineTest {
 protected:
  SwitchConditionInputButton* MakeCondition() {
    auto* condition = Make("condition")->AddComponent<SwitchConditionInputButton>();
    condition->ConditionChanged.Add([this](SwitchCondition*) { ++announced; });
    return condition;
  }
  int announced = 0;
};

TEST_F(SwitchConditionInputButtonTest, ItTestsThePlayersVirtualButtonAndAnnouncesEachChange) {
  auto* condition = MakeCondition();
  EXPECT_EQ(condition->ConditionDescription(), "Vinput输入按键[Submit]处于按下状态");
  EXPECT_FALSE(condition->HasMetCondition());
  Tick();
  EXPECT_EQ(announced, 0);

  Vinput::SetButton("Submit", true);
  EXPECT_TRUE(condition->HasMetCondition());
  Tick();
  Tick();  // still held: no change
  EXPECT_EQ(announced, 1);
  Vinput::SetButton("Submit", false);
  Tick();
  EXPECT_EQ(announced, 2);
  // The condition follows the player that SetButton uses when no index is given, so index 1
  // changes nothing here.
  Vinput::SetButton(1, "Submit", true);  // another player's button
  Tick();
  EXPECT_EQ(announced, 2);
}

// No button moves in this test: the condition holds from the outset, and the first poll announces
// that as a change from not met.
TEST_F(SwitchConditionInputButtonTest, AnUpButtonHoldsWhenAskedForAndAnnouncesAtTheFirstPoll) {
  auto* condition = MakeCondition();
  condition->buttonPressed = false;
  EXPECT_EQ(condition->ConditionDescription(), "Vinput输入按键[Submit]处于抬起状态");
  EXPECT_TRUE(condition->HasMetCondition());
  Tick();
  EXPECT_EQ(announced, 1);
}

TEST_F(SwitchConditionInputButtonTest, WithoutTheVirtualInputItReadsTheEnginesNamedButton) {
  auto* condition = MakeCondition();
  condition->useVinput = false;
  condition->buttonName = "Cancel";
  EXPECT_EQ(condition->ConditionDescription(), "Input输入按键[Cancel]处于按下状态");
  // The virtual button of the same name is down here to show that it no longer counts.
  Vinput::SetButton("Cancel", true);
  EXPECT_FALSE(condition->HasMetCondition());
  world().input().PressKey(engine::KeyCode::Escape);  // the engine's "Cancel"
  Tick();
  EXPECT_TRUE(condition->HasMetCondition());
  EXPECT_EQ(announced, 1);
}

}  // namespace
}  // namespace wx
