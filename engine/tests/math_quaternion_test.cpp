/*
 * Checks Quaternion against vectors it rotates and angles it is built from. The two helpers
 * compare results where plain equality is too strict: Euler angles round the circle, and rotations
 * regardless of the quaternion's sign. The tests go from Euler conversion and its order of axes
 * through composing and interpolating to building a rotation from directions, with zero-length and
 * opposite inputs among the cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace engine {
namespace {

// Euler components compared round the circle, so 359.9999 matches 0.
void ExpectSameAngles(Vector3 actual, Vector3 expected) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(Mathf::DeltaAngle(actual[i], expected[i]), 0.0f, 1e-2f)
        << "component " << i << " of " << actual << ", expected " << expected;
    // The comparison round the circle would accept -90 for 270, so the range 0 to 360 is checked
    // separately.
    EXPECT_GE(actual[i], 0.0f);
    EXPECT_LT(actual[i], 360.0f);
  }
}

// The same turn, whichever sign the quaternion has.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
  // Angle treats q and -q as the same turn, which operator== does not.
  EXPECT_LT(Quaternion::Angle(actual, expected), 0.05f) << actual << " vs " << expected;
}

TEST(QuaternionEuler, MinusNinetyAboutUpReadsBackAs270) {
  const Vector3 angles = Quaternion::AngleAxis(-90.0f, Vector3::up).eulerAngles();
  EXPECT_NEAR(angles.x, 0.0f, 1e-4f);
  EXPECT_NEAR(angles.y, 270.0f, 1e-3f);
  EXPECT_NEAR(angles.z, 0.0f, 1e-4f);
  ExpectSameAngles(Quaternion::Euler(0, -90, 0).eulerAngles(), {0, 270, 0});
}

TEST(QuaternionEuler, AnglesRoundTripInTheEnginesRange) {
  struct Case {
    Vector3 euler;
    Vector3 readBack;
  };
  // The second triple is what eulerAngles must report, in 0..360: -30 comes back as 330. An x of
  // 120 folds to 180 - 120 = 60. At x = 90, y - z = 30 - 40 = -10 reads as 350; at x = 270, y + z
  // = 70.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{10, 200, 350}, {10, 200, 350}},
      {{80, 10, 20}, {80, 10, 20}},
      {{300, 120, 5}, {300, 120, 5}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{0, 720 + 15, 0}, {0, 15, 0}},
      // X beyond +-90 has an equivalent with x folded back and y, z half a turn round.
      {{120, 0, 0}, {60, 180, 180}},
      // At the poles only y - z (x = 90) or y + z (x = 270) is defined; it goes into y.
      {{90, 30, 40}, {90, 350, 0}},
      {{270, 30, 40}, {270, 70, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.euler);
    const Quaternion q = Quaternion::Euler(c.euler);
    ExpectSameAngles(q.eulerAngles(), c.readBack);
    // The angles read back may differ from those put in, so rebuilding from them proves that they
    // still describe the same turn.
    ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q);
  }
}

TEST(QuaternionEuler, AppliesZThenXThenY) {
  struct Case {
    Vector3 euler, input, expected;
  };
  // The last row shows the order: Z turns up to left, then Y turns left to forward. Turning about
  // Y first would leave up alone, and Z would then give left.
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward, Vector3::right},
      {{90, 0, 0}, Vector3::forward, Vector3::down},
      {{0, 0, 90}, Vector3::right, Vector3::up},
      {{90, 90, 0}, Vector3::forward, Vector3::down},  // Y then X would give right
      {{0, 90, 90}, Vector3::up, Vector3::forward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler << " on " << c.input);
    EXPECT_EQ(Quaternion::Euler(c.euler) * c.input, c.expected);
  }
}

TEST(QuaternionAxis, AngleAxisRoundTrips) {
  float angle = 0;
  Vector3 axis;
  // The axis need not have unit length; the one read back does.
  Quaternion::AngleAxis(60, {1, 1, 0}).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 60.0f, 1e-3f);
  EXPECT_EQ(axis, Vector3(1, 1, 0).normalized());

  Quaternion::AngleAxis(-90, Vector3::up).ToAngleAxis(angle, axis);
  // The angle comes back positive, so -90 about up is reported as 90 about down.
  EXPECT_NEAR(angle, 90.0f, 1e-3f);
  EXPECT_EQ(axis, Vector3::down);

  // No turn has no axis of its own; right is returned along with the angle 0.
  Quaternion::identity.ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_EQ(axis, Vector3::right);
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity);
}

TEST(QuaternionAlgebra, ComposesInvertsAndCompares) {
  const Quaternion a = Quaternion::Euler(10, 20, 30);
  const Quaternion b = Quaternion::Euler(-40, 75, 5);
  const Vector3 v{1, 2, 3};
  // The right-hand factor acts first: a * b turns by b, then by a.
  EXPECT_EQ((a * b) * v, a * (b * v));
  EXPECT_EQ(a * Quaternion::Inverse(a), Quaternion::identity);
  EXPECT_EQ(Quaternion::Inverse(a) * (a * v), v);
  EXPECT_EQ(Quaternion(), Quaternion::identity);

  // The same turn with the opposite sign is not equal, though the angle between them is 0.
  const Quaternion negated{-a.x, -a.y, -a.z, -a.w};
  EXPECT_FALSE(a == negated);
  EXPECT_EQ(Quaternion::Angle(a, negated), 0.0f);
  // Equality has a small tolerance: 0.01 degrees apart still matches, a whole degree does not.
  EXPECT_TRUE(a == Quaternion::Euler(10, 20, 30.01f));
  EXPECT_FALSE(a == Quaternion::Euler(10, 20, 31));
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  // A zero quaternion has no direction to scale to unit length, so the identity takes its place.
  EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity);
  EXPECT_EQ(Quaternion(0, 0, 0, 2).normalized(), Quaternion::identity);
}

TEST(QuaternionInterpolation, SlerpLerpAndRotateTowards) {
  const Quaternion start = Quaternion::identity;
  const Quaternion end = Quaternion::Euler(0, 90, 0);
  ExpectSameRotation(Quaternion::Slerp(start, end, 0.5f), Quaternion::Euler(0, 45, 0));
  // Slerp clamps t to 1, while SlerpUnclamped goes on past the end: twice 90 is 180.
  ExpectSameRotation(Quaternion::Slerp(start, end, 2.0f), end);
  ExpectSameRotation(Quaternion::SlerpUnclamped(start, end, 2.0f), Quaternion::Euler(0, 180, 0));
  // Halfway, the normalised linear blend meets the arc by symmetry. At other values of t the two
  // may differ.
  ExpectSameRotation(Quaternion::Lerp(start, end, 0.5f), Quaternion::Euler(0, 45, 0));
  // Interpolation takes the short way even when the target has the other sign.
  const Quaternion negatedEnd{-end.x, -end.y, -end.z, -end.w};
  ExpectSameRotation(Quaternion::Slerp(start, negatedEnd, 0.5f), Quaternion::Euler(0, 45, 0));
  // Slerp's usual formula divides by the sine of the angle, which is almost 0 for ends this close.
  // A NaN result would fail the comparison.
  ExpectSameRotation(Quaternion::Slerp(start, Quaternion::Euler(0, 0.01f, 0), 0.5f), Quaternion::Euler(0, 0.005f, 0));

  EXPECT_NEAR(Quaternion::Angle(start, Quaternion::RotateTowards(start, end, 30)), 30.0f, 1e-2f);
  // The limit of 120 exceeds the 90 degrees left, so the result is the end itself. With nothing
  // left to turn, below, the rotation stays as it is.
  EXPECT_EQ(Quaternion::RotateTowards(start, end, 120), end);
  EXPECT_EQ(Quaternion::RotateTowards(end, end, 5), end);
}

TEST(QuaternionLook, LooksAlongForwardWithUpKeptUp) {
  ExpectSameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
  ExpectSameRotation(Quaternion::LookRotation(Vector3::forward), Quaternion::identity);
  ExpectSameRotation(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0));
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
  // Looking straight up has no usable up: forward turns onto it directly.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);

  const Vector3 forward{1, 2, 3};
  const Quaternion look = Quaternion::LookRotation(forward, {0, 1, 1});
  EXPECT_EQ(look * Vector3::forward, forward.normalized());
  // The given up leans towards forward (their dot product is 5), so it cannot be used as it is.
  // The resulting up must be perpendicular to forward and still on the side of the one requested.
  EXPECT_NEAR(Vector3::Dot(look * Vector3::up, forward), 0.0f, 1e-5f);
  EXPECT_GT(Vector3::Dot(look * Vector3::up, Vector3(0, 1, 1)), 0.0f);
}

TEST(QuaternionLook, FromToRotationTurnsOneDirectionOntoAnother) {
  struct Case {
    Vector3 from, to;
  };
  // Opposite directions have a zero cross product and so no unique axis, but still need a half
  // turn. The last pair differs in length alone and needs no turn.
  const Case cases[] = {{Vector3::right, Vector3::up},
                        {{1, 2, 3}, {-3, 0, 1}},
                        {Vector3::forward, Vector3::back},
                        {Vector3::right, Vector3::left},
                        {{0, 5, 0}, {0, 2, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    EXPECT_EQ(Quaternion::FromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized());
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::up, Vector3::up), Quaternion::identity);
  // A zero vector points nowhere, so there is nothing to turn and the identity comes back.
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

}  // namespace
}  // namespace engine
