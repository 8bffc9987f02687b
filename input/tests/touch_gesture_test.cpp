/*
 * Feeds simulated fingers to the touch gestures and checks what they recognize, how long a
 * recognition lasts and which virtual axes and buttons it drives. Down, Move and Up each change
 * one finger and then run one frame, so speeds and times in the expectations follow from pixels,
 * the frame length and the screen's dots per inch. Recognition is state kept by the gesture
 * between frames: it can outlast the movement that caused it, and other components read it as a
 * breaker or as the source of a button.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/gui.h"
#include "engine/testing/fixture.h"
#include "engine/testing/ui_fixture.h"
#include "input/touch/touch_gestures.h"
#include "input/touch/virtual_joystick.h"
#include "input/vinput/vinput.h"

namespace wx {
namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

// A screen of 1920 x 1080 pixels at 100 dots per inch; frames of 0.02 s.
class TouchGestureTest : public engine::testing::EngineTest {
 protected:
  static constexpr float kFrame = 0.02f;
  void SetUp() override {
    EngineTest::SetUp();
    // At 100 dots per inch a move of 2 pixels is 0.02 inch, which keeps the speeds in the tests
    // easy to work out.
    world().screen().dpi = 100;
  }
  template <class T>
  T* Gesture() {
    return Make("gesture")->AddComponent<T>();
  }
  engine::InputDevices& input() { return world().input(); }
  void Frame() { Tick(kFrame); }
  void Down(int finger, Vector2 at) {
    input().BeginTouch(finger, at);
    Frame();
  }
  void Move(int finger, Vector2 at) {
    input().MoveTouch(finger, at);
    Frame();
  }
  void Up(int finger) {
    input().EndTouch(finger);
    Frame();
  }
};

TEST_F(TouchGestureTest, ATouchMustLieInTheAreaOutsideTheAreasThatWinOverIt) {
  auto* gesture = Gesture<TapGesture>();
  // Takes viewport fractions and scales them to pixels, so (0.5, 0.3) becomes the touch point
  // (960, 324).
  auto at = [](float x, float y) { return Touch{0, {x * 1920, y * 1080}, {}, 0, TouchPhase::Began}; };
  EXPECT_FALSE(gesture->IsTouchValid(at(0.5f, 0.3f))) << "the right edge is outside";
  EXPECT_TRUE(gesture->IsTouchValid(at(0.49f, 0.3f)));

  auto* stick = Make("stick")->AddComponent<VirtualJoystick>();
  stick->inputViewportArea = {0, 0, 0.5f, 0.5f};
  engine::Transform* plain = Make("plain")->transform();
  // The plain transform has no viewport area, so it is logged and passed over, while the stick
  // beside it in the list still takes effect.
  gesture->highPriorityViewportAreaInputs = {stick, plain};
  EXPECT_FALSE(gesture->IsTouchValid(at(0.2f, 0.3f))) << "the stick's lower left quarter wins";
  EXPECT_TRUE(gesture->IsTouchValid(at(0.2f, 0.7f)));
  EXPECT_EQ(logs().Texts(engine::LogType::Log).back(),
            "plain is not IViewportAreaInput. It cannot be used in highPriorityViewportAreaInputs");
  stick->SetEnabled(false);
  EXPECT_TRUE(gesture->IsTouchValid(at(0.2f, 0.3f))) << "a disabled stick does not count";
}

TEST_F(TouchGestureTest, ARecognitionRaisesItsEventOnceAndClearsAfterItsCoolDownOfRealTime) {
  auto* slide = Gesture<SlideGesture>();
  int raised = 0;
  slide->Recognized.Add([&](TouchGesture*) { ++raised; });
  // Slowed to a tenth, game time would advance about 0.03 s over this test, far short of the
  // cool-down, so the clearing below must come from real time.
  world().time().SetTimeScale(0.1f);
  Down(1, {100, 100});
  Move(1, {110, 100});
  EXPECT_TRUE(slide->IsRecognized());
  EXPECT_FALSE(slide->HasCooledDown());
  Move(1, {120, 100});
  EXPECT_EQ(raised, 1) << "recognized again while recognized: no event";
  // The time runs from the first recognition: 0.02 s for the second move, then 0.25 s and 0.02 s
  // make 0.29 s, and one more frame makes 0.31 s. Had the second move restarted it, the gesture
  // would still be recognized at the end.
  Tick(0.25f);
  Tick(0.02f);
  EXPECT_TRUE(slide->IsRecognized()) << "0.29 s of real time";
  Tick(0.02f);
  EXPECT_FALSE(slide->IsRecognized()) << "past 0.3 s of real time, whatever the time scale";
  EXPECT_TRUE(slide->HasCooledDown());
  Move(1, {130, 100});
  EXPECT_EQ(raised, 2);
}

TEST_F(TouchGestureTest, TheTrackedFingersRecordsGiveItsSpeeds) {
  auto* drag = Gesture<DragGesture>();
  Down(3, {100, 100});
  EXPECT_EQ(drag->TrackingFingerId(), 3);
  for (int i = 1; i <= 4; ++i) Move(3, {100 + 10.f * static_cast<float>(i), 100});
  // Five frames have passed with the finger down, yet three records are kept. Each step is 10
  // pixels in 0.02 s, hence 500 pixels a second.
  EXPECT_EQ(drag->HistoryTouches().size(), 3u);
  EXPECT_NEAR(drag->HistoryMoveSpeed().x, 500, 1e-2f);
  EXPECT_NEAR(drag->TouchMoveSpeed.x, 500, 1e-2f);
  EXPECT_EQ(drag->TouchDeltaPositionToBegin, Vector2(40, 0));
  // The frame in which the finger went down is not counted as a moved one.
  EXPECT_EQ(drag->TouchMovedFrames, 4);
  Frame();
  EXPECT_EQ(drag->TouchStationaryFrames, 1);
  Up(3);
  EXPECT_EQ(drag->TrackingFingerId(), -1);
  EXPECT_EQ(drag->TouchDeltaPositionToBegin, Vector2(40, 0)) << "readable until the next finger";
}

TEST_F(TouchGestureTest, AnAxisOutputClampsItsValueIntoItsRange) {
  TouchGestureAxisOutput output;
  output.vinputAxisName = "Zoom";
  // The value is clamped to 10 before it reaches Vinput, and it is published at once, without a
  // frame in between.
  output.SetAxisValue(25);
  EXPECT_EQ(output.AxisValue(), 10);
  EXPECT_EQ(Vinput::GetAxis("Zoom"), 10);
}

TEST_F(TouchGestureTest, ADragTurnsTheFingersSpeedInInchesIntoAxes) {
  auto* drag = Gesture<DragGesture>();
  drag->axisOutputX.vinputAxisName = "Horizontal";
  Down(1, {100, 100});
  Move(1, {102, 100});
  EXPECT_NEAR(drag->axisOutputX.AxisValue(), 3, 1e-4f) << "0.02 inch in 0.02 s: 1 inch a second, times 3";
  EXPECT_NEAR(Vinput::GetAxis("Horizontal"), 3, 1e-4f);
  EXPECT_TRUE(drag->IsRecognized());
  Up(1);
  // After the finger is lifted one more frame runs before the axis and the recognition are
  // checked.
  Frame();
  EXPECT_EQ(drag->axisOutputX.AxisValue(), 0);
  EXPECT_FALSE(drag->IsRecognized());
}

TEST_F(TouchGestureTest, ASlidePassesInItsRangeOfDirections) {
  auto* slide = Gesture<SlideGesture>();
  slide->dirAngle = 90;
  // The range is centred on dirAngle: 90 degrees wide around 90 accepts 45 to 135, so 100 passes
  // while 140 and 270 do not.
  slide->dirAngleRange = 90;
  const struct {
    Vector2 stroke;
    bool passes;
  } cases[] = {{{-1.7365f, 9.848f}, true}, {{-7.66f, 6.428f}, false}, {{0, -10}, false}};  // 100°, 140°, 270°
  int finger = 0;
  for (const auto& c : cases) {
    // Turning the gesture off and on drops the recognition of the case before. Without this the
    // passing first stroke would still be within its cool-down when the second is checked.
    slide->SetEnabled(false);
    slide->SetEnabled(true);
    Down(++finger, {300, 300});
    Move(finger, Vector2(300, 300) + c.stroke);
    EXPECT_EQ(slide->IsRecognized(), c.passes) << c.stroke.ToString();
    Up(finger);
  }
  // A full circle accepts the downward stroke that failed above.
  slide->dirAngleRange = 360;
  slide->SetEnabled(false);
  slide->SetEnabled(true);
  Down(9, {300, 300});
  Move(9, {300, 290});
  EXPECT_TRUE(slide->IsRecognized());
  Frame();
  EXPECT_TRUE(slide->IsRecognized()) << "the finger stops; the recognition stays";
}

TEST_F(TouchGestureTest, AHoldIsRecognizedAfterItsTimeUntilTheFingerMovesOrABreakerSlides) {
  auto* hold = Gesture<StationaryTouchGesture>();
  Down(1, {300, 300});
  // The frame of the touch itself adds no time: four more make 0.08 s, and the fifth reaches 0.1
  // s.
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_FALSE(hold->IsRecognized());
  Frame();
  EXPECT_TRUE(hold->IsRecognized()) << "0.1 s held";
  Move(1, {305, 300});
  EXPECT_FALSE(hold->IsRecognized()) << "5 pixels in a frame";
  EXPECT_EQ(hold->stationaryTimeElapsed, 0);
  Up(1);

  auto* breaker = hold->gameObject()->AddComponent<SlideGesture>();
  breaker->minTouchMoveSpeed = 100;
  // The breaker is assigned while the hold is off, so it is in place when the hold is enabled
  // again.
  hold->SetEnabled(false);
  hold->breakerGesture = breaker;
  hold->SetEnabled(true);
  Down(2, {300, 300});
  Move(2, {303, 300});  // 150 pixels a second: the slide
  // Ten still frames are 0.2 s, twice the time a hold needs, so the earlier slide is what keeps it
  // unrecognized.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FALSE(hold->IsRecognized()) << "broken until the next touch";
  Up(2);
  Down(3, {300, 300});
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(hold->IsRecognized());
}

TEST_F(TouchGestureTest, AShortTouchThatEndsNearItsStartIsATap) {
  auto* tap = Gesture<TapGesture>();
  std::vector<Vector2> tapped;
  tap->onTapRecognizedAtScreenPoint.AddListener([&](Vector2 at) { tapped.push_back(at); });
  tap->SetEnabled(false);
  tap->SetEnabled(true);
  // 0.08 s, 3 pixels from where it began.
  Down(1, {200, 200});
  for (int i = 0; i < 3; ++i) Frame();
  Move(1, {203, 200});
  Up(1);
  EXPECT_TRUE(tap->IsRecognized());
  // The reported point is where the touch began, not (203, 200) where it was lifted.
  EXPECT_EQ(tapped, std::vector<Vector2>{Vector2(200, 200)});
  // Another within the cool-down raises nothing.
  Down(2, {250, 200});
  Up(2);
  EXPECT_EQ(tapped.size(), 1u);
  // These 20 frames last 0.4 s, enough for the cool-down to pass before the long touch is tried.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(tap->IsRecognized());
  // 0.16 s is too long.
  Down(3, {200, 200});
  for (int i = 0; i < 7; ++i) Frame();
  Up(3);
  EXPECT_FALSE(tap->IsRecognized());
  EXPECT_NEAR(tap->touchTimeElapsed, 0.16f, 1e-4f);

  // The debug box at the right edge of the screen.
  tap->debugGui = true;
  Frame();
  const auto& drawn = engine::Gui::Of(world()).commands();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, "Touch time = 0.16\nmv dist = 0.0");
  // The box is 300 pixels wide and starts at 1620, so it ends exactly at the right edge.
  EXPECT_EQ(drawn[0].position, engine::Rect(1920 - 300, 100, 300, 60));
}

TEST_F(TouchGestureTest, TwoFingersSpreadingOrClosingZoom) {
  auto* zoom = Gesture<ZoomTouchGesture>();
  // 2 inches apart; each finger moves 0.05 inch in a frame of 0.05 s.
  auto frame = [&](Vector2 a, Vector2 b) {
    // Both fingers move before the one Tick. The fixture's Move would run a frame after each
    // finger and split the zoom into two steps.
    input().MoveTouch(1, a);
    input().MoveTouch(2, b);
    Tick(0.05f);
  };
  input().BeginTouch(1, {300, 500});
  input().BeginTouch(2, {500, 500});
  Tick(0.05f);
  const struct {
    Vector2 a, b;
    float axis;
  } cases[] = {{{295, 500}, {505, 500}, 6},
               {{300, 500}, {500, 500}, -6},
               {{300, 505}, {500, 495}, 0},
               {{298.75f, 505}, {501.25f, 495}, 0}};  // apart, together, sideways, 0.5 inch a second
  // The cases run in order, each starting where the last left the fingers. In the first the gap
  // grows by 10 pixels, 0.1 inch in 0.05 s, which is 2 inches a second and gives 6; the second
  // closes it again for -6. In the last the gap grows by 2.5 pixels, 0.5 inch a second, which is
  // too slow to count.
  for (const auto& c : cases) {
    frame(c.a, c.b);
    EXPECT_NEAR(zoom->axisOutput.AxisValue(), c.axis, 1e-3f) << c.a.ToString();
    EXPECT_EQ(zoom->IsRecognized(), c.axis != 0);
  }
  input().EndTouch(2);
  Tick(0.05f);
  Tick(0.05f);
  EXPECT_EQ(zoom->axisOutput.AxisValue(), 0);
}

TEST_F(TouchGestureTest, SlideButtonsHoldTheFirstPassingDirectionUntilTheRecognitionEnds) {
  auto* slide = Gesture<SlideGesture>();
  auto* buttons = slide->gameObject()->AddComponent<VinputButtonsBySlideGesture>();
  // Each entry is a button name, the centre of its directions and their width. Neighbours share an
  // edge: Right reaches up to 45 degrees and Up begins there, so a 45 degree stroke fits both and
  // the earlier entry wins.
  buttons->buttonSlideSettings = {{"Right", 0, 90}, {"Up", 90, 90}, {"Left", 180, 90}, {"Down", 270, 90}};
  auto* breaker = slide->gameObject()->AddComponent<TapGesture>();
  buttons->breakerGesture = breaker;
  Down(1, {300, 300});
  Move(1, {310, 310});  // 45 degrees: on the edge of right and up
  EXPECT_EQ(buttons->SelectedSetting(), 0);
  Frame();
  EXPECT_TRUE(Vinput::GetButton("Right"));
  EXPECT_FALSE(Vinput::GetButton("Up"));
  Move(1, {300, 330});  // curving up keeps the first direction
  EXPECT_TRUE(Vinput::GetButton("Right"));
  // Set by hand, so no real tap has to be performed while the slide's finger is still down.
  breaker->SetIsRecognized(true);
  Frame();
  EXPECT_FALSE(Vinput::GetButton("Right")) << "a recognized breaker releases every button";
  EXPECT_EQ(buttons->SelectedSetting(), -1);

  // Added after the gestures on this object were recognized, the component still presses its
  // button within a frame, so it does not depend on having seen the recognition begin.
  auto* any = slide->gameObject()->AddComponent<VinputButtonByTouchGesture>();
  any->buttonName = "Jump";
  Frame();
  EXPECT_TRUE(Vinput::GetButton("Jump"));
}

}  // namespace
}  // namespace wx
