/*
 * Covers three kinds of numeric range: clamp ranges that limit and interpolate, random ranges that
 * draw values, and an integer range that holds a current value and reports changes. The clamp
 * tests mostly run tables of inputs, while the draw tests count or bound many results, since
 * single draws prove little. The last fixture writes the events of a range into a text list, so
 * their order is checked along with their amounts. Inverted bounds, bounds without width and the
 * ends of the int type recur throughout.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/fixture.h"
#include "framework/values/clamp_range.h"
#include "framework/values/random_range.h"
#include "framework/values/range_int.h"

namespace wx {
namespace {

// The largest finite float. The unclamped inverse interpolation returns it, with either sign,
// where the range has no width to divide by.
constexpr float kMaxFloat = 3.4028235e38f;
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// ---- ClampRangeFloat / ClampRangeInt --------------------------------------------------------

TEST(ClampRangeTest, ClampAndContainsIncludeBothEndsAndHandleInvertedBounds) {
  // The minimum is tested first, which decides the inverted rows: for 1..0 the value 0.5 is below
  // 1 and becomes 1, while 1 is not below the minimum but above the maximum and becomes 0.
  struct Case {
    float min, max, value, clamped;
    bool contained;
  } cases[] = {
      {0, 1, -1, 0, false},
      {0, 1, 0, 0, true},
      {0, 1, 0.5f, 0.5f, true},
      {0, 1, 1, 1, true},
      {0, 1, 2, 1, false},
      // Inverted: below min goes to min, anything else to max, nothing is inside.
      {1, 0, 0.5f, 1, false},
      {1, 0, 1, 0, false},
      {1, 0, 5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.value);
    const ClampRangeFloat floats(c.min, c.max);
    EXPECT_FLOAT_EQ(floats.Clamp(c.value), c.clamped);
    EXPECT_EQ(floats.Contains(c.value), c.contained);
    // The integer range follows the same rule on doubled (whole) values.
    const ClampRangeInt ints(static_cast<int>(c.min * 2), static_cast<int>(c.max * 2));
    EXPECT_EQ(ints.Clamp(static_cast<int>(c.value * 2)), static_cast<int>(c.clamped * 2));
    EXPECT_EQ(ints.Contains(static_cast<int>(c.value * 2)), c.contained);
  }
}

TEST(ClampRangeTest, FloatInterpolation) {
  const ClampRangeFloat unit(0, 1);
  EXPECT_FLOAT_EQ(unit.InverseLerp(2), 1);
  EXPECT_FLOAT_EQ(unit.InverseLerp(-1), 0);
  EXPECT_FLOAT_EQ(unit.InverseLerp(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(unit.Lerp(1.5f), 1);
  EXPECT_FLOAT_EQ(unit.Lerp(-0.5f), 0);
  EXPECT_FLOAT_EQ(unit.LerpUnclamped(1.5f), 1.5f);
  EXPECT_FLOAT_EQ(unit.InverseLerpUnclamped(-1), -1);

  const ClampRangeFloat empty(3, 3);
  for (float value : {-10.0f, 3.0f, 4.0f}) EXPECT_FLOAT_EQ(empty.InverseLerp(value), 0) << value;
  // Only a value above the point gives the positive limit. The point itself counts with the values
  // below it.
  EXPECT_FLOAT_EQ(empty.InverseLerpUnclamped(4), kMaxFloat);
  EXPECT_FLOAT_EQ(empty.InverseLerpUnclamped(3), -kMaxFloat);
  EXPECT_FLOAT_EQ(empty.InverseLerpUnclamped(2), -kMaxFloat);
}

TEST(ClampRangeTest, IntInterpolationTruncatesTowardZero) {
  const ClampRangeInt tens(0, 10);
  struct Case {
    float t;
    // 0.55 * 10 = 5.5 becomes 5, and -0.55 * 10 = -5.5 becomes -5 rather than -6, as rounding down
    // would give.
    int lerp, lerpUnclamped;
  } cases[] = {{0.55f, 5, 5}, {-0.5f, 0, -5}, {-0.55f, 0, -5}, {1.5f, 10, 15}, {0.99f, 9, 9}};
  for (const Case& c : cases) {
    EXPECT_EQ(tens.Lerp(c.t), c.lerp) << c.t;
    EXPECT_EQ(tens.LerpUnclamped(c.t), c.lerpUnclamped) << c.t;
  }
  EXPECT_FLOAT_EQ(tens.InverseLerp(5), 0.5f);
  EXPECT_FLOAT_EQ(tens.InverseLerp(20), 1);
  EXPECT_FLOAT_EQ(tens.InverseLerpUnclamped(20), 2);
  // Same rule as for floats: 8 lies above the single point 7.
  EXPECT_FLOAT_EQ(ClampRangeInt(7, 7).InverseLerpUnclamped(8), kMaxFloat);
  // Far beyond the int range the result saturates instead of being undefined.
  EXPECT_EQ(ClampRangeInt(0, kIntMax).LerpUnclamped(4), kIntMax);
  EXPECT_EQ(ClampRangeInt(0, kIntMax).LerpUnclamped(-4), kIntMin);
}

// ---- Random draws ---------------------------------------------------------------------------

class RandomDrawTest : public engine::testing::EngineTest {
 protected:
  static constexpr int kDraws = 600;

  // How often each value comes up.
  template <class Range>
  std::map<int, int> Histogram(const Range& range) {
    // The map is ordered by value, which lets callers read the smallest and largest draw from its
    // two ends.
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[range.RandomValue()];
    return counts;
  }
};

TEST_F(RandomDrawTest, ClampRangeIntExcludesItsTopWhileRandomRangeIntIncludesIt) {
  const std::map<int, int> clamp = Histogram(ClampRangeInt(1, 3));
  // Only 1 and 2 can come up, because 3 is the excluded top.
  EXPECT_EQ(clamp.size(), 2u);
  EXPECT_GT(clamp.at(1), 0);
  EXPECT_GT(clamp.at(2), 0);
  EXPECT_FALSE(clamp.contains(3));

  const std::map<int, int> random = Histogram(RandomRangeInt(1, 3));
  EXPECT_EQ(random.size(), 3u);
  for (int value : {1, 2, 3}) {
    // About a third each.
    EXPECT_GT(random.at(value), kDraws / 4) << value;
    EXPECT_LT(random.at(value), kDraws * 5 / 12) << value;
  }
}

TEST_F(RandomDrawTest, EmptyInvertedAndExtremeIntRanges) {
  struct Case {
    const char* name;
    std::map<int, int> drawn;
    int lowest, highest;
  } cases[] = {
      {"clamp range with max equal to min", Histogram(ClampRangeInt(4, 4)), 4, 4},
      {"clamp range inverted: above max up to min", Histogram(ClampRangeInt(5, 2)), 3, 5},
      {"random range of one value", Histogram(RandomRangeInt(5, 5)), 5, 5},
      {"random range inverted: max + 2 up to min", Histogram(RandomRangeInt(6, 2)), 4, 6},
      {"random range inverted by one", Histogram(RandomRangeInt(3, 2)), 3, 3},
      {"random range up to the top int", Histogram(RandomRangeInt(kIntMax - 1, kIntMax)), kIntMax - 1, kIntMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both ends have to appear among the draws, so this also fails when a range comes out too
    // narrow.
    EXPECT_EQ(c.drawn.begin()->first, c.lowest);
    EXPECT_EQ(c.drawn.rbegin()->first, c.highest);
  }
  // Every int is possible: draws land on both sides of zero.
  const std::map<int, int> all = Histogram(RandomRangeInt(kIntMin, kIntMax));
  EXPECT_LT(all.begin()->first, 0);
  EXPECT_GT(all.rbegin()->first, 0);
}

TEST_F(RandomDrawTest, FloatDrawsStayWithinTheBoundsInEitherOrder) {
  const ClampRangeFloat clamp(2, 3);
  const RandomRangeFloat random(2, 3);
  const RandomRangeFloat inverted(3, 2);
  for (int i = 0; i < kDraws; ++i) {
    for (float value : {clamp.RandomValue(), random.RandomValue(), inverted.RandomValue()}) {
      // The inverted range 3..2 shares these limits, since float draws do not depend on the order
      // of the bounds.
      ASSERT_GE(value, 2.0f);
      ASSERT_LE(value, 3.0f);
    }
  }
  EXPECT_FLOAT_EQ(RandomRangeFloat(1.5f, 1.5f).RandomValue(), 1.5f);
}

// ---- RangeInt -------------------------------------------------------------------------------

class RangeIntTest : public ::testing::Test {
 protected:
  // Records every event of the range as text, in order.
  void Watch(RangeInt& range) {
    // The amount is the new value minus the old one, so a decrease is recorded with a minus sign.
    range.ValueChanged.Add([this](RangeInt*, int amount) { events.push_back("changed " + std::to_string(amount)); });
    range.MaxValueReached.Add([this](RangeInt*) { events.push_back("max"); });
    range.MinValueReached.Add([this](RangeInt*) { events.push_back("min"); });
  }
  static void ExpectState(const RangeInt& range, int min, int max, int value) {
    EXPECT_EQ(range.MinValue(), min);
    EXPECT_EQ(range.MaxValue(), max);
    EXPECT_EQ(range.Value(), value);
  }
  std::vector<std::string> events;
};

TEST_F(RangeIntTest, SettingTheValueOrABoundClampsAndReportsChangeThenBound) {
  RangeInt range(0, 10, 5);
  Watch(range);
  range.SetValue(12);
  ExpectState(range, 0, 10, 10);
  // 12 is clamped to 10, so the reported amount is the real step from 5, not the requested 7.
  EXPECT_EQ(events, (std::vector<std::string>{"changed 5", "max"}));

  events.clear();
  range.SetValue(10);
  range.SetValue(15);  // beyond the bound the value already sits on
  EXPECT_TRUE(events.empty());

  // The new minimum passes the maximum of 10 and pushes it to 21, one above itself. The value then
  // moves from 10 to 20.
  range.SetMinValue(20);
  ExpectState(range, 20, 21, 20);
  EXPECT_EQ(events, (std::vector<std::string>{"changed 10", "min"}));
}

TEST_F(RangeIntTest, LoweringTheMaximumPushesTheMinimumAndReclampsTheValue) {
  RangeInt range(0, 10, 10);
  Watch(range);
  range.SetValue(3);
  // Clamped to 0, hence a step of -3 and not -7.
  range.SetValue(-4);
  EXPECT_EQ(static_cast<int>(range), 0);
  range.SetMaxValue(-5);
  // The maximum of -5 pushes the minimum down to -6. The value drops from 0 to the new maximum,
  // which reports "max" even though the value fell.
  ExpectState(range, -6, -5, -5);
  EXPECT_EQ(events, (std::vector<std::string>{"changed -7", "changed -3", "min", "changed -5", "max"}));
}

TEST_F(RangeIntTest, ConstructionRepairsInvertedBoundsTheLaterWinning) {
  RangeInt range(5, 3, 0);
  // The maximum of 3 is applied after the minimum of 5 and pushes it to 2. The value 0 is then
  // clamped to 2.
  ExpectState(range, 2, 3, 2);
  RangeInt ordered(-3, 7, 100);
  ExpectState(ordered, -3, 7, 7);
}

TEST_F(RangeIntTest, BoundEventsNeedListenersAndReadTheValueHandlersLeft) {
  RangeInt range(0, 10, 5);
  // Only a minimum listener: reaching the maximum raises nothing.
  range.MinValueReached.Add([this](RangeInt*) { events.push_back("min"); });
  range.SetValue(10);
  EXPECT_TRUE(events.empty());

  // A change handler that pulls the value down to the minimum: the bound is read afterwards.
  RangeInt pulled(0, 10, 5);
  bool pulling = true;
  Watch(pulled);
  pulled.ValueChanged.Add([&](RangeInt* source, int) {
    // The flag lets only the first change pull the value down; the handler also runs for the
    // change it causes.
    if (std::exchange(pulling, false)) source->SetValue(0);
  });
  pulled.SetValue(10);
  EXPECT_EQ(pulled.Value(), 0);
  // The inner SetValue(0) finishes first, with its own change and "min". The outer call then
  // checks the bound, finds 0 instead of 10 and reports "min" a second time, never "max".
  EXPECT_EQ(events, (std::vector<std::string>{"changed 5", "changed -10", "min", "min"}));
}

TEST_F(RangeIntTest, ProgressAcrossTheBounds) {
  EXPECT_FLOAT_EQ(RangeInt(0, 10, 5).Progress(), 0.5f);
  EXPECT_FLOAT_EQ(RangeInt(-10, 10, -10).Progress(), 0);
  EXPECT_FLOAT_EQ(RangeInt(-10, 10, 10).Progress(), 1);
  // The span of all ints does not fit in an int, so it must not be computed as one.
  EXPECT_NEAR(RangeInt(kIntMin, kIntMax, 0).Progress(), 0.5f, 1e-6f);
  // Bounds too close together to tell apart as floats.
  EXPECT_FLOAT_EQ(RangeInt(kIntMax - 1, kIntMax, kIntMax).Progress(), 1);
}

TEST_F(RangeIntTest, ExtremeIntsStayDefined) {
  RangeInt whole(kIntMin, kIntMax, kIntMin);
  Watch(whole);
  whole.SetValue(kIntMax);
  // The true change does not fit in an int: it saturates.
  EXPECT_EQ(events, (std::vector<std::string>{"changed " + std::to_string(kIntMax), "max"}));

  RangeInt top(0, 10, 5);
  top.SetMinValue(kIntMax);
  // No int lies above kIntMax, so the maximum cannot be pushed one further. The minimum gives way
  // instead and the bounds stay one apart.
  ExpectState(top, kIntMax - 1, kIntMax, kIntMax - 1);
  RangeInt bottom(0, 10, 5);
  bottom.SetMaxValue(kIntMin);
  // The mirror case: the minimum takes kIntMin, the maximum ends one above it, and the old value 5
  // is clamped down to that maximum.
  ExpectState(bottom, kIntMin, kIntMin + 1, kIntMin + 1);
}

}  // namespace
}  // namespace wx
