/*
 * Exercises the easing curves, which are looked up by number with easing::Get and called as
 * f(start, end, t). The tests pin the exact endpoints, find which curves swing outside the range,
 * compare sampled points with a table, and fix the numbering and names. Since curves are
 * identified by number alone, reordering them breaks kOvershooting and both tables of
 * expectations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/math/easing.h"

namespace engine {
namespace {

// The curves that swing outside start..end on the way (spring, back, elastic, punch).
const std::set<int> kOvershooting = {22, 26, 27, 28, 29, 30, 31, 32};

TEST(Easing, EveryCurveStartsAtStartAndEndsAtEnd) {
  struct Range {
    float start, end;
  };
  // The ranges cover a falling one, an empty one (100 to 100) and one spanning nine orders of
  // magnitude. Comparison is exact, so a curve may not leave a rounding error at t = 0 or t = 1.
  const Range ranges[] = {{0, 1}, {2, -3}, {0.1f, 0.7f}, {-5, 5}, {100, 100}, {1e-3f, 1e6f}};
  for (int i = 0; i < easing::kCount; ++i) {
    SCOPED_TRACE(easing::Name(i));
    const easing::Function f = easing::Get(i);
    for (const Range& r : ranges) {
      EXPECT_EQ(f(r.start, r.end, 0.0f), r.start) << r.start << " -> " << r.end;
      EXPECT_EQ(f(r.start, r.end, 1.0f), r.end) << r.start << " -> " << r.end;
    }
  }
}

TEST(Easing, OnlySpringBackElasticAndPunchLeaveTheRange) {
  for (int i = 0; i < easing::kCount; ++i) {
    SCOPED_TRACE(easing::Name(i));
    const easing::Function f = easing::Get(i);
    // Starting at 0 and 1 means these move when a sample falls outside the range, not before.
    float lowest = 0;
    float highest = 1;
    for (int step = 1; step < 200; ++step) {
      const float value = f(0, 1, static_cast<float>(step) / 200.0f);
      ASSERT_FALSE(std::isnan(value));
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
    // The 1e-4 margin keeps plain rounding error from counting as an excursion.
    const bool leftRange = lowest < -1e-4f || highest > 1 + 1e-4f;
    // This works both ways: an unlisted curve that strays fails, and so does a listed one that
    // stays inside.
    EXPECT_EQ(leftRange, kOvershooting.count(i) == 1) << lowest << ".." << highest;
  }
}

TEST(Easing, CurvesHaveTheirTextbookValues) {
  struct Case {
    int index;
    float t, expected;
  };
  // Index 0 at 0.5 is 0.5 squared, 0.25, and index 12 is 1 - cos(45 degrees), 0.29289. Index 2 is
  // also sampled at 0.25, because at the midpoint a symmetric curve gives 0.5 whatever its power.
  const Case cases[] = {
      {0, 0.5f, 0.25f},      {1, 0.5f, 0.75f},     {2, 0.25f, 0.125f},      {2, 0.5f, 0.5f},
      {3, 0.5f, 0.125f},     {4, 0.5f, 0.875f},    {5, 0.5f, 0.5f},         {6, 0.5f, 0.0625f},
      {7, 0.5f, 0.9375f},    {8, 0.5f, 0.5f},      {9, 0.5f, 0.03125f},     {10, 0.5f, 0.96875f},
      {11, 0.5f, 0.5f},      {12, 0.5f, 0.29289f}, {13, 0.5f, 0.70711f},    {14, 0.5f, 0.5f},
      {15, 0.5f, 0.03125f},  {16, 0.5f, 0.96875f}, {17, 0.5f, 0.5f},        {18, 0.5f, 0.13397f},
      {19, 0.5f, 0.86603f},  {20, 0.5f, 0.5f},     {21, 0.3f, 0.3f},        {23, 0.5f, 0.234375f},
      {24, 0.5f, 0.765625f}, {25, 0.5f, 0.5f},     {26, 0.5f, -0.0876975f}, {27, 0.5f, 1.0876975f},
      {28, 0.5f, 0.5f},      {31, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << easing::Name(c.index) << " at " << c.t);
    EXPECT_NEAR(easing::Get(c.index)(0, 1, c.t), c.expected, 1e-5f);
  }
  // Curves scale with the range: the same shape from 10 down to 2.
  EXPECT_NEAR(easing::Get(0)(10, 2, 0.5f), 8.0f, 1e-5f);
}

TEST(Easing, NamesFollowTheFixedOrderAndUnknownNumbersAreLinear) {
  EXPECT_EQ(easing::Name(0), "easeInQuad");
  EXPECT_EQ(easing::Name(14), "easeInOutSine");
  EXPECT_EQ(easing::Name(easing::kLinear), "linear");
  EXPECT_EQ(easing::Name(22), "spring");
  EXPECT_EQ(easing::Name(23), "easeInBounce");
  EXPECT_EQ(easing::Name(31), "easeInOutElastic");
  EXPECT_EQ(easing::Name(32), "punch");
  EXPECT_EQ(easing::Name(33), "");
  EXPECT_EQ(easing::Name(-1), "");
  std::set<std::string> names;
  for (int i = 0; i < easing::kCount; ++i) names.emplace(easing::Name(i));
  // The set drops duplicates, so matching kCount proves that no two curves share a name.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(easing::kCount));

  for (int unknown : {-1, 33, 1000}) {
    EXPECT_EQ(easing::Get(unknown), easing::Get(easing::kLinear));
    // Linear from 2 to 4 at 0.25 is 2 + 2 * 0.25 = 2.5.
    EXPECT_FLOAT_EQ(easing::Get(unknown)(2, 4, 0.25f), 2.5f);
  }
}

}  // namespace
}  // namespace engine
