/*
 * Checks how device input becomes the state that a world's queries read. Key, mouse, touch and
 * axis calls queue a change, the next Tick applies it, and the queries then describe that frame,
 * so the tests feed, tick and read in that order. Edges, typed text and mouse movement last one
 * frame, while held keys and stick values stay until changed. Misuse is checked through the log
 * texts. The last test puts the UI's input component on top of the same devices and overrides one
 * of its queries.
 */
#include "engine/input/input_devices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/base_input.h"
#include "engine/log.h"
#include "engine/testing/fixture.h"

namespace engine {
namespace {

class InputDevicesTest : public testing::EngineTest {
 protected:
  InputDevices& input() { return world().input(); }
};

TEST_F(InputDevicesTest, AKeyChangeArrivesAtTheNextFrameAndItsEdgesLastThatFrameOnly) {
  input().PressKey(KeyCode::Space);
  EXPECT_FALSE(input().GetKey(KeyCode::Space)) << "queued until the frame starts";
  Tick();
  EXPECT_TRUE(input().GetKey(KeyCode::Space));
  EXPECT_TRUE(input().GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input().anyKey());
  EXPECT_TRUE(input().anyKeyDown());
  // Nothing new is queued, so this frame keeps the held state and drops the down edge.
  Tick();
  EXPECT_TRUE(input().GetKey(KeyCode::Space));
  EXPECT_FALSE(input().GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(input().anyKeyDown());
  input().ReleaseKey(KeyCode::Space);
  Tick();
  EXPECT_FALSE(input().GetKey(KeyCode::Space));
  EXPECT_TRUE(input().GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(input().anyKey());
  Tick();
  EXPECT_FALSE(input().GetKeyUp(KeyCode::Space));
}

// Edges collect every change of the frame, while GetKey gives the state after the last one. A tap
// shorter than a frame is therefore still seen, although the key reads as up.
TEST_F(InputDevicesTest, APressAndReleaseBetweenTwoFramesShowBothEdges) {
  input().PressKey(KeyCode::A);
  input().ReleaseKey(KeyCode::A);
  Tick();
  EXPECT_TRUE(input().GetKeyDown(KeyCode::A));
  EXPECT_TRUE(input().GetKeyUp(KeyCode::A));
  EXPECT_FALSE(input().GetKey(KeyCode::A));
}

TEST_F(InputDevicesTest, KeysTypeTheirCharactersIntoTheFramesText) {
  struct Case {
    KeyCode key;
    std::string typed;
  };
  // Letters type in lower case and keypad digits like ordinary digits. Arrows, modifiers and pad
  // buttons have no character and add nothing.
  const Case cases[] = {
      {KeyCode::A, "a"},     {KeyCode::Z, "z"},      {KeyCode::Alpha7, "7"},   {KeyCode::Keypad3, "3"},
      {KeyCode::Space, " "}, {KeyCode::UpArrow, ""}, {KeyCode::LeftShift, ""}, {KeyCode::JoystickButton0, ""}};
  for (const Case& c : cases) {
    input().PressKey(c.key);
    Tick();
    EXPECT_EQ(input().inputString(), c.typed) << EnumToString(c.key);
    input().ReleaseKey(c.key);
    // The text belongs to one frame and a release types nothing, so it must be empty again here.
    Tick();
    EXPECT_EQ(input().inputString(), "");
  }
  input().PressKey(KeyCode::O);
  // One accented letter as two UTF-8 bytes. It has to land between the two keys, so keys and text
  // must share one queue.
  input().TypeText("\xC3\xA9");
  input().PressKey(KeyCode::K);
  Tick();
  EXPECT_EQ(input().inputString(), "o\xC3\xA9k") << "keys and text in the order they came";
}

TEST_F(InputDevicesTest, TheMouseReportsItsPositionMovementScrollAndButtons) {
  input().MoveMouseTo({100, 50});
  // Makes (100, 50) the position from which the next frame's movement is measured.
  Tick();
  input().MoveMouseBy({5, -2});
  // The relative move reaches (105, 48), then this one sets (110, 40). The frame's delta is the
  // whole way from (100, 50), which is (10, -10), and not the last step.
  input().MoveMouseTo({110, 40});
  input().ScrollMouse({0, 1});
  input().PressMouseButton(1);
  Tick();
  EXPECT_EQ(input().mousePosition(), Vector2(110, 40));
  EXPECT_EQ(input().mouseDelta(), Vector2(10, -10));
  EXPECT_EQ(input().mouseScrollDelta(), Vector2(0, 1));
  EXPECT_TRUE(input().GetMouseButton(1));
  EXPECT_TRUE(input().GetMouseButtonDown(1));
  EXPECT_TRUE(input().GetKey(KeyCode::Mouse1)) << "mouse buttons are keys";
  EXPECT_TRUE(input().anyKeyDown());
  EXPECT_FALSE(input().GetMouseButton(0));
  EXPECT_FALSE(input().GetMouseButton(7)) << "no such button";
  Tick();
  EXPECT_EQ(input().mouseDelta(), Vector2::zero);
  EXPECT_EQ(input().mouseScrollDelta(), Vector2::zero);
  EXPECT_EQ(input().mousePosition(), Vector2(110, 40));

  // Found standing elsewhere: not a movement.
  input().PlaceMouseAt({400, 300});
  // Measured as movement this would be (290, 260). Placing the mouse changes the position alone,
  // so both the delta and the "Mouse X" axis stay 0.
  Tick();
  EXPECT_EQ(input().mousePosition(), Vector2(400, 300));
  EXPECT_EQ(input().mouseDelta(), Vector2::zero);
  EXPECT_EQ(input().GetAxis("Mouse X"), 0);

  EXPECT_TRUE(input().mousePresent());
  input().SetMousePresent(false);
  Tick();
  EXPECT_FALSE(input().mousePresent());
}

TEST_F(InputDevicesTest, ATouchGoesThroughItsPhasesOneFrameEach) {
  input().BeginTouch(4, {10, 10});
  Tick(0.02f);
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).fingerId, 4);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  // A touch that has just begun has no earlier report to measure time from.
  EXPECT_EQ(input().GetTouch(0).deltaTime, 0);
  Tick(0.02f);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
  input().MoveTouch(4, {13, 14});
  // Both moves fall in one frame and are reported as one: the last position wins and the delta
  // runs from (10, 10) to (15, 10), so (5, 0). The detour through (13, 14) leaves no trace.
  input().MoveTouch(4, {15, 10});
  Tick(0.03f);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input().GetTouch(0).position, Vector2(15, 10));
  EXPECT_EQ(input().GetTouch(0).deltaPosition, Vector2(5, 0));
  EXPECT_FLOAT_EQ(input().GetTouch(0).deltaTime, 0.03f);
  Tick();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input().GetTouch(0).deltaPosition, Vector2::zero);
  input().CancelTouch(4);
  // A cancelled touch is still listed for one frame so that readers can see how it ended. The Tick
  // after that removes it.
  Tick();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Canceled);
  Tick();
  EXPECT_EQ(input().touchCount(), 0);
}

// A touch shows one phase per frame, so changes queued together are spread out: Began in the first
// frame, Ended at (5, 5) in the second, and the finger's new touch at (6, 6) in the third.
// Applying them all at once would hide the tap from a reader that looks once a frame.
TEST_F(InputDevicesTest, ATapBetweenTwoFramesIsSeenBeganThenEnded) {
  input().BeginTouch(1, {5, 5});
  input().EndTouch(1);
  input().BeginTouch(1, {6, 6});  // the same finger again, after the end
  Tick();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  Tick();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input().GetTouch(0).position, Vector2(5, 5));
  Tick();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input().GetTouch(0).position, Vector2(6, 6));
  // Using the finger again after its end is legal, so nothing may be logged.
  EXPECT_TRUE(logs().entries().empty());
}

TEST_F(InputDevicesTest, MisusedTouchesAreReportedAndIgnored) {
  input().BeginTouch(2, {1, 1});
  Tick();
  // Finger 2 is still down, so this begin is refused and the touch keeps its position (1, 1).
  input().BeginTouch(2, {3, 3});
  input().MoveTouch(9, {0, 0});
  input().EndTouch(9);
  input().BeginTouch(-1, {2, 2});
  // The first id above the range. The lowest refused id, -1, is tried just before it.
  input().BeginTouch(InputDevices::kMaxFingerId + 1, {2, 2});
  Tick();
  EXPECT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).position, Vector2(1, 1));
  // An index past the last touch gives a default Touch and a warning. With one touch down, index 1
  // is already too high.
  Touch missing = input().GetTouch(1);
  EXPECT_EQ(missing.fingerId, 0);
  // The complete list is compared, so the order of the warnings counts and an extra one fails the
  // test.
  EXPECT_EQ(
      logs().Texts(LogType::Warning),
      (std::vector<std::string>{"Touch 2 has already begun.", "There is no touch 9 to move.",
                                "There is no touch 9 to end.", "Touch -1 is refused: finger ids run from 0 to 1023.",
                                "Touch 1024 is refused: finger ids run from 0 to 1023.",
                                "There is no touch at index 1; 1 touches are down."}));
}

TEST_F(InputDevicesTest, KeyAxesEaseTowardTheirKeysWhileTheRawValueJumps) {
  const float step = 0.1f;
  input().PressKey(KeyCode::RightArrow);
  Tick(step);
  // 0.3 after 0.1 seconds means a speed of 3 per second. The raw value ignores the speed and
  // follows the key at once.
  EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 0.3f);
  EXPECT_FLOAT_EQ(input().GetAxisRaw("Horizontal"), 1);
  // Another 0.5 seconds would add 1.5 and give 1.8, but the value stops at its target of 1.
  world().RunFor(0.5f, step);
  EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 1) << "never past the target";

  input().ReleaseKey(KeyCode::RightArrow);
  input().PressKey(KeyCode::A);  // the other direction: snaps to 0 first
  Tick(step);
  // Easing down from 1 would give 0.7. Because the value snaps to 0 when the direction turns, the
  // same step gives -0.3.
  EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), -0.3f);
  EXPECT_FLOAT_EQ(input().GetAxisRaw("Horizontal"), -1);
  input().ReleaseKey(KeyCode::A);
  Tick(step);
  EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(input().GetAxisRaw("Horizontal"), 0);
}

// Largest means farthest from 0, whatever the sign. After one frame the keys have eased to 0.3, so
// the stick's -0.7 wins. After three frames they are at 0.9 and win instead.
TEST_F(InputDevicesTest, ANameReadsTheLargestOfItsEntries) {
  input().SetAxis("Horizontal", -0.7f);
  input().PressKey(KeyCode::RightArrow);
  Tick(0.1f);
  EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), -0.7f) << "the stick beats the easing keys";
  // Raw keys count as a full 1 from the first frame, which is more than the stick's 0.7.
  EXPECT_FLOAT_EQ(input().GetAxisRaw("Horizontal"), 1);
  Tick(0.1f);
  Tick(0.1f);
  EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 0.9f);
  EXPECT_FLOAT_EQ(input().GetAxis("Joystick Horizontal"), 0) << "the stick entries of another name";
}

TEST_F(InputDevicesTest, MouseAndStickAxesFollowTheirSource) {
  struct Case {
    const char* name;
    float expected;
  };
  // The mouse axes scale their source by 0.1: 5 becomes 0.5, -20 becomes -2 and the vertical
  // scroll of -2 becomes -0.2. They are not held within -1 to 1, and the sideways scroll of 3 has
  // no part in the wheel axis.
  input().MoveMouseBy({5, -20});
  input().ScrollMouse({3, -2});
  input().SetAxis("Joystick Horizontal", 0.6f);
  input().SetAxis("Joystick Vertical", 0.18f);
  Tick();
  const Case cases[] = {{"Mouse X", 0.5f},
                        {"Mouse Y", -2},
                        {"Mouse ScrollWheel", -0.2f},
                        {"Joystick Horizontal", 0.6f},
                        {"Joystick Vertical", 0} /* in the dead zone */};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(input().GetAxis(c.name), c.expected) << c.name;
    // These sources have no easing, so the raw and the ordinary value agree.
    EXPECT_FLOAT_EQ(input().GetAxisRaw(c.name), c.expected) << c.name;
  }
  Tick();
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0) << "movement lasts one frame";
  EXPECT_FLOAT_EQ(input().GetAxis("Joystick Horizontal"), 0.6f) << "a stick holds its value";
}

TEST_F(InputDevicesTest, NamedButtonsReadTheirPositiveKeys) {
  input().PressKey(KeyCode::JoystickButton3);
  Tick();
  EXPECT_TRUE(input().GetButton("Jump"));
  EXPECT_TRUE(input().GetButtonDown("Jump"));
  EXPECT_FALSE(input().GetButton("Submit"));
  input().ReleaseKey(KeyCode::JoystickButton3);
  Tick();
  EXPECT_FALSE(input().GetButton("Jump"));
  EXPECT_TRUE(input().GetButtonUp("Jump"));

  InputAxis dash;
  dash.name = "Dash";
  dash.positiveKey = KeyCode::LeftShift;
  // A name can be defined while the world runs. Its positive key then answers for it as a button,
  // without a word in the log.
  input().DefineAxis(dash);
  input().PressKey(KeyCode::LeftShift);
  Tick();
  EXPECT_TRUE(input().GetButton("Dash"));
  EXPECT_TRUE(logs().entries().empty());
}

// Reading an undefined name is logged as an error and setting one as a warning. No Tick is needed,
// since both are reported inside the call.
TEST_F(InputDevicesTest, UndefinedNamesAreReportedAndReadNothing) {
  EXPECT_EQ(input().GetAxis("Throttle"), 0);
  EXPECT_FALSE(input().GetButtonDown("Fire2"));
  input().SetAxis("Fire", 1);
  input().SetAxis("Brake", 1);
  EXPECT_EQ(logs().Texts(LogType::Error), (std::vector<std::string>{"Input axis \"Throttle\" is not defined.",
                                                                    "Input button \"Fire2\" is not defined."}));
  EXPECT_EQ(logs().Texts(LogType::Warning),
            (std::vector<std::string>{"Input axis \"Fire\" has no stick or trigger entry to set.",
                                      "Input axis \"Brake\" has no stick or trigger entry to set."}));
}

TEST_F(InputDevicesTest, PadsAreListedByNameInConnectionOrder) {
  input().ConnectJoystick("Wireless Controller");
  input().ConnectJoystick("XInput Gamepad 2");
  Tick();
  EXPECT_EQ(input().GetJoystickNames(), (std::vector<std::string>{"Wireless Controller", "XInput Gamepad 2"}));
  input().DisconnectJoystick("Wireless Controller");
  // An unknown name is a warning and leaves the list alone. Removing the first pad moves the
  // second one up.
  input().DisconnectJoystick("Joy-Con");
  Tick();
  EXPECT_EQ(input().GetJoystickNames(), (std::vector<std::string>{"XInput Gamepad 2"}));
  EXPECT_EQ(logs().Texts(LogType::Warning), (std::vector<std::string>{"No pad named \"Joy-Con\" is connected."}));
}

TEST_F(InputDevicesTest, EachWorldHasItsOwnDevices) {
  World other;
  other.input().PressKey(KeyCode::Escape);
  other.Tick(0.1f);
  // Both worlds run a frame. Without this one, a key wrongly queued here would not have shown up
  // yet.
  Tick();
  EXPECT_TRUE(other.input().GetKey(KeyCode::Escape));
  EXPECT_FALSE(input().GetKey(KeyCode::Escape));
}

// Navigation from somewhere else; everything else as the devices say.
class FixedNavigationInput : public BaseInput {
 public:
  // The axis name is ignored: this source answers -1 for whatever axis is asked.
  float GetAxisRaw(std::string_view) override { return -1; }
};

TEST_F(InputDevicesTest, TheUiInputSourceAnswersFromTheDevicesUnlessReplaced) {
  auto* source = Make("EventSystem")->AddComponent<BaseInput>();
  auto* replaced = Make("Other")->AddComponent<FixedNavigationInput>();
  input().SetAxis("Vertical", 0.5f);
  // Return is a key of the "Submit" button, which both components read below.
  input().PressKey(KeyCode::Return);
  input().PressMouseButton(0);
  input().BeginTouch(1, {2, 3});
  Tick();
  EXPECT_FLOAT_EQ(source->GetAxisRaw("Vertical"), 0.5f);
  EXPECT_FLOAT_EQ(replaced->GetAxisRaw("Vertical"), -1);
  // The casts give the braced list one element type. Calling through the base pointer also shows
  // that replacing GetAxisRaw leaves the other queries reading the devices.
  for (BaseInput* each : {static_cast<BaseInput*>(source), static_cast<BaseInput*>(replaced)}) {
    EXPECT_TRUE(each->GetButtonDown("Submit"));
    EXPECT_TRUE(each->GetMouseButtonDown(0));
    EXPECT_EQ(each->touchCount(), 1);
    EXPECT_EQ(each->GetTouch(0).position, Vector2(2, 3));
  }
}

}  // namespace
}  // namespace engine
