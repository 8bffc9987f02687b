/*
 * Runs the helpers for key combos, axis buttons and touch-driven mouse input against simulated
 * devices. A test changes device state, calls Tick so that a frame reads it, and then checks the
 * component's fields, its event counts or the resulting mouse state. Two changes with no Tick
 * between them land in the same frame, which some steps rely on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/key_code.h"
#include "engine/testing/ui_fixture.h"
#include "input/legacy/legacy_input_helpers.h"

namespace wx {
namespace {

using engine::KeyCode;

class LegacyInputTest : public engine::testing::EngineTest {
 protected:
  engine::InputDevices& input() { return world().input(); }
  // A key held for one frame, then let go in the next.
  void Press(KeyCode key) {
    input().PressKey(key);
    Tick();
    input().ReleaseKey(key);
    Tick();
  }
};

// C between A and B resets the index to 0, so the second A counts as a fresh first step. The last
// key both fires the event and returns the index to 0, ready for another round.
TEST_F(LegacyInputTest, AKeyComboCountsEachKeyOnceInOrder) {
  auto* combo = Make("combo")->AddComponent<ButtonCombo>();
  combo->buttonSequence = {KeyCode::A, KeyCode::B};
  int completed = 0;
  combo->onComboComplete.AddListener([&] { ++completed; });
  Press(KeyCode::A);
  Press(KeyCode::C);
  EXPECT_EQ(combo->currentInputIndex, 0) << "another key starts over";
  input().PressKey(KeyCode::A);
  for (int i = 0; i < 5; ++i) Tick();
  input().ReleaseKey(KeyCode::A);
  EXPECT_EQ(combo->currentInputIndex, 1) << "a held key counts once";
  Press(KeyCode::B);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(combo->currentInputIndex, 0);
}

TEST_F(LegacyInputTest, ACharacterComboCompletesOnItsTextTypedOneCharacterAFrame) {
  auto* combo = Make("combo")->AddComponent<KeyCharCombo>();
  int completed = 0;
  combo->onComboComplete.AddListener([&] { ++completed; });
  for (KeyCode key : {KeyCode::C, KeyCode::O, KeyCode::M, KeyCode::B, KeyCode::O}) Press(key);
  EXPECT_EQ(completed, 1);
  input().TypeText("co");
  Tick();
  EXPECT_EQ(combo->currentInputIndex, 0) << "two characters in one frame never match";
}

TEST_F(LegacyInputTest, AnAxisHeldAtItsThresholdClicksThenRepeats) {
  auto* button = Make("button")->AddComponent<InputAxisButton>();
  std::vector<int> clicks;
  int frame = 0, released = 0;
  button->Clicked.Add([&](InputAxisButton*) { clicks.push_back(frame); });
  button->onRelease.AddListener([&] { ++released; });
  input().SetAxis("Horizontal", 0.99f);
  for (; frame < 5; ++frame) Tick(0.1f);
  EXPECT_TRUE(clicks.empty()) << "0.99 stays below the threshold of 1";
  input().SetAxis("Horizontal", 1);
  // The click listener reads this variable by reference, so restarting it numbers the clicks from
  // the press frame.
  frame = 0;
  // Frames of 0.125 s (exact in binary), the press frame's own time counted: a click at the
  // press, then when 0.5 s, 0.75 s and 1 s have been held.
  for (; frame <= 8; ++frame) Tick(0.125f);
  // After frame n the hold has lasted (n + 1) * 0.125 s: frame 3 gives 0.5 s, frame 5 gives 0.75 s
  // and frame 7 gives 1 s. Frame 8, at 1.125 s, adds no click.
  EXPECT_EQ(clicks, (std::vector<int>{0, 3, 5, 7}));
  input().SetAxis("Horizontal", 0);
  Tick();
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(released, 1);

  // With invert set, -1 meets the threshold of 1.
  button->invert = true;
  input().SetAxis("Horizontal", -1);
  Tick();
  EXPECT_TRUE(button->IsPressed());
}

class LegacyInputModuleTest : public engine::testing::UiTest {};

TEST_F(LegacyInputModuleTest, AnAxisButtonIsNotReadWhileTheInputModuleIsDisabled) {
  auto* button = Make("button")->AddComponent<InputAxisButton>();
  int released = 0;
  button->onRelease.AddListener([&] { ++released; });
  input().SetAxis("Horizontal", 1);
  Tick();
  ASSERT_TRUE(button->IsPressed());
  // The axis still reads 1 from here on, so the release comes from the disabled module and not
  // from the device.
  inputModule()->SetEnabled(false);
  Tick();
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(released, 1);
}

TEST_F(LegacyInputTest, TouchesCanMoveTheMouse) {
  Make("agent")->AddComponent<LegacyInputAgent>()->SetSimulateMouseWithTouches(true);
  input().BeginTouch(1, {40, 50});
  input().BeginTouch(2, {400, 500});
  Tick();
  EXPECT_TRUE(input().GetMouseButtonDown(0));
  EXPECT_EQ(input().mousePosition(), engine::Vector2(40, 50)) << "the first finger";
  input().MoveTouch(1, {60, 50});
  // Ending the second finger leaves button 0 held, because the first finger still drives the
  // mouse.
  input().EndTouch(2);
  Tick();
  EXPECT_EQ(input().mousePosition(), engine::Vector2(60, 50));
  EXPECT_TRUE(input().GetMouseButton(0));
  input().EndTouch(1);
  Tick();
  EXPECT_TRUE(input().GetMouseButtonUp(0));
}

}  // namespace
}  // namespace wx
