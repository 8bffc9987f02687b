/*
 * Drives the touch sticks through simulated fingers, frame by frame, and checks the centre, the
 * strength and the virtual axes that come out. The fixture fixes the density at 100 dots per inch,
 * so 100 pixels are one inch and the expected values can be worked out by hand. A touch helper
 * changes the input and then runs one frame, because the sticks take in a touch in their Update.
 * The later tests cover the swipe stick, whose strength comes from a history of points, and the
 * conversion from pixels to inches.
 */
#include "input/touch/virtual_joystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/testing/fixture.h"
#include "input/touch/swipe_virtual_joystick.h"
#include "input/vinput/vinput.h"

namespace wx {
namespace {

using engine::Vector2;

// A screen of 1920 x 1080 pixels at 100 dots per inch: 19.2 x 10.8 inches.
class VirtualJoystickTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Set after the base SetUp; the pixel distances in the tests are chosen for this density, so
    // 15 pixels are 0.15 inch.
    world().screen().dpi = 100;
  }
  // Degrees run counterclockwise from the x axis: 90 gives (0, 1) and -90 gives (0, -1), within
  // rounding.
  static Vector2 AtAngle(float degrees, float length = 1) {
    const double radians = degrees * std::numbers::pi / 180;
    return Vector2(static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))) * length;
  }
  static float AngleOf(Vector2 v) { return std::atan2(v.y, v.x) * 180 / std::numbers::pi_v<float>; }
  VirtualJoystick* Stick() { return Make("stick")->AddComponent<VirtualJoystick>(); }
  // The frame is part of the helper: without the Tick the stick would not yet have seen the touch.
  void Touch(int finger, Vector2 at) {
    world().input().BeginTouch(finger, at);
    Tick();
  }
  void MoveTo(int finger, Vector2 at) {
    world().input().MoveTouch(finger, at);
    Tick();
  }
};

TEST_F(VirtualJoystickTest, ATouchInItsAreaPlacesTheStickAndDraggingGivesTheStrengthInInches) {
  VirtualJoystick* stick = Stick();
  Touch(1, {0.6f * 1920, 540});
  EXPECT_FALSE(stick->IsPressed()) << "60 % of the width lies outside the left half";
  // 0.3 of 1920 is 576 pixels, inside the left half, so this second finger takes the stick
  // although the first is still down.
  Touch(2, {0.3f * 1920, 540});
  ASSERT_TRUE(stick->IsPressed());
  EXPECT_EQ(stick->CenterPosition(), Vector2(576, 540));
  EXPECT_TRUE(stick->HaveBeenUsed());

  // 0.15 inch right: raw half strength; past the dead zone of 0.05 of 0.3, (0.5 - 1/6) / (5/6).
  MoveTo(2, {576 + 15, 540});
  // 0.15 inch of a full reach of 0.3 is 0.5. The dead zone is 0.05 / 0.3 = 1/6 of the reach, and
  // the rest is stretched back to 0..1: (1/3) / (5/6) = 0.4.
  EXPECT_NEAR(stick->RawStrength().x, 0.5f, 1e-5f);
  EXPECT_NEAR(stick->Strength().x, 0.4f, 1e-5f);
  EXPECT_EQ(stick->Strength().y, 0);

  // Twice full reach with the centre following: it is dragged to 0.3 inch behind the finger.
  stick->centerFollowMaxStrength = true;
  // 60 pixels are 0.6 inch, so the raw strength is capped at 1 and the centre moves to 636 - 30 =
  // 606.
  MoveTo(2, {576 + 60, 540});
  EXPECT_NEAR(stick->RawStrength().x, 1, 1e-5f);
  EXPECT_NEAR(stick->CenterPosition().x, 576 + 30, 1e-3f);

  world().input().EndTouch(2);
  Tick();
  EXPECT_FALSE(stick->IsPressed());
  EXPECT_EQ(stick->Strength(), Vector2::zero) << "a release zeroes the strength";
  EXPECT_NEAR(stick->CenterPosition().x, 606, 1e-3f) << "the released stick keeps its centre";
}

TEST_F(VirtualJoystickTest, TheCentreKeepsItsMarginFromTheEdgesAndTheMiddle) {
  VirtualJoystick* stick = Stick();
  // A corner touch: the margin of 0.4 inch is 40 pixels, so x is raised from 0 to 40 and y lowered
  // from 1079 to 1040.
  Touch(1, {0, 1079});
  EXPECT_NEAR(stick->CenterPosition().x, 40, 1e-3f) << "0.1 + 0.3 inch from the left edge";
  EXPECT_NEAR(stick->CenterPosition().y, 1080 - 40, 1e-3f);
  world().input().EndTouch(1);
  Tick();
  // The whole screen is opened so that a touch at 1800 is accepted at all; the centre is still
  // held at 960 - 40 = 920.
  stick->inputViewportArea = {0, 0, 1, 1};
  Touch(2, {1800, 540});
  EXPECT_NEAR(stick->CenterPosition().x, 960 - 40, 1e-3f) << "never right of the middle less the margin";
}

TEST_F(VirtualJoystickTest, TheStrengthSnapsToFixedDirectionsWithHalvesToEven) {
  VirtualJoystick* stick = Stick();
  // Four directions are 90 degrees apart. 44 / 90 = 0.49 rounds to 0 and 46 / 90 = 0.51 to 1; 45
  // degrees is exactly 0.5 and goes to the even 0. 170 / 90 = 1.89 gives 2, and -100 / 90 = -1.11
  // gives -1.
  stick->fixedDirectionsCount = 4;
  const struct {
    Vector2 strength;
    float snapped;
  } cases[] = {
      {AtAngle(44), 0}, {AtAngle(46), 90}, {Vector2(0.5f, 0.5f), 0}, {AtAngle(170), 180}, {AtAngle(-100), -90}};
  for (const auto& c : cases) {
    stick->SetStrength(c.strength);
    const Vector2 fixed = stick->StrengthDirFixed();
    // Snapping turns the vector but keeps its length, so the expected vector takes its magnitude
    // from the input: (0.5, 0.5) becomes about (0.707, 0).
    const Vector2 expected = AtAngle(c.snapped, c.strength.magnitude());
    EXPECT_NEAR(fixed.x, expected.x, 1e-5f) << AngleOf(c.strength);
    EXPECT_NEAR(fixed.y, expected.y, 1e-5f) << AngleOf(c.strength);
  }
  // Pulled onto a grid of 45 degrees: 30 degrees lies past a quarter of the way from 0 to 45.
  stick->snapToDirStrength = 0.5f;
  stick->SetStrength(AtAngle(30));
  EXPECT_NEAR(AngleOf(stick->StrengthDirFixed()), 45, 1e-3f);
  stick->SetStrength(AtAngle(10));
  EXPECT_NEAR(AngleOf(stick->StrengthDirFixed()), 0, 1e-3f);
}

TEST_F(VirtualJoystickTest, ASetStrengthHoldsForAFrameAndTheMaximumNeverFallsToZero) {
  VirtualJoystick* stick = Stick();
  // Setting a strength counts as a press without any finger. It outlives one frame; in the second
  // the stick looks at the real input again and lets go.
  stick->SetStrength({0.2f, 0});
  EXPECT_TRUE(stick->IsPressed());
  Tick();
  EXPECT_EQ(stick->Strength(), Vector2(0.2f, 0)) << "the frame after a set leaves the stick alone";
  Tick();
  EXPECT_FALSE(stick->IsPressed()) << "no mouse button held";
  // Zero is raised to 0.01 inch, which keeps a division by the reach finite.
  stick->SetInchesForMaxStrength(0);
  EXPECT_EQ(stick->InchesForMaxStrength(), 0.01f);
}

TEST_F(VirtualJoystickTest, TheAxisSourceWritesTheEasedStrengthAndDemoModeShowsTheAxes) {
  VirtualJoystick* stick = Stick();
  auto* axes = stick->gameObject()->AddComponent<VinputAxisByVirtualJoystick>();
  Touch(1, {500, 500});
  // The same 0.15 inch as in the first test, now to the left, hence -0.4.
  MoveTo(1, {500 - 15, 500});
  EXPECT_NEAR(Vinput::GetAxis("Horizontal"), -0.4f, 1e-5f);
  EXPECT_NEAR(Vinput::GetAxis("Vertical"), 0, 1e-6f);
  axes->SetEaseTypeToOutQuad();
  Tick();
  // The ease works on the size and keeps the sign: 1 - (1 - 0.4)² = 0.64, written as -0.64.
  EXPECT_NEAR(Vinput::GetAxis("Horizontal"), -(1 - 0.6f * 0.6f), 1e-5f);

  // In demo mode the flow is reversed and the stick follows the axes. (1, 1) is longer than 1, so
  // it is cut to unit length, 0.7071 on each axis.
  axes->inputDemoMode = true;
  Vinput::SetAxis("Horizontal", 1, true);
  Vinput::SetAxis("Vertical", 1, true);
  Tick();
  EXPECT_NEAR(stick->Strength().x, 0.7071f, 1e-4f);
  EXPECT_NEAR(stick->Strength().y, 0.7071f, 1e-4f);
}

TEST_F(VirtualJoystickTest, TheNumberShowsTheStrengthWithinItsRange) {
  VirtualJoystick* stick = Stick();
  auto* number = stick->gameObject()->AddComponent<VirtualJoystickBaseNumberSync>();
  number->SetActor(stick);
  number->numberType = VirtualJoystickBaseNumberSync::NumberType::StrengthMagnitude;
  // 0.6 and 0.8 form a vector of length 1, so the magnitude and the y part can be told apart.
  stick->SetStrength({0.6f, 0.8f});
  EXPECT_NEAR(number->ValueAsFloat(), 1, 1e-6f);
  // The square root of 2, the length of (1, 1), is the upper limit of a magnitude; a single
  // component has -1 as its lower limit instead of 0.
  EXPECT_EQ(number->MaxValueAsFloat(), 1.4142135f);
  EXPECT_EQ(number->MinValueAsFloat(), 0);
  number->numberType = VirtualJoystickBaseNumberSync::NumberType::StrengthY;
  EXPECT_NEAR(number->ValueAsFloat(), 0.8f, 1e-6f);
  EXPECT_EQ(number->MinValueAsFloat(), -1);
}

TEST_F(VirtualJoystickTest, TheSwipeStickIsTheFingersLatestStretch) {
  auto* swipe = Make("swipe")->AddComponent<SwipeVirtualJoystick>();
  Touch(1, {100, 500});
  EXPECT_EQ(swipe->Strength(), Vector2::zero) << "a single point";
  MoveTo(1, {115, 500});
  EXPECT_NEAR(swipe->Strength().x, 0.5f, 1e-5f) << "(0.15 - 0.05) / 0.2";
  // The path is now 0.15 + 0.3 inch. Without its first stretch 0.3 is left, still over the target
  // of 0.2, so the oldest point goes. (0.3 - 0.05) / 0.2 = 1.25 is capped at 1.
  MoveTo(1, {145, 500});
  EXPECT_NEAR(swipe->Strength().x, 1, 1e-5f);
  world().input().EndTouch(1);
  Tick();
  EXPECT_EQ(swipe->Strength(), Vector2::zero) << "lifting the finger clears the history";

  // A jump of 0.3 inch in one frame: the only stretch is never trimmed.
  Touch(2, {100, 500});
  MoveTo(2, {130, 500});
  EXPECT_NEAR(swipe->Strength().x, 1, 1e-5f);
  // Dropping the first point would leave a length of 0, below the target, so both points stay.
  ASSERT_EQ(swipe->swipeHistoryInInches.HistoryPoints().size(), 2u);

  // Slow steps of 0.01 inch keep a little over 0.2 inch of path.
  for (int i = 1; i <= 40; ++i) MoveTo(2, {130 + static_cast<float>(i), 500});
  // A point is dropped only while more than 0.2 inch remains without it, so with steps of 0.01 the
  // length stays between 0.2 and 0.21. The strength then lies between (0.2 - 0.05) / 0.2 = 0.75
  // and (0.21 - 0.05) / 0.2 = 0.8.
  EXPECT_GT(swipe->swipeHistoryInInches.Length(), 0.2f - 1e-4f);
  EXPECT_LE(swipe->swipeHistoryInInches.Length(), 0.21f + 1e-4f);
  EXPECT_GE(swipe->Strength().x, 0.75f - 1e-4f);
  EXPECT_LE(swipe->Strength().x, 0.8f + 1e-4f);

  swipe->SetStrength({1, 1});
  EXPECT_EQ(logs().Texts(engine::LogType::Warning),
            std::vector<std::string>{"SwipeVirtualJoystick doesn't support setting Strength"});
  // Equal limits leave a range of 0; the strength is then zero instead of a division by zero,
  // although the history still holds a long stretch.
  swipe->noiseInInches = swipe->maxStrengthSwipeLengthInInches;
  EXPECT_EQ(swipe->Strength(), Vector2::zero);
}

// A finger that rests after a swipe lays its history on the snapped direction: a straight line of
// the same span, evenly spaced, that ends at the finger and starts behind it.
TEST_F(VirtualJoystickTest, AlignedHistoryEndsAtTheLatestPointAndRunsAlongTheDirection) {
  // In the first case the ends are 3 apart with two gaps, so the points step by 1.5 along (0, 1)
  // back from (3, 0). The direction (0, 2) shows that its length does not matter.
  const struct {
    std::vector<Vector2> points;
    Vector2 direction;
    std::vector<Vector2> aligned;
  } cases[] = {
      {{{0, 0}, {1, 1}, {3, 0}}, {0, 2}, {{3, -3}, {3, -1.5f}, {3, 0}}},
      {{{1, 1}, {1, 3}}, {-1, 0}, {{3, 3}, {1, 3}}},
      {{{0, 0}, {0.3f, 0.4f}}, {1, 0}, {{-0.2f, 0.4f}, {0.3f, 0.4f}}},
  };
  for (const auto& c : cases) {
    SwipeVirtualJoystick::SwipHistory history;
    // Large enough that no point is trimmed; the default of 0.2 would cut the first case down to
    // two points.
    history.targetLength = 100;
    for (Vector2 point : c.points) history.AddPoint(point);
    history.AlignPointsToDir(c.direction);
    ASSERT_EQ(history.HistoryPoints().size(), c.aligned.size());
    for (size_t i = 0; i < c.aligned.size(); ++i) {
      EXPECT_NEAR(history.HistoryPoints()[i].x, c.aligned[i].x, 1e-5f) << "point " << i;
      EXPECT_NEAR(history.HistoryPoints()[i].y, c.aligned[i].y, 1e-5f) << "point " << i;
    }
    // The length becomes the straight span: 3 in the first case, not the 3.65 of the bent path.
    EXPECT_NEAR(history.Length(), Vector2::Distance(c.points.front(), c.points.back()), 1e-5f);
  }
}

TEST_F(VirtualJoystickTest, ASwipeThatRestsKeepsItsStrengthOnTheFixedDirection) {
  auto* swipe = Make("swipe")->AddComponent<SwipeVirtualJoystick>();
  swipe->fixedDirectionsCount = 4;
  Touch(1, {100, 500});
  MoveTo(1, {110, 505});
  MoveTo(1, {120, 510});
  // The ends of the path in inches: 0.2 across and 0.1 up, about 0.2236 apart at 26.6 degrees.
  const float span = Vector2::Distance({1, 5}, {1.2f, 5.1f});
  ASSERT_GT(AngleOf(swipe->Strength()), 20.f) << "still the finger's own direction while it moves";
  Tick();  // the finger rests
  ASSERT_EQ(world().input().touches().at(0).phase, engine::TouchPhase::Stationary);
  const Vector2 strength = swipe->Strength();
  // (0.2236 - 0.05) / 0.2 is about 0.87: the alignment turns the stretch to 0 degrees without
  // shortening it.
  EXPECT_NEAR(strength.x, (span - 0.05f) / 0.2f, 1e-4f) << "along the snapped direction, to the right";
  EXPECT_NEAR(strength.y, 0, 1e-5f);
  EXPECT_NEAR(swipe->swipeHistoryInInches.LatestPoint().x, 1.2f, 1e-5f) << "the line ends at the finger";
  EXPECT_NEAR(swipe->swipeHistoryInInches.OldestPoint().x, 1.2f - span, 1e-5f) << "and starts behind it";
}

TEST_F(VirtualJoystickTest, AScreenWithoutDensityIsTakenAt160DotsPerInchWithAWarning) {
  world().screen().dpi = 0;
  EXPECT_EQ(TouchUnits::PixelsPerInch(), 160);
  EXPECT_EQ(TouchUnits::PixelsPerInch(), 160);
  world().screen().dpi = std::nanf("");
  EXPECT_EQ(TouchUnits::PixelsPerInch(), 160);
  // Three reads without a usable density, two of 0 and one of NaN, leave a single warning between
  // them.
  EXPECT_EQ(logs().Texts(engine::LogType::Warning).size(), 1u);
  world().screen().dpi = 200;
  EXPECT_EQ(TouchUnits::PixelsToInches({100, 50}), Vector2(0.5f, 0.25f));
}

}  // namespace
}  // namespace wx
