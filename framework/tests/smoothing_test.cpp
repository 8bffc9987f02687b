/*
 * Checks three smoothed values, a number or angle, a vector and a rotation, that move towards a
 * target one step at a time. A step works from the stored value and velocity and leaves new ones
 * for the next step, so the order and number of calls matter. The stepping rules are tested on the
 * float; the vector and rotation suites cover what differs, such as how distance is measured, what
 * the speed limit applies to and which way a turn goes. Most tests pass the time step by hand, and
 * one suite runs a frame to check the overloads that take it from the clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/testing/fixture.h"
#include "framework/values/smooth_float.h"
#include "framework/values/smooth_rotation.h"
#include "framework/values/smooth_vector3.h"

namespace wx {
namespace {

using engine::Quaternion;
using engine::Vector3;
using ValueType = SmoothFloat::ValueType;

constexpr float kFast = 9999.0f;  // a speed limit that never binds here
constexpr float kFrame = 1.0f / 60.0f;

// Follow time 0.2 and inertia time 0.5, with snapping off unless a test asks for it. The given
// value also becomes the default value, and the result counts as initialised.
SmoothFloat Number(float value, float snapThreshold = 0) {
  return SmoothFloat(0.2f, 0.5f, value, kFast, snapThreshold, ValueType::Number);
}

// Differs from Number() in the value type only, so the same input to both shows what angle
// handling changes.
SmoothFloat Angle(float value, float snapThreshold = 0) {
  return SmoothFloat(0.2f, 0.5f, value, kFast, snapThreshold, ValueType::AngleInDegrees);
}

// Every kind of step, towards 10 where a target is taken (the default value is 0).
struct StepKind {
  const char* name;
  // Takes the value by reference, because a step updates both value and velocity in place.
  std::function<void(SmoothFloat&, float dt)> step;
};
// The step to the default value takes no target, so a test must set defaultValue to 10 for it to
// head the same way as the others. The blend of 0.5 makes both smooth times count.
const StepKind kSteps[] = {
    {"follow", [](SmoothFloat& f, float dt) { f.FollowToTargetValue(10, dt); }},
    {"inertia", [](SmoothFloat& f, float dt) { f.InertiaToValue(10, dt); }},
    {"inertia to default", [](SmoothFloat& f, float dt) { f.InertiaToDefaultValue(dt); }},
    {"inertia or follow", [](SmoothFloat& f, float dt) { f.InertiaOrFollowToValue(10, 0.5f, dt); }},
};

// ---- Common stepping rules ----------------------------------------------------------------

TEST(SmoothValueTest, DefaultsAndConstruction) {
  SmoothFloat blank;
  EXPECT_FLOAT_EQ(blank.followSmoothTime, 0.2f);
  EXPECT_FLOAT_EQ(blank.inertiaSmoothTime, 0.5f);
  EXPECT_FLOAT_EQ(blank.maxSpeed, 0);
  EXPECT_FLOAT_EQ(blank.snapThreshold, 0);
  // Still false here: only the constructor that takes a starting value marks the object as
  // initialised, and it stores that value as the default too.
  EXPECT_FALSE(blank.valueInitialized);
  EXPECT_EQ(blank.valueType, ValueType::Number);

  SmoothFloat made(1, 2, 7, 180, 0.05f, ValueType::AngleInDegrees);
  EXPECT_TRUE(made.valueInitialized);
  EXPECT_FLOAT_EQ(made.value, 7);
  EXPECT_FLOAT_EQ(made.defaultValue, 7);
  EXPECT_FLOAT_EQ(made.maxSpeed, 180);
  EXPECT_FLOAT_EQ(made.snapThreshold, 0.05f);
  EXPECT_FLOAT_EQ(made.valueChangeVelocity, 0);
  EXPECT_EQ(made.valueType, ValueType::AngleInDegrees);
  EXPECT_FLOAT_EQ(static_cast<float>(made), 7);
}

// At 3 and moving at 2 per second, resting at 10: every step kind heads for 10.
SmoothFloat MovingFromThree() {
  SmoothFloat f = Number(3);
  f.defaultValue = 10;
  // Written to the field after construction, as SetValue() would reset the velocity to 0.
  f.valueChangeVelocity = 2;
  return f;
}

TEST(SmoothValueTest, AZeroTimeStepChangesNothingUnlessThereIsNoSmoothTime) {
  for (const StepKind& kind : kSteps) {
    SCOPED_TRACE(kind.name);
    SmoothFloat f = MovingFromThree();
    kind.step(f, 0);
    // A negative time step is treated like zero: neither moves the value nor touches the velocity.
    kind.step(f, -1);
    EXPECT_FLOAT_EQ(f.value, 3);
    EXPECT_FLOAT_EQ(f.valueChangeVelocity, 2);

    // Without a smooth time the value jumps, even with no time, and the velocity stays.
    SmoothFloat unsmoothed = MovingFromThree();
    // Both smooth times have to go, since follow reads the first, inertia the second and the blend
    // both. Zero and negative each count as none, and the halfway blend of 0 and -1 is negative as
    // well.
    unsmoothed.followSmoothTime = 0;
    unsmoothed.inertiaSmoothTime = -1;
    kind.step(unsmoothed, 0);
    EXPECT_FLOAT_EQ(unsmoothed.value, 10);
    EXPECT_FLOAT_EQ(unsmoothed.valueChangeVelocity, 2);
  }
}

TEST(SmoothValueTest, AJumpDoesNotInitialiseSoTheFirstReadStillTakesTheDefault) {
  SmoothFloat f;
  f.defaultValue = 5;
  f.followSmoothTime = 0;
  f.FollowToTargetValue(9, kFrame);
  // Reads the field directly, because Value() would initialise the object and overwrite the 9.
  EXPECT_FLOAT_EQ(f.value, 9);
  EXPECT_FALSE(f.valueInitialized);
  // The first Value() call on an uninitialised object loads the default over what the jump wrote
  // and marks the object as initialised, so 9 gives way to 5.
  EXPECT_FLOAT_EQ(f.Value(), 5);
  EXPECT_TRUE(f.valueInitialized);

  // Once initialised, a jump sticks.
  f.FollowToTargetValue(9, kFrame);
  EXPECT_FLOAT_EQ(f.Value(), 9);
}

TEST(SmoothValueTest, SettingTheValueStopsTheMotion) {
  SmoothFloat f = Number(0);
  f.FollowToTargetValue(10, kFrame);
  f.FollowToTargetValue(10, kFrame);
  EXPECT_GT(f.valueChangeVelocity, 0);
  EXPECT_GT(f.value, 0);
  // Clears the velocity too; otherwise the next step would carry the old motion on from 4.
  f.SetValue(4);
  EXPECT_FLOAT_EQ(f.Value(), 4);
  EXPECT_FLOAT_EQ(f.valueChangeVelocity, 0);
}

TEST(SmoothValueTest, SnapLandsOnlyWithinTheThreshold) {
  struct Case {
    // The second number is the distance below the target of 10, not a position: 0.4 starts the
    // value at 9.6. A distance equal to the threshold still snaps, and a threshold of 0 or less
    // turns snapping off.
    float snapThreshold, start;
    bool snaps;
  } cases[] = {{0.5f, 0.6f, false}, {0.5f, 0.4f, true}, {0.5f, 0.5f, true}, {0, 0.05f, false}, {-1, 0.05f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "threshold " << c.snapThreshold << ", " << c.start << " away");
    SmoothFloat f = Number(10 - c.start, c.snapThreshold);
    // Gives a snap some velocity to clear, so the 0 expected below is a result and not the
    // starting state.
    f.valueChangeVelocity = 0.1f;
    f.FollowToTargetValue(10, kFrame);
    if (c.snaps) {
      EXPECT_FLOAT_EQ(f.value, 10);
      EXPECT_FLOAT_EQ(f.valueChangeVelocity, 0);
    } else {
      EXPECT_NE(f.value, 10 - c.start);
      EXPECT_LE(f.value, 10);
      EXPECT_NE(f.valueChangeVelocity, 0);
    }
  }
}

TEST(SmoothValueTest, InertiaOrFollowBlendsTheTwoSmoothTimes) {
  struct Case {
    // 1 is pure follow and 0 pure inertia, and weights outside that range act like the nearer end,
    // so 2 gives 0.25. At 0.5 the times 0.25 and 0.5 blend to 0.375.
    float inertiaOrFollow, expectedSmoothTime;
  } cases[] = {{2, 0.25f}, {1, 0.25f}, {0, 0.5f}, {-1, 0.5f}, {0.5f, 0.375f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inertiaOrFollow);
    // Smooth times whose blends are exact in floats.
    SmoothFloat blended(0.25f, 0.5f, 0, kFast, 0, ValueType::Number);
    SmoothFloat reference = blended;
    // The expected blend becomes the follow time of a copy, so a plain follow step must give the
    // same value and velocity as the blended one.
    reference.followSmoothTime = c.expectedSmoothTime;
    blended.InertiaOrFollowToValue(10, c.inertiaOrFollow, kFrame);
    reference.FollowToTargetValue(10, kFrame);
    EXPECT_FLOAT_EQ(blended.value, reference.value);
    EXPECT_FLOAT_EQ(blended.valueChangeVelocity, reference.valueChangeVelocity);
  }
}

TEST(SmoothValueTest, InertiaIsSlowerThanFollowAndNeitherPassesTheTarget) {
  SmoothFloat follow = Number(0), inertia = Number(0);
  follow.FollowToTargetValue(10, kFrame);
  inertia.InertiaToValue(10, kFrame);
  // Start, target and time step are the same, so the gap comes from the smooth times alone, 0.2
  // against 0.5.
  EXPECT_GT(follow.value, inertia.value);
  // 600 frames are ten seconds, or fifty follow times, and the target may not be passed in any of
  // them.
  for (int i = 0; i < 600; ++i) {
    follow.FollowToTargetValue(10, kFrame);
    ASSERT_LE(follow.value, 10.0f);
  }
  EXPECT_NEAR(follow.value, 10, 1e-3f);
}

// Needs a world, because the overloads without a time step read the current frame's time from its
// clock.
class FrameSmoothingTest : public engine::testing::EngineTest {};

TEST_F(FrameSmoothingTest, StepsWithoutTimeStepUseTheFramesScaledDeltaTime) {
  world().time().SetTimeScale(0.5f);
  Tick(0.1f);  // 0.05 scaled seconds
  // Both values take the same steps, one timed by the clock and one by hand. Each step builds on
  // the state left by the one before, so a difference in any overload shows up in a later
  // comparison.
  SmoothFloat byFrame = Number(0), byHand = Number(0);
  byFrame.FollowToTargetValue(10);
  byHand.FollowToTargetValue(10, 0.05f);
  EXPECT_FLOAT_EQ(byFrame.value, byHand.value);
  byFrame.InertiaToValue(10);
  byHand.InertiaToValue(10, 0.05f);
  byFrame.defaultValue = byHand.defaultValue = -3;
  byFrame.InertiaToDefaultValue();
  byHand.InertiaToDefaultValue(0.05f);
  EXPECT_FLOAT_EQ(byFrame.value, byHand.value);
  EXPECT_FLOAT_EQ(byFrame.valueChangeVelocity, byHand.valueChangeVelocity);

  SmoothRotation turnedByFrame(0.2f, 0.5f, Vector3::zero, kFast, 0);
  SmoothRotation turnedByHand = turnedByFrame;
  turnedByFrame.FollowToTargetValue(Quaternion::Euler(0, 90, 0));
  turnedByHand.FollowToTargetValue(Quaternion::Euler(0, 90, 0), 0.05f);
  EXPECT_EQ(turnedByFrame.value, turnedByHand.value);
}

// ---- SmoothFloat --------------------------------------------------------------------------

TEST(SmoothFloatTest, AnAngleTurnsTheShorterWayWithoutWrapping) {
  // From 350 to 10 it is 20 degrees up or 340 down, so the value heads for 370.
  SmoothFloat angle = Angle(350);
  float previous = 350;
  for (int i = 0; i < 300; ++i) {
    angle.FollowToTargetValue(10, kFrame);
    // Checked at each step, since a wrap from 360 to 0 would show as a drop.
    ASSERT_GE(angle.value, previous) << "step " << i;
    previous = angle.value;
  }
  // Up through 360 towards 370, never wrapped back into 0..360.
  EXPECT_NEAR(angle.value, 370, 0.01f);

  SmoothFloat number = Number(350);
  number.FollowToTargetValue(10, kFrame);
  // As plain numbers the same inputs go down, from 350 towards 10.
  EXPECT_LT(number.value, 350);
}

TEST(SmoothFloatTest, AnAnglesSnapDistanceIsTheUnwrappedDifference) {
  // 20 degrees away as an angle, but 340 as a plain difference: no snap.
  SmoothFloat angle = Angle(350, 30);
  angle.FollowToTargetValue(10, kFrame);
  EXPECT_GT(angle.value, 350);
  // The reported distance is not wrapped either: a little over 340 here, far beyond the threshold
  // of 30.
  EXPECT_FLOAT_EQ(angle.DistanceToTargetValue(10), angle.value - 10);
}

TEST(SmoothFloatTest, AnUnknownValueTypeJumpsAndKeepsTheVelocity) {
  SmoothFloat f = Number(0);
  // A cast value that is neither Number nor AngleInDegrees, so neither kind of damping applies.
  f.valueType = static_cast<ValueType>(7);
  f.valueChangeVelocity = 2;
  f.FollowToTargetValue(10, kFrame);
  EXPECT_FLOAT_EQ(f.value, 10);
  EXPECT_FLOAT_EQ(f.valueChangeVelocity, 2);
  // Without a smooth time the damped step itself jumps and stops.
  EXPECT_FLOAT_EQ(f.SmoothDampTo(0, 4, 0, kFrame), 4);
  // Unlike the jump above, which kept the velocity of 2, this path clears it.
  EXPECT_FLOAT_EQ(f.valueChangeVelocity, 0);
}

// ---- SmoothVector3 ------------------------------------------------------------------------

TEST(SmoothVector3Test, ComponentsAndDistance) {
  // The threshold of 1 matters for the last checks only: the first target is about 7.07 away, so
  // those steps do not snap.
  SmoothVector3 v(0.2f, 0.5f, Vector3::zero, kFast, 1);
  v.FollowToTargetValue({3, 4, 5}, kFrame);
  v.FollowToTargetValue({3, 4, 5}, kFrame);
  const Vector3 moving = v.ValueChangeVelocity();
  EXPECT_GT(moving.x, 0);
  EXPECT_GT(moving.y, 0);
  EXPECT_GT(moving.z, 0);

  // A copy made through the conversion to Vector3, needed because SetX() changes v.
  const Vector3 before = v;
  v.SetX(-1);
  EXPECT_EQ(v.Value(), (Vector3{-1, before.y, before.z}));
  EXPECT_FLOAT_EQ(v.X(), -1);
  EXPECT_FLOAT_EQ(v.Y(), before.y);
  // Setting a single component stops the motion on all three axes.
  EXPECT_EQ(v.ValueChangeVelocity(), Vector3::zero);

  v.SetValue(Vector3::zero);
  EXPECT_FLOAT_EQ(v.DistanceToTargetValue({3, 4, 0}), 5);
  // Snapping goes by straight-line distance: 0.87 is within 1, 1.04 is not.
  v.FollowToTargetValue({0.6f, 0.6f, 0.6f}, kFrame);
  // Each axis alone is only 0.6 away, so a check made axis by axis would have snapped here.
  EXPECT_NE(v.Value(), (Vector3{0.6f, 0.6f, 0.6f}));
  v.SetValue(Vector3::zero);
  v.FollowToTargetValue({0.5f, 0.5f, 0.5f}, kFrame);
  EXPECT_EQ(v.Value(), (Vector3{0.5f, 0.5f, 0.5f}));
}

TEST(SmoothVector3Test, TheSpeedLimitBindsOnTheVectorsLength) {
  SmoothVector3 v(0.2f, 0.5f, Vector3::zero, 1, 0);
  for (int i = 0; i < 10; ++i) v.FollowToTargetValue({30, 40, 0}, 0.1f);
  // Ten steps of 0.1 seconds at a limit of 1 allow a path of 1 at most. A limit on each axis would
  // let the length reach about 1.41. The small margin absorbs float rounding.
  EXPECT_LE(v.Value().magnitude(), 1.0f + 1e-4f);
  EXPECT_GT(v.Value().magnitude(), 0.5f);
}

// ---- SmoothRotation -----------------------------------------------------------------------

TEST(SmoothRotationTest, HoldsEulerAnglesInOneTurn) {
  SmoothRotation r(0.2f, 0.5f, Vector3::zero, kFast, 0);
  // Set to something other than zero, so that the reset by SetValueAsQuaternion() can be seen.
  r.localAngularVelocity = {1, 2, 3};
  r.SetValueAsQuaternion(Quaternion::AngleAxis(-90, Vector3::up));
  // A turn of -90 degrees reads back as 270, as the angles are kept within one positive turn.
  EXPECT_EQ(r.Value(), (Vector3{0, 270, 0}));
  EXPECT_EQ(r.LocalAngularVelocity(), Vector3::zero);
  EXPECT_EQ(static_cast<Quaternion>(r), Quaternion::AngleAxis(270, Vector3::up));
  EXPECT_EQ(static_cast<Vector3>(r), (Vector3{0, 270, 0}));
}

TEST(SmoothRotationTest, DistanceIsTheAngleBetweenRotations) {
  SmoothRotation r(0.2f, 0.5f, Vector3::zero, kFast, 0);
  // (0, 360, 0) is the quaternion -identity: the same rotation.
  EXPECT_FLOAT_EQ(r.DistanceToTargetValue({0, 360, 0}), 0);
  EXPECT_NEAR(r.DistanceToTargetValue({0, 90, 0}), 90, 1e-3f);
  // 270 degrees one way is 90 the other, and the distance takes the smaller angle.
  EXPECT_NEAR(r.DistanceToTargetValue({0, 0, 270}), 90, 1e-3f);
}

TEST(SmoothRotationTest, FollowsTheShorterWayAndSnaps) {
  SmoothRotation r(0.2f, 0.5f, {0, 350, 0}, kFast, 0.5f);
  const Quaternion target = Quaternion::Euler(0, 10, 0);
  r.FollowToTargetValue(target, kFrame);
  // Up through 360 rather than back through 180.
  EXPECT_GT(r.Value().y, 350);
  EXPECT_GT(r.LocalAngularVelocity().y, 0);
  for (int i = 0; i < 600; ++i) r.FollowToTargetValue(target, kFrame);
  // Ten seconds bring the rotation within half a degree, where it snaps. That allows an exact
  // comparison, and the angle reads 10, not 370, unlike a SmoothFloat angle.
  EXPECT_EQ(r.Value(), (Vector3{0, 10, 0}));
  EXPECT_EQ(r.LocalAngularVelocity(), Vector3::zero);
}

}  // namespace
}  // namespace wx
