/*
 * Checks the scalar helpers of Mathf, mostly through tables of inputs and expected results run in
 * a loop, with SCOPED_TRACE naming the failing row. The rounding tests cover NaN, infinities and
 * values too large for the integer type; the wrapping and interpolation tests cover angles, empty
 * ranges and steps that reach their target. SmoothDamp has a fixture because it carries a velocity
 * from one call to the next. The noise tests check properties such as bounds and smoothness
 * instead of fixed values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(MathfRounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    float value;
    int expected;
  };
  // A tie goes to the even integer: 2.5 gives 2 but 3.5 gives 4. Rounding halves away from zero
  // would give 3 for 2.5 and fail.
  const Case cases[] = {{2.5f, 2},  {3.5f, 4},   {-2.5f, -2}, {0.5f, 0}, {1.5f, 2},
                        {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2},   {2.6f, 3}, {-2.6f, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected);
    // Negative zero equals zero in this comparison, so the row for -0.5 accepts a result of either
    // sign.
    EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected));
  }
}

// In C++ a plain cast of NaN or of an out-of-range float to int is undefined. These functions must
// give 0 for NaN and the nearest int limit for values that do not fit.
TEST(MathfRounding, EveryFloatConvertsToADefinedInteger) {
  struct Case {
    float value;
    int truncated, rounded, floored, ceiled;
  };
  // The columns after the value are truncated, rounded, floored and ceiled: -1.7 gives -1, -2, -2,
  // -1. INT_MAX itself has no float form and converts to 2^31, so a range check written as value >
  // INT_MAX would let 2^31 through. Floats just below 2^31 are 128 apart, which makes 2147483520
  // the largest that fits.
  const Case cases[] = {
      {kNaN, 0, 0, 0, 0},
      {-kNaN, 0, 0, 0, 0},
      {kInf, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {-kInf, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
      {3e9f, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {-3e9f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
      {std::numeric_limits<float>::max(), INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {2147483648.0f, INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // 2^31, one past INT_MAX
      {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
      {2147483520.0f, 2147483520, 2147483520, 2147483520, 2147483520},  // largest float below
      {1.7f, 1, 2, 1, 2},
      {-1.7f, -1, -2, -2, -1},
      {-0.5f, 0, 0, -1, 0},
      {std::numeric_limits<float>::denorm_min(), 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Mathf::ToIntSaturating(c.value), c.truncated);
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded);
    EXPECT_EQ(Mathf::FloorToInt(c.value), c.floored);
    EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceiled);
  }
}

TEST(MathfRounding, DoublesConvertToADefinedInt64) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    double value;
    std::int64_t expected;
  };
  // The same limits apply at 64 bits, where 2^63 is one past the maximum. The literal for 2^53 + 1
  // is already rounded to 2^53 before the call. Fractions are cut towards zero, so -3.9 gives -3,
  // not -4.
  const Case cases[] = {
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), kMax},
      {-std::numeric_limits<double>::infinity(), kMin},
      {9223372036854775808.0, kMax},  // 2^63
      {-9223372036854775808.0, kMin},
      {1e300, kMax},
      {-1e300, kMin},
      {9007199254740993.0, 9007199254740992},  // 2^53 + 1 is not a double
      {-3.9, -3},
      {3.9, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Mathf::ToInt64Saturating(c.value), c.expected);
  }
}

TEST(MathfWrapping, RepeatWrapsIntoTheLength) {
  struct Case {
    float t, length, expected;
  };
  // The expected values follow t - floor(t / length) * length: -0.5 over 2 is -0.5 + 2 = 1.5. The
  // length itself is excluded, so 4 over 2 gives 0. A zero or negative length gives 0.
  const Case cases[] = {{5.5f, 2.0f, 1.5f},  {-0.5f, 2.0f, 1.5f}, {4.0f, 2.0f, 0.0f}, {1.0f, 2.0f, 1.0f},
                        {-4.0f, 2.0f, 0.0f}, {3.0f, 0.0f, 0.0f},  {3.0f, -2.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " over " << c.length);
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.expected);
  }
}

TEST(MathfWrapping, PingPongBouncesBetweenZeroAndLength) {
  struct Case {
    float t, expected;
  };
  // With length 2 the pattern repeats after 4: 3 is one past the turn and comes back to 1, and 5.5
  // is the same as 1.5. Negative input mirrors, so -1 gives 1.
  const Case cases[] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}, {3.0f, 1.0f},
                        {4.0f, 0.0f}, {5.5f, 1.5f}, {-1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, 2.0f), c.expected);
  }
}

TEST(MathfWrapping, DeltaAngleTakesTheShortWayRound) {
  struct Case {
    float current, target, expected;
  };
  // A difference above 180 is replaced by the turn the other way: 0 to 270 becomes 270 - 360 =
  // -90. Whole turns drop out first, so 720 to -30 is -750, then 330, then -30. An exact half turn
  // in these rows comes out as +180.
  const Case cases[] = {{0.0f, 90.0f, 90.0f},     {0.0f, 270.0f, -90.0f}, {350.0f, 10.0f, 20.0f},
                        {10.0f, 350.0f, -20.0f},  {0.0f, 180.0f, 180.0f}, {0.0f, 540.0f, 180.0f},
                        {720.0f, -30.0f, -30.0f}, {45.0f, 45.0f, 0.0f},   {-170.0f, 170.0f, -20.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
    const float delta = Mathf::DeltaAngle(c.current, c.target);
    EXPECT_NEAR(delta, c.expected, 1e-4f);
    EXPECT_GE(delta, -180.0f);
    EXPECT_LE(delta, 180.0f);
  }
}

TEST(MathfInterpolation, MoveTowardsStepsWithoutPassingTheTarget) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  // maxDelta is a distance without direction; the sign comes from the target, so 10 towards 0 by 3
  // gives 7. A step equal to or longer than the gap lands on the target.
  const Case cases[] = {{0.0f, 10.0f, 3.0f, 3.0f}, {0.0f, 10.0f, 20.0f, 10.0f}, {10.0f, 0.0f, 3.0f, 7.0f},
                        {5.0f, 5.0f, 1.0f, 5.0f},  {0.0f, 2.0f, 2.0f, 2.0f},    {-1.0f, -4.0f, 1.5f, -2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " by " << c.maxDelta);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
  }
}

TEST(MathfInterpolation, MoveTowardsAngleCrossesZeroTheShortWay) {
  // From 350 to 10 the short way is +20 through 360, so a step of 5 gives 355. A step of 30 covers
  // the gap and returns the target as it was passed, 10 and not 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
}

TEST(MathfInterpolation, InverseLerpIsClampedAndZeroForAnEmptyRange) {
  struct Case {
    float a, b, value, expected;
  };
  // Reversed ends work: (2.5 - 10) / (0 - 10) = 0.75. When both ends are equal the result is 0,
  // even for a value outside, where the division would have a zero divisor.
  const Case cases[] = {{0.0f, 10.0f, 5.0f, 0.5f},  {10.0f, 0.0f, 2.5f, 0.75f}, {0.0f, 10.0f, -5.0f, 0.0f},
                        {0.0f, 10.0f, 15.0f, 1.0f}, {3.0f, 3.0f, 3.0f, 0.0f},   {3.0f, 3.0f, 7.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " in " << c.a << ".." << c.b);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.value), c.expected);
  }
}

TEST(MathfInterpolation, LerpClampsAndLerpUnclampedExtrapolates) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
  // The result is not wrapped: 350 plus half of the 20 degree short way is 360, not 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  // The curve t * t * (3 - 2t) gives 0.5 at the midpoint, hence 5 of 10. Beyond the ends t is
  // clamped.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(MathfBasics, SignClampAndListsOfValues) {
  // Zero of either sign counts as positive; callers never get 0 back for it.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
  EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
  EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 7.0f}), 7.0f);
  EXPECT_EQ(Mathf::Min({3, -1, 7}), -1);
  // An empty list gives 0 instead of reading a first element that is not there. The explicit list
  // type is needed because bare braces carry no element type.
  EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
  EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MIN);  // wraps as hardware does, without overflow
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  // Half of it rounds to zero, so Epsilon is the smallest positive float and not the gap between 1
  // and its neighbour.
  EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
}

TEST(MathfBasics, ApproximatelyScalesItsToleranceWithTheValues) {
  struct Case {
    float a, b;
    bool expected;
  };
  // The tolerance grows with size: 0.5 apart passes at a million, while 1e-5 apart fails at 1.
  // Near zero it shrinks so far that 0 and 1e-6 differ, yet Epsilon still matches 0.
  const Case cases[] = {{1.0f, 1.0000001f, true}, {1.0f, 1.00001f, false},   {0.0f, Mathf::Epsilon, true},
                        {0.0f, 1e-6f, false},     {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " ~ " << c.b);
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
  }
}

// Steps a damped value from 0 towards 10, as a component would once per frame.
class MathfSmoothDamp : public testing::Test {
 protected:
  float value_ = 0.0f;
  // SmoothDamp reads and rewrites this on each call, so it must survive between steps. Tests set
  // it beforehand to start with a motion under way.
  float velocity_ = 0.0f;

  float Step(float deltaTime, float target = 10.0f, float smoothTime = 0.3f, float maxSpeed = Mathf::Infinity) {
    value_ = Mathf::SmoothDamp(value_, target, velocity_, smoothTime, maxSpeed, deltaTime);
    return value_;
  }
};

TEST_F(MathfSmoothDamp, ConvergesWithoutOvershooting) {
  float previous = value_;
  // 180 frames of 1/60 s make 3 seconds, ten times the smoothing time, which leaves enough time to
  // settle within 0.01.
  for (int frame = 0; frame < 180; ++frame) {
    Step(1.0f / 60.0f);
    ASSERT_GE(value_, previous) << "frame " << frame;
    ASSERT_LE(value_, 10.0f) << "frame " << frame;
    previous = value_;
  }
  EXPECT_NEAR(value_, 10.0f, 0.01f);
}

TEST_F(MathfSmoothDamp, ALongStepStopsAtTheTarget) {
  // At 100 units a second, a 5 second step would run far past 10. The value has to stop on the
  // target and the velocity drop to 0, or the next step would carry it beyond.
  velocity_ = 100.0f;
  EXPECT_EQ(Step(5.0f), 10.0f);
  EXPECT_EQ(velocity_, 0.0f);
}

TEST_F(MathfSmoothDamp, ZeroDeltaTimeChangesNothing) {
  value_ = 3.0f;
  velocity_ = 2.0f;
  EXPECT_EQ(Step(0.0f), 3.0f);
  EXPECT_EQ(velocity_, 2.0f);
  // Resting on the target too: no division by the zero step.
  value_ = 10.0f;
  EXPECT_EQ(Step(0.0f), 10.0f);
  EXPECT_EQ(velocity_, 2.0f);
}

TEST_F(MathfSmoothDamp, MaxSpeedLimitsTheProgress) {
  // Sixty frames make one second, so at 1 unit a second the value may cover at most 1. The lower
  // bound shows that the limit slows the motion without stalling it.
  for (int frame = 0; frame < 60; ++frame) Step(1.0f / 60.0f, 10.0f, 0.3f, 1.0f);
  EXPECT_GT(value_, 0.5f);
  EXPECT_LE(value_, 1.0f);
}

TEST_F(MathfSmoothDamp, AZeroSmoothTimeStillMovesWithoutNaN) {
  // A formula that divides by the smoothing time would break down at 0. Here one frame has to
  // bring the value almost onto the target with a usable velocity.
  Step(1.0f / 60.0f, 10.0f, 0.0f);
  EXPECT_NEAR(value_, 10.0f, 1e-3f);
  EXPECT_FALSE(std::isnan(velocity_));
}

TEST_F(MathfSmoothDamp, AnglesTakeTheShortWayRound) {
  value_ = 350.0f;
  float previous = value_;
  for (int frame = 0; frame < 180; ++frame) {
    // The angle climbs from 350 past 360 towards 370 and is not wrapped on the way. That is why
    // the rising check holds, and why the end is compared through DeltaAngle: 370 and 10 are the
    // same direction.
    value_ = Mathf::SmoothDampAngle(value_, 10.0f, velocity_, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_GE(value_, previous);
    previous = value_;
  }
  EXPECT_NEAR(Mathf::DeltaAngle(value_, 10.0f), 0.0f, 0.01f);
}

TEST(MathfPerlinNoise, IsSmoothBoundedAndRepeatable) {
  // Starting at the opposite ends of 0..1 lets the samples themselves set both extremes.
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 400; ++i) {
    // x runs from -30 to about 39, so negative coordinates and the crossing of zero are sampled
    // too.
    const float x = static_cast<float>(i) * 0.173f - 30.0f;
    const float y = static_cast<float>(i % 37) * 0.311f;
    const float n = Mathf::PerlinNoise(x, y);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
    // A shift of 0.001 may change the noise by at most 0.01, which rules out jumps between
    // neighbouring points.
    ASSERT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), n, 0.01f);
    lowest = Mathf::Min(lowest, n);
    highest = Mathf::Max(highest, n);
  }
  // A constant function would pass the checks in the loop; the spread shows that the noise varies.
  EXPECT_GT(highest - lowest, 0.3f);
}

TEST(MathfPerlinNoise, OddCoordinatesGiveAValueInRange) {
  const float coordinates[] = {kNaN, kInf, -kInf, 3e38f, -3e38f, 1e9f};
  for (float c : coordinates) {
    SCOPED_TRACE(c);
    const float n = Mathf::PerlinNoise(c, c);
    // Comparisons with NaN are false, so these bounds also fail if a NaN gets through to the
    // result.
    EXPECT_GE(n, 0.0f);
    EXPECT_LE(n, 1.0f);
  }
}

}  // namespace
}  // namespace engine
