/*
 * Checks the float vectors Vector2, Vector3 and Vector4 and the integer ones Vector2Int and
 * Vector3Int. Equality between float vectors has a tolerance, which the first test pins down and
 * many later EXPECT_EQ calls rely on. The integer types follow other rules: arithmetic wraps, and
 * conversion from float saturates. The SmoothDamp fixture at the end carries position and velocity
 * from step to step, as the calls require.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/math/mathf.h"
#include "engine/math/vector.h"

namespace engine {
namespace {

TEST(VectorEquality, ToleratesDifferencesBelowTheSquaredLengthThreshold) {
  struct Case {
    float difference;
    bool equal;
  };
  // The squared length of the difference must stay below 9.99999944e-11.
  const Case cases[] = {{0.0f, true}, {9e-6f, true}, {1e-5f, false}, {1.1e-5f, false}, {1.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difference);
    // Adding the difference to 1, 2 or 4 rounds it slightly: 1e-5 becomes about 1.0014e-5, whose
    // square, 1.003e-10, is over the limit. 9e-6 squares to about 8e-11 and stays under it.
    EXPECT_EQ(Vector3(1, 2, 3) == Vector3(1 + c.difference, 2, 3), c.equal);
    EXPECT_EQ(Vector2(1, 2) == Vector2(1, 2 + c.difference), c.equal);
    EXPECT_EQ(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4 + c.difference), c.equal);
    EXPECT_EQ(Vector3(1, 2, 3) != Vector3(1 + c.difference, 2, 3), !c.equal);
  }
}

TEST(VectorLength, NormalisingAVeryShortVectorGivesZero) {
  struct Case {
    Vector3 v;
    Vector3 expected;
  };
  // A length of 1e-5 is treated as no direction and gives zero, while 2e-5 still normalises to
  // full length. Code that normalises tiny offsets has to expect a zero vector.
  const Case cases[] = {{{3, 4, 0}, {0.6f, 0.8f, 0}},
                        {{0, 0, -2}, Vector3::back},
                        {{1e-5f, 0, 0}, Vector3::zero},
                        {{0, 2e-5f, 0}, Vector3::up},
                        {Vector3::zero, Vector3::zero}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(c.v.normalized(), c.expected);
    // Normalize changes the vector itself, so it works on a copy of the row; it must agree with
    // normalized, which returns the result.
    Vector3 inPlace = c.v;
    inPlace.Normalize();
    EXPECT_EQ(inPlace, c.expected);
  }
  EXPECT_EQ(Vector2(1e-5f, 0).normalized(), Vector2::zero);
  EXPECT_FLOAT_EQ(Vector3(3, 4, 12).magnitude(), 13.0f);
  EXPECT_FLOAT_EQ(Vector3(3, 4, 12).sqrMagnitude(), 169.0f);
}

TEST(VectorIndexing, ReadsAndWritesComponentsAndIgnoresOutOfRange) {
  Vector3 v{1, 2, 3};
  v[1] = 5;
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], 5);
  EXPECT_EQ(v[2], 3);
  // Writes through a bad index must not reach a component or the memory next to the vector, and
  // reading one gives 0.
  v[3] = 9;
  v[-1] = 9;
  EXPECT_EQ(v, Vector3(1, 5, 3));
  EXPECT_EQ(v[3], 0.0f);
  const Vector4 w{1, 2, 3, 4};
  EXPECT_EQ(w[3], 4.0f);
  EXPECT_EQ(w[4], 0.0f);
  Vector2Int i{7, 8};
  i[2] = 1;
  EXPECT_EQ(i, Vector2Int(7, 8));
  EXPECT_EQ(i[1], 8);
}

TEST(VectorText, ShowsTwoDecimalsAndIntegersWithout) {
  // Values are rounded to two decimals, not cut: 2.346 shows as 2.35.
  EXPECT_EQ(Vector3(1, 2.346f, -0.5f).ToString(), "(1.00, 2.35, -0.50)");
  EXPECT_EQ(Vector2(0.5f, 0.25f).ToString(), "(0.50, 0.25)");
  EXPECT_EQ(Vector4(1, 0, 0, 1).ToString(), "(1.00, 0.00, 0.00, 1.00)");
  EXPECT_EQ(Vector2Int(1, -2).ToString(), "(1, -2)");
  EXPECT_EQ(Vector3Int(0, 3, -4).ToString(), "(0, 3, -4)");
}

TEST(VectorDirections, CrossAndAnglesFollowTheLeftHandedAxes) {
  EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
  EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
  // 1 * 4 - 2 * 5 + 3 * 6 = 12.
  EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);

  struct Case {
    Vector3 from, to;
    float angle, signedAboutUp;
  };
  // Angle has no sign; SignedAngle takes its sign from the axis, here positive from forward to
  // right about up. A half turn comes out as +180. Length does not matter, and a zero vector gives
  // 0.
  const Case cases[] = {{Vector3::forward, Vector3::right, 90, 90},  {Vector3::forward, Vector3::left, 90, -90},
                        {Vector3::forward, Vector3::back, 180, 180}, {Vector3::forward, {1, 0, 1}, 45, 45},
                        {Vector3::zero, Vector3::up, 0, 0},          {{0, 0, 3}, {0, 0, 7}, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up), c.signedAboutUp, 1e-3f);
  }
  // In the plane, turning from right to up is positive.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-3f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-3f);
}

TEST(VectorProjection, ProjectsReflectsAndClamps) {
  const Vector3 v{3, 4, 5};
  // The direction need not have unit length: (4 * 2) / (2 * 2) = 2 times (0, 2, 0) is (0, 4, 0).
  // Projecting onto zero, two lines down, gives zero instead of dividing by a zero length.
  EXPECT_EQ(Vector3::Project(v, {0, 2, 0}), Vector3(0, 4, 0));
  EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up), Vector3(3, 0, 5));
  EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
  // Reflection takes away twice the part along the normal: that part is -1, so y goes from -1 to
  // 1.
  EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up), Vector3(1, 1, 0));
  EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::up), Vector2(1, 1));
  // The length 5 is halved to 2.5 with the direction kept. A vector already shorter than the limit
  // is left as it is.
  EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), Vector3(1.5f, 2, 0));
  EXPECT_EQ(Vector3::ClampMagnitude({1, 0, 0}, 2.5f), Vector3(1, 0, 0));
  EXPECT_EQ(Vector4::Project({1, 2, 3, 4}, {0, 0, 0, 2}), Vector4(0, 0, 0, 4));
}

TEST(VectorInterpolation, MovesLerpsAndCombinesComponents) {
  struct Case {
    Vector3 current, target;
    float maxDelta;
    Vector3 expected;
  };
  // The step is measured along the line and not per component: (0, 3, 4) is 5 away, so 2.5 covers
  // half of each part. The row with equal points has no direction to move in and must stay put.
  const Case cases[] = {{Vector3::zero, {10, 0, 0}, 3, {3, 0, 0}},
                        {Vector3::zero, {10, 0, 0}, 20, {10, 0, 0}},
                        {{1, 1, 1}, {1, 1, 1}, 1, {1, 1, 1}},
                        {Vector3::zero, {0, 3, 4}, 2.5f, {0, 1.5f, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
    EXPECT_EQ(Vector3::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
  }
  EXPECT_EQ(Vector3::Lerp(Vector3::zero, {2, 4, 6}, 0.5f), Vector3(1, 2, 3));
  // Lerp holds t at 1, while LerpUnclamped on the next line follows -1 backwards past the start.
  EXPECT_EQ(Vector3::Lerp(Vector3::zero, {2, 4, 6}, 3.0f), Vector3(2, 4, 6));
  EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, {2, 4, 6}, -1.0f), Vector3(-2, -4, -6));
  EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 0.25f), Vector2(0.5f, 1));
  EXPECT_EQ(Vector3::Min({1, 5, 3}, {4, 2, 6}), Vector3(1, 2, 3));
  EXPECT_EQ(Vector3::Max({1, 5, 3}, {4, 2, 6}), Vector3(4, 5, 6));
  EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
  EXPECT_EQ(2.0f * Vector3(1, 2, 3) - Vector3::one, Vector3(1, 3, 5));
  EXPECT_EQ(-Vector2(1, -2) / 2.0f, Vector2(-0.5f, 1));
  Vector3 moved{1, 2, 3};
  // The value goes through (2, 3, 4), (4, 6, 8) and (4, 6, 0) to (1, 1.5, 0).
  moved += Vector3::one;
  moved *= 2;
  moved -= Vector3(0, 0, 8);
  moved /= 4;
  EXPECT_EQ(moved, Vector3(1, 1.5f, 0));
  Vector2Int cell{1, 1};
  cell += Vector2Int::right;
  cell -= Vector2Int::up;
  EXPECT_EQ(cell, Vector2Int(2, 0));
}

TEST(VectorConversion, FlatAndIntegerVectorsConvert) {
  // These initialisations need implicit conversions. Going up to three components sets z to 0;
  // going down to two drops it.
  const Vector3 raised = Vector2(1, 2);
  EXPECT_EQ(raised, Vector3(1, 2, 0));
  const Vector2 flattened = Vector3(1, 2, 3);
  EXPECT_EQ(flattened, Vector2(1, 2));
  const Vector2 fromInt = Vector2Int(3, -4);
  EXPECT_EQ(fromInt, Vector2(3, -4));
  const Vector3 fromInt3 = Vector3Int(1, 2, 3);
  EXPECT_EQ(fromInt3, Vector3(1, 2, 3));
}

TEST(VectorInt, ArithmeticWrapsAndConversionsSaturate) {
  EXPECT_EQ(Vector2Int(1, 2) + Vector2Int(3, 4), Vector2Int(4, 6));
  EXPECT_EQ(Vector2Int(1, 2) * 3, Vector2Int(3, 6));
  // Signed overflow is undefined in C++, so the sum has to be formed in a way that wraps to
  // INT_MIN.
  EXPECT_EQ(Vector2Int(INT_MAX, 0) + Vector2Int::one, Vector2Int(INT_MIN, 1));
  // INT_MIN has no positive counterpart, so negating it gives INT_MIN again.
  EXPECT_EQ(-Vector3Int(INT_MIN, 1, 0), Vector3Int(INT_MIN, -1, 0));
  EXPECT_EQ(Vector2Int(3, 4).sqrMagnitude(), 25);
  EXPECT_FLOAT_EQ(Vector2Int(3, 4).magnitude(), 5.0f);
  // The gap of 2^32 - 1 does not fit an int; subtracting in int would wrap to a distance of 1.
  EXPECT_FLOAT_EQ(Vector2Int::Distance({INT_MIN, 0}, {INT_MAX, 0}), 4294967295.0f);
  EXPECT_EQ(Vector2Int::RoundToInt({2.5f, 3.5f}), Vector2Int(2, 4));
  // Flooring goes down, so -0.5 gives -1, and NaN becomes 0.
  EXPECT_EQ(Vector2Int::FloorToInt({-0.5f, std::numeric_limits<float>::quiet_NaN()}), Vector2Int(-1, 0));
  // Values far outside the range stop at the int limits instead of wrapping.
  EXPECT_EQ(Vector3Int::CeilToInt({0.1f, 1e20f, -1e20f}), Vector3Int(1, INT_MAX, INT_MIN));
  EXPECT_EQ(Vector2Int::Max({1, 5}, {4, 2}), Vector2Int(4, 5));
}

// Damps a point from the origin towards a target, checking every step.
class VectorSmoothDamp : public testing::Test {
 protected:
  Vector3 value_;
  Vector3 velocity_;
  const Vector3 target_{3, -4, 12};
};

TEST_F(VectorSmoothDamp, ConvergesWithoutOvershooting) {
  float previousDistance = Vector3::Distance(value_, target_);
  for (int frame = 0; frame < 240; ++frame) {
    value_ = Vector3::SmoothDamp(value_, target_, velocity_, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    const float distance = Vector3::Distance(value_, target_);
    ASSERT_LE(distance, previousDistance) << "frame " << frame;
    // The start is the origin, so target_ is also the direction of travel. The dot product turns
    // negative once the point has gone beyond the target.
    ASSERT_GE(Vector3::Dot(target_ - value_, target_), 0.0f) << "passed the target";
    previousDistance = distance;
  }
  EXPECT_LT(previousDistance, 0.01f);
  // A fast approach that would pass the target stops on it.
  velocity_ = target_ * 100.0f;
  // The target is 13 away and the velocity is 1300 a second, so half a second would overshoot by
  // far. Both the position and the velocity must settle exactly as in the scalar version.
  value_ = Vector3::SmoothDamp(Vector3::zero, target_, velocity_, 0.3f, Mathf::Infinity, 0.5f);
  EXPECT_EQ(value_, target_);
  EXPECT_EQ(velocity_, Vector3::zero);
}

TEST_F(VectorSmoothDamp, ZeroDeltaTimeChangesNothing) {
  velocity_ = {1, 2, 3};
  // Velocity must survive a zero step unchanged, even with a finite speed limit of 5, so that the
  // motion can go on in the next frame.
  EXPECT_EQ(Vector3::SmoothDamp(value_, target_, velocity_, 0.3f, 5.0f, 0.0f), value_);
  EXPECT_EQ(velocity_, Vector3(1, 2, 3));
  Vector2 velocity2{1, 1};
  EXPECT_EQ(Vector2::SmoothDamp({1, 1}, {5, 5}, velocity2, 0.3f, 5.0f, 0.0f), Vector2(1, 1));
  EXPECT_EQ(velocity2, Vector2(1, 1));
}

}  // namespace
}  // namespace engine
