/*
 * Checks the math helpers for numbers, springs, rotations, bounding boxes and HSB colours against
 * values worked out by hand. Most cases sit in small tables run through one loop, with the case
 * name or input added to the failure text. Pure functions use plain tests, while code that reads
 * the frame time or a transform runs in an engine fixture. Rotations need special care throughout,
 * because a quaternion and its negation stand for the same turn.
 */
#include "framework/math/math_addons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/testing/fixture.h"
#include "framework/math/bounds_utility.h"
#include "framework/math/hsb_color.h"

namespace wx {
namespace {

using engine::Bounds;
using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// The largest finite float. It serves both as the marker InverseLerpUnclamped returns for an empty
// range and as a speed limit that never bites in SmoothDampQuaternion.
constexpr float kMaxFloat = 3.4028235e38f;
// Pi / 180.
constexpr float kDegToRad = 0.017453292f;

Quaternion Yaw(float degrees) { return Quaternion::AngleAxis(degrees, Vector3::up); }

// Same rotation, whatever the sign of the quaternion.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so 1 or -1
  // means the same rotation. Cosine is flat near 1: a tolerance of 1e-5 still admits about half a
  // degree.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f) << actual << " vs " << expected;
}

// ---- MathAddons: numbers and angles -------------------------------------------------------

TEST(MathAddonsTest, InverseLerpUnclampedExtendsBeyondTheEndsAndFlagsAnEmptyRange) {
  // The result is (value - a) / (b - a), also for a falling range: (12 - 10) / (0 - 10) = -0.2.
  // When a equals b there is nothing to divide by, and the sign tells the side: above gives the
  // positive marker, equal or below the negative one.
  struct Case {
    float a, b, value, expected;
  } cases[] = {
      {0, 10, 5, 0.5f},     {0, 10, 15, 1.5f},     {10, 0, 12, -0.2f},
      {2, 2, 3, kMaxFloat}, {2, 2, 2, -kMaxFloat}, {2, 2, 1, -kMaxFloat},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(MathAddons::InverseLerpUnclamped(c.a, c.b, c.value), c.expected)
        << c.a << ".." << c.b << " at " << c.value;
}

// Whole turns are taken off or added until the angle lies within -180..180: 540 - 360 = 180 and
// -190 + 360 = 170. Both ends belong to the range, so 180 and -180 each stay as they are.
TEST(MathAddonsTest, FormatAngleWrapsIntoHalfTurnEitherSide) {
  struct Case {
    float angle, expected;
  } degrees[] = {{540, 180}, {-190, 170}, {180, 180}, {-180, -180}, {190, -170}, {720, 0}, {45, 45}};
  for (const Case& c : degrees) {
    // A copy, because the function changes its argument in place and the table entry is const.
    float angle = c.angle;
    MathAddons::FormatAngleInDegree(angle);
    EXPECT_FLOAT_EQ(angle, c.expected) << c.angle;
  }
  float radians = 3.0f * 3.1415927f;
  MathAddons::FormatAngleInRadian(radians);
  EXPECT_NEAR(radians, 3.1415927f, 1e-5f);
  // -1.5 pi plus a full turn of 2 pi is 0.5 pi.
  radians = -1.5f * 3.1415927f;
  MathAddons::FormatAngleInRadian(radians);
  EXPECT_NEAR(radians, 0.5f * 3.1415927f, 1e-5f);
}

// Going from 350 to 10 is +20 rather than -340. A half turn is equally long both ways and comes
// out as +180, even for 180 to 0, where plain subtraction gives -180. Whole turns in the input
// drop out, as -720 to 30 shows.
TEST(MathAddonsTest, DeltaRadianTakesTheShorterWayAndKeepsHalfTurnPositive) {
  struct Case {
    float fromDegrees, toDegrees, expectedDegrees;
  } cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {180, 0, 180}, {-720, 30, 30}};
  for (const Case& c : cases)
    EXPECT_NEAR(MathAddons::DeltaRadian(c.fromDegrees * kDegToRad, c.toDegrees * kDegToRad),
                c.expectedDegrees * kDegToRad, 1e-5f)
        << c.fromDegrees << " -> " << c.toDegrees;
}

TEST(MathAddonsTest, SpringAccelerations) {
  // k 4 (so 2 * sqrt(k) = 4), displaced by 1, moving at 2.
  EXPECT_FLOAT_EQ(MathAddons::GetCriticalDampingAcceleration(4, 1, 2), -12);
  // The fourth argument divides the whole result: -12 / 2 = -6.
  EXPECT_FLOAT_EQ(MathAddons::GetCriticalDampingAcceleration(4, 1, 2, 2), -6);
  // Intensity takes away damping: -4 * 1 - (1 - intensity) * 4 * 2. So 0 is the critically damped
  // -12, 0.5 gives -4 - 4 = -8, and 1 leaves the bare spring at -4. Values outside 0..1 are
  // clamped, so 2 acts as 1 and -1 as 0.
  struct Case {
    float intensity, expected;
  } cases[] = {{0, -12}, {0.5f, -8}, {1, -4}, {2, -4}, {-1, -12}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(MathAddons::GetUnderdampedAcceleration(4, 1, 2, c.intensity), c.expected) << c.intensity;
}

TEST(MathAddonsTest, BezierQuadraticRunsFromStartThroughControlPullToEnd) {
  const Vector3 from{0, 0, 0}, to{4, 0, 0}, control{2, 4, 0};
  EXPECT_EQ(MathAddons::BezierQuadratic(from, to, control, 0), from);
  EXPECT_EQ(MathAddons::BezierQuadratic(from, to, control, 1), to);
  // Halfway, the weights are a quarter for each end and a half for the control: x = 0.25 * 4 + 0.5
  // * 2 = 2 and y = 0.5 * 4 = 2. The curve is pulled towards the control point but doesn't reach
  // it.
  EXPECT_EQ(MathAddons::BezierQuadratic(from, to, control, 0.5f), (Vector3{2, 2, 0}));
}

// Velocity is divided by 1 + drag * time step: 10 / (1 + 1) = 5, and {2, 4} / (1 + 3) = {0.5, 1}.
TEST(MathAddonsTest, DragOnlyEverSlows) {
  EXPECT_FLOAT_EQ(MathAddons::DragVelocity(10.0f, 1, 1), 5);
  EXPECT_EQ(MathAddons::DragVelocity(Vector3{2, 4, 6}, 1, 1), (Vector3{1, 2, 3}));
  EXPECT_EQ(MathAddons::DragVelocity(Vector2{2, 4}, 3, 1), (Vector2{0.5f, 1}));
  // Unguarded, a drag of -5 would give 10 / -4 and reverse the motion; the velocity is left alone
  // instead.
  EXPECT_FLOAT_EQ(MathAddons::DragVelocity(10.0f, -5, 1), 10);
  // A negative time step would otherwise speed up, or divide by zero at -1 / drag.
  EXPECT_FLOAT_EQ(MathAddons::DragVelocity(10.0f, 1, -0.5f), 10);
  EXPECT_FLOAT_EQ(MathAddons::DragVelocity(10.0f, 1, -1), 10);
}

// ---- MathAddons: rotations ----------------------------------------------------------------

TEST(MathAddonsTest, YawPitchRollReadBackWhatTheyBuild) {
  // The builder takes yaw, pitch, roll, whereas Euler takes x, y, z, which is pitch, yaw, roll.
  // Mixing up the two orders is the easy mistake here.
  EXPECT_NEAR(MathAddons::GetYawAngleFromRotation(MathAddons::RotationFromYawPitchRoll(30, 0, 0)), 30, 1e-4f);
  EXPECT_NEAR(MathAddons::GetPitchAngleFromRotation(MathAddons::RotationFromYawPitchRoll(0, 20, 0)), 20, 1e-4f);
  EXPECT_NEAR(MathAddons::GetRollAngleFromRotation(MathAddons::RotationFromYawPitchRoll(0, 0, 10)), 10, 1e-4f);
  // Yaw, then pitch, then roll is the engine's Euler order.
  EXPECT_EQ(MathAddons::RotationFromYawPitchRoll(30, 20, 10), Quaternion::Euler(20, 30, 10));
}

TEST(MathAddonsTest, RotationDifferencesAndAngularVelocities) {
  const Quaternion from = Quaternion::Euler(10, 20, 30);
  const Quaternion to = Quaternion::Euler(40, -20, 5);
  // The difference goes on the right, so it is a turn in the local frame of the starting rotation.
  // Quaternion products don't commute, and multiplying on the left would end elsewhere.
  EXPECT_EQ(from * MathAddons::QuaternionFromToRotation(from, to), to);

  // A quarter turn about up in half a second is pi radians per second about up.
  EXPECT_EQ(MathAddons::GetAngularVelocityFromTo(Yaw(10), Yaw(100), 0.5f), (Vector3{0, 3.1415927f, 0}));
  // Equal rotations have no turning axis, and a zero time step has no rate; both must give a zero
  // vector instead of a NaN or infinity.
  EXPECT_EQ(MathAddons::GetAngularVelocityFromTo(from, from, 0.5f), Vector3::zero);
  EXPECT_EQ(MathAddons::GetAngularVelocityFromTo(Yaw(10), Yaw(100), 0), Vector3::zero);

  // The way back: pi radians per second for half a second is 90 degrees, which takes yaw 10 to
  // 100.
  const Quaternion turned = MathAddons::RotateByAngularVelocity(Yaw(10), Vector3{0, 3.1415927f, 0}, 0.5f);
  ExpectSameRotation(turned, Yaw(100));
}

TEST(MathAddonsTest, AverageQuaternions) {
  const Quaternion q = Quaternion::Euler(30, 60, 0);
  // The same rotation with all signs flipped. Added as they stand, the two would cancel to zero,
  // so the signs have to be aligned before summing.
  const Quaternion minusQ{-q.x, -q.y, -q.z, -q.w};
  struct Case {
    const char* name;
    std::vector<Quaternion> input;
    Quaternion expected;
  } cases[] = {
      {"q and -q", {q, minusQ}, q},
      {"one", {q}, q},
      {"quarter and none", {Yaw(0), Yaw(90)}, Yaw(45)},
      {"empty", {}, Quaternion::identity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Quaternion average = MathAddons::AverageQuaternions(c.input);
    ExpectSameRotation(average, c.expected);
    // The dot product check is coarse close to a match, so the angle is held to its own bound in
    // degrees.
    EXPECT_NEAR(Quaternion::Angle(average, c.expected), 0.0f, 1e-3f);
  }
  // A sum too short to normalise falls back on the first element.
  const Quaternion zero{0, 0, 0, 0};
  // A dot product of 0 shows that the zero quaternion itself came back. Identity, the answer for
  // an empty list, would give 1.
  const Quaternion average = MathAddons::AverageQuaternions(std::vector<Quaternion>{zero, zero});
  EXPECT_EQ(Quaternion::Dot(average, average), 0.0f);
}

class SmoothDampQuaternionTest : public engine::testing::EngineTest {};

TEST_F(SmoothDampQuaternionTest, ApproachesTheTargetWithoutPassingItAndLandsOnIt) {
  Quaternion current = Yaw(0);
  const Quaternion target = Yaw(90);
  Vector3 velocity;
  float previousAngle = 90;
  for (int i = 0; i < 200; ++i) {
    current = MathAddons::SmoothDampQuaternion(current, target, velocity, 0.3f, kMaxFloat, 0.02f);
    // This angle has no sign and can't tell short of the target from past it, hence the separate
    // yaw check.
    const float angle = Quaternion::Angle(current, target);
    ASSERT_LE(angle, previousAngle + 1e-3f) << "step " << i;
    // Never beyond the target: the yaw stays below 90.
    ASSERT_LE(MathAddons::GetYawAngleFromRotation(current), 90.0f + 1e-3f) << "step " << i;
    previousAngle = angle;
  }
  EXPECT_LT(previousAngle, 0.1f);
}

TEST_F(SmoothDampQuaternionTest, TurnsTheShorterWayRound) {
  Quaternion current = Yaw(350);
  Vector3 velocity;
  current = MathAddons::SmoothDampQuaternion(current, Yaw(10), velocity, 0.3f, kMaxFloat, 0.05f);
  // Through 360, not back down through 180.
  EXPECT_GT(velocity.y, 0.0f);
  // Yaw would wrap to a small number past 360, so this also requires that one step doesn't cover
  // the 10 degrees up to the wrap.
  EXPECT_GT(current.eulerAngles().y, 350.0f);
}

TEST_F(SmoothDampQuaternionTest, SpeedLimitTimeStepAndOvershoot) {
  Vector3 velocity;
  // No time passing: no turn, and the velocity stays.
  velocity = {0, 1, 0};
  // The unchanged velocity matters as much as the rotation: a frame of zero length mustn't disturb
  // a motion under way.
  EXPECT_EQ(MathAddons::SmoothDampQuaternion(Yaw(0), Yaw(90), velocity, 0.3f, kMaxFloat, 0), Yaw(0));
  EXPECT_EQ(velocity, (Vector3{0, 1, 0}));

  // A limit of 0 degrees per second never gets going.
  velocity = Vector3::zero;
  EXPECT_EQ(MathAddons::SmoothDampQuaternion(Yaw(0), Yaw(90), velocity, 0.3f, 0, 0.1f), Yaw(0));

  // A slow limit turns less than an unlimited step.
  Vector3 limited, free;
  // Both calls start from rest with their own velocity, so the speed limit is the sole difference
  // between them.
  const float slow =
      Quaternion::Angle(Yaw(0), MathAddons::SmoothDampQuaternion(Yaw(0), Yaw(90), limited, 0.3f, 10, 0.1f));
  const float fast =
      Quaternion::Angle(Yaw(0), MathAddons::SmoothDampQuaternion(Yaw(0), Yaw(90), free, 0.3f, kMaxFloat, 0.1f));
  EXPECT_GT(slow, 0.0f);
  EXPECT_LT(slow, fast);

  // A velocity far too fast for what is left lands on the target and stops.
  velocity = {0, 100, 0};
  // Overshoot is cut off exactly at the target, and the velocity is cleared so that the next call
  // doesn't carry on past it.
  EXPECT_EQ(MathAddons::SmoothDampQuaternion(Yaw(0), Yaw(10), velocity, 0.3f, kMaxFloat, 0.1f), Yaw(10));
  EXPECT_EQ(velocity, Vector3::zero);
}

// The tick sets the frame's time step to 0.05, the value passed by hand below. Three separate
// velocities are needed because each call updates the one it is given.
TEST_F(SmoothDampQuaternionTest, OverloadsWithoutTimeStepUseTheFrame) {
  Tick(0.05f);
  Vector3 explicitVelocity, frameVelocity, unlimitedVelocity;
  const Quaternion byHand = MathAddons::SmoothDampQuaternion(Yaw(0), Yaw(90), explicitVelocity, 0.3f, kMaxFloat, 0.05f);
  EXPECT_EQ(MathAddons::SmoothDampQuaternion(Yaw(0), Yaw(90), frameVelocity, 0.3f, kMaxFloat), byHand);
  EXPECT_EQ(MathAddons::SmoothDampQuaternion(Yaw(0), Yaw(90), unlimitedVelocity, 0.3f), byHand);
  EXPECT_EQ(frameVelocity, explicitVelocity);
  EXPECT_EQ(unlimitedVelocity, explicitVelocity);
}

// ---- BoundsUtility ------------------------------------------------------------------------

TEST(BoundsUtilityTest, SizesAndCentres) {
  // Bounds takes centre and full size. The volume is 2 * 4 * 1 = 8, the unit size is its cube root
  // 2, and top and bottom lie half the height from the centre: 2 + 2 = 4 and 2 - 2 = 0.
  const Bounds box({1, 2, 3}, {2, 4, 1});
  EXPECT_FLOAT_EQ(BoundsUtility::GetVolume(box), 8);
  EXPECT_NEAR(BoundsUtility::GetUnitSize(box), 2, 1e-5f);
  EXPECT_EQ(BoundsUtility::GetTopCenter(box), (Vector3{1, 4, 3}));
  EXPECT_EQ(BoundsUtility::GetBottomCenter(box), (Vector3{1, 0, 3}));
}

// The order is fixed: plus before minus, with z changing fastest and x slowest. The first corner
// is therefore the maximum and the last the minimum.
TEST(BoundsUtilityTest, CornersComeInSignOrder) {
  const Bounds box({0, 0, 0}, {2, 4, 6});
  const std::vector<Vector3> expected = {{1, 2, 3},  {1, 2, -3},  {1, -2, 3},  {1, -2, -3},
                                         {-1, 2, 3}, {-1, 2, -3}, {-1, -2, 3}, {-1, -2, -3}};
  EXPECT_EQ(BoundsUtility::GetCornerPoints(box), expected);
}

// No points give a zero box at the origin. The single point guards against growing from the
// origin, which would stretch the box to include it. The last case spans x -1..1, y 0..2 and z
// 0..4, hence centre {0, 1, 2} and size {2, 2, 4}.
TEST(BoundsUtilityTest, CreateBoundsByPoints) {
  struct Case {
    const char* name;
    std::vector<Vector3> points;
    Bounds expected;
  } cases[] = {
      {"none", {}, Bounds({0, 0, 0}, {0, 0, 0})},
      {"one", {{3, 4, 5}}, Bounds({3, 4, 5}, {0, 0, 0})},
      {"several", {{1, 0, 0}, {-1, 2, 0}, {0, 0, 4}}, Bounds({0, 1, 2}, {2, 2, 4})},
  };
  for (const Case& c : cases) EXPECT_EQ(BoundsUtility::CreateBoundsByPoints(c.points), c.expected) << c.name;
}

TEST(BoundsUtilityTest, RotateBoundsTurnsTheCornersAboutTheCentre) {
  // Placed off the origin on purpose: a turn about the world origin would move the centre away
  // from x = 5. About its own centre, a quarter turn merely swaps the x and z sizes.
  const Bounds box({5, 0, 0}, {2, 4, 6});
  EXPECT_EQ(BoundsUtility::RotateBounds(box, Yaw(90)), Bounds({5, 0, 0}, {6, 4, 2}));
  EXPECT_EQ(BoundsUtility::RotateBounds(box, Quaternion::identity), box);
}

// The gap is taken per axis and is zero where the boxes overlap or touch. At x = 3 it is 3 - 0.5 -
// 0.5 = 2, squared 4; with the same gap on y as well it is 4 + 4 = 8.
TEST(BoundsUtilityTest, DistanceBetweenBoxes) {
  const Bounds unit({0, 0, 0}, {1, 1, 1});
  struct Case {
    const char* name;
    Bounds other;
    float sqrDistance;
  } cases[] = {
      {"overlapping", Bounds({0.5f, 0, 0}, {1, 1, 1}), 0},
      {"sharing a face", Bounds({1, 0, 0}, {1, 1, 1}), 0},
      {"apart on x", Bounds({3, 0, 0}, {1, 1, 1}), 4},
      {"apart on a diagonal", Bounds({3, 3, 0}, {1, 1, 1}), 8},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(BoundsUtility::SqrDistance(unit, c.other), c.sqrDistance, 1e-5f) << c.name;
    EXPECT_NEAR(BoundsUtility::Distance(unit, c.other), std::sqrt(c.sqrDistance), 1e-5f) << c.name;
  }
}

class BoundsInLocalSpaceTest : public engine::testing::EngineTest {};

TEST_F(BoundsInLocalSpaceTest, CornersAndBoxesTakenIntoAnObjectsSpace) {
  engine::Transform* t = Make("box holder")->transform();
  t->SetPosition({10, 0, 0});
  t->SetLocalScale({2, 2, 2});
  const Bounds world({10, 0, 0}, {4, 2, 2});
  // The first world corner is {12, 1, 1}. Taking off the position leaves {2, 1, 1}, and dividing
  // by the scale of 2 gives {1, 0.5, 0.5}.
  EXPECT_EQ(BoundsUtility::GetCornerPoints(world, t).front(), (Vector3{1, 0.5f, 0.5f}));
  EXPECT_EQ(BoundsUtility::WorldToLocal(world, t), Bounds({0, 0, 0}, {2, 1, 1}));
  // Without a transform the box stays in world space.
  EXPECT_EQ(BoundsUtility::WorldToLocal(world, nullptr), world);

  // Scale goes back to 1 so that the result shows the rotation alone: the 4 along world x becomes
  // 4 along local z.
  t->SetLocalScale({1, 1, 1});
  t->SetRotation(Yaw(90));
  EXPECT_EQ(BoundsUtility::WorldToLocal(world, t), Bounds({0, 0, 0}, {2, 2, 4}));
}

// ---- HsbColor -----------------------------------------------------------------------------

TEST(HsbColorTest, ConvertsFromAndBackToColours) {
  // Hue is a fraction of a full turn, so the six sectors are 1/6 wide. Rose shows the wrap: (0 -
  // 0.5) / 6 is -1/12, and a full turn added gives 11/12. Grey and black have no hue of their own
  // and report 0.
  struct Case {
    const char* name;
    Color color;
    HsbColor hsb;
  } cases[] = {
      {"red", {1, 0, 0}, {0, 1, 1}},
      {"yellow (green counts as the maximum first)", {1, 1, 0}, {1.0f / 6, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
      {"blue", {0, 0, 1}, {2.0f / 3, 1, 1}},
      {"magenta (blue counts before red)", {1, 0, 1}, {5.0f / 6, 1, 1}},
      {"rose (red maximum, blue above green)", {1, 0, 0.5f}, {11.0f / 12, 1, 1}},
      {"black", {0, 0, 0}, {0, 0, 0}},
      {"half-transparent dark cyan", {0, 0.5f, 0.5f, 0.5f}, {0.5f, 1, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Conversion is implicit in both directions, and the round trip must return the starting
    // colour with its alpha.
    const HsbColor hsb = c.color;
    EXPECT_NEAR(hsb.h, c.hsb.h, 1e-6f);
    EXPECT_NEAR(hsb.s, c.hsb.s, 1e-6f);
    EXPECT_NEAR(hsb.b, c.hsb.b, 1e-6f);
    EXPECT_FLOAT_EQ(hsb.a, c.hsb.a);
    const Color back = hsb;
    EXPECT_EQ(back, c.color);
    EXPECT_FLOAT_EQ(back.a, c.color.a);
  }
  // Below zero a hue has no sector.
  EXPECT_EQ(static_cast<Color>(HsbColor(-0.2f, 1, 1, 0.5f)), Color(0, 0, 0, 0.5f));
}

TEST(HsbColorTest, LerpTurnsTheHueTheShorterWay) {
  const HsbColor red = Color::red, blue = Color::blue;
  // Red (0) to blue (2/3) goes backwards through magenta (5/6), not through green.
  EXPECT_NEAR(HsbColor::Lerp(red, blue, 0.5f).h, 5.0f / 6, 1e-6f);
  // The factor is clamped to 0..1, so 2 stays at blue and -1 at red. Unclamped, both would land on
  // the hue 1/3.
  EXPECT_NEAR(HsbColor::Lerp(red, blue, 2).h, 2.0f / 3, 1e-6f);
  EXPECT_NEAR(HsbColor::Lerp(red, blue, -1).h, 0, 1e-6f);
  EXPECT_EQ(HsbColor::LerpColorByHsb(Color::red, Color::blue, 0.5f), Color::magenta);
}

TEST(HsbColorTest, LerpFromBlackOrGreyTakesTheOtherHue) {
  const HsbColor green = Color(0, 1, 0, 1);
  // Black with a leftover hue and saturation that can't be seen. Blending them in would tint the
  // result, so both are taken from green, while brightness and alpha run from 0 to 1 and thus
  // equal t.
  const HsbColor black{0.3f, 0.2f, 0, 0};
  for (float t : {0.0f, 0.25f, 0.75f}) {
    const HsbColor fromBlack = HsbColor::Lerp(black, green, t);
    EXPECT_FLOAT_EQ(fromBlack.h, green.h) << t;
    EXPECT_FLOAT_EQ(fromBlack.s, green.s) << t;
    EXPECT_FLOAT_EQ(fromBlack.b, t) << t;
    EXPECT_FLOAT_EQ(fromBlack.a, t) << t;
    const HsbColor toBlack = HsbColor::Lerp(green, black, t);
    EXPECT_FLOAT_EQ(toBlack.h, green.h) << t;
    EXPECT_FLOAT_EQ(toBlack.s, green.s) << t;
  }
  // Grey lacks only a hue, so just that is borrowed. Its saturation of 0 is real and is blended:
  // 0.25 on the way to green, 0.75 on the way back.
  const HsbColor grey = Color(0.5f, 0.5f, 0.5f);
  const HsbColor fromGrey = HsbColor::Lerp(grey, green, 0.25f);
  EXPECT_FLOAT_EQ(fromGrey.h, green.h);
  EXPECT_FLOAT_EQ(fromGrey.s, 0.25f);
  const HsbColor toGrey = HsbColor::Lerp(green, grey, 0.25f);
  EXPECT_FLOAT_EQ(toGrey.h, green.h);
  EXPECT_FLOAT_EQ(toGrey.s, 0.75f);
}

TEST(HsbColorTest, ToStringHasNoClosingBrace) {
  // Alpha defaults to 1 when left out, and whole numbers print without a decimal point.
  EXPECT_EQ(HsbColor(0.5f, 1, 0.25f).ToString(), "[HsbColor{H:0.5 S:1 B:0.25 A:1]");
}

}  // namespace
}  // namespace wx
