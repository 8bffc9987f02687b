/*
 * Checks how animation curves and colour gradients interpolate between timed keys. Both keep their
 * keys sorted by time, hold the end values outside the keys and treat a NaN time as lying before
 * the first key. Curves blend values with tangents given as slopes, and their editing calls report
 * the index a key ends up at, or -1 when refused. Gradients evaluate colour and alpha from two
 * separate key lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/curve.h"
#include "engine/math/gradient.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(AnimationCurveEvaluate, FlatEaseFromZeroToOneIsTheSmoothStep) {
  // Keys given as time and value alone have flat tangents, so both curves are the same. At 0.25
  // they give 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  const AnimationCurve curves[] = {AnimationCurve::EaseInOut(0, 0, 1, 1), AnimationCurve{{0, 0}, {1, 1}}};
  for (const AnimationCurve& curve : curves) {
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    for (float p : {0.0f, 0.1f, 0.25f, 0.6f, 0.75f, 0.9f, 1.0f}) {
      SCOPED_TRACE(p);
      EXPECT_NEAR(curve.Evaluate(p), 3 * p * p - 2 * p * p * p, 1e-6f);
    }
    // The end values hold outside the keys.
    for (float before : {-0.01f, -1.0f, -1e30f, -kInf, kNaN}) EXPECT_EQ(curve.Evaluate(before), 0.0f);
    for (float after : {1.01f, 2.0f, 1e30f, kInf}) EXPECT_EQ(curve.Evaluate(after), 1.0f);
  }
}

TEST(AnimationCurveEvaluate, FewKeysAndTheStandardShapes) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  const AnimationCurve single{{2, 7}};
  EXPECT_EQ(single.Evaluate(-5), 7.0f);
  EXPECT_EQ(single.Evaluate(2), 7.0f);
  EXPECT_EQ(single.Evaluate(9), 7.0f);

  // Tangents are slopes per unit of time, so a straight line stays straight over any interval.
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 4, 8);
  for (float t : {0.5f, 1.0f, 2.0f, 3.7f}) EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-5f);
  const AnimationCurve falling = AnimationCurve::Linear(1, 10, 3, 0);
  // The slope is (0 - 10) / (3 - 1) = -5, so at 2.5 the value is 10 - 5 * 1.5 = 2.5.
  EXPECT_NEAR(falling.Evaluate(2.5f), 2.5f, 1e-5f);

  const AnimationCurve constant = AnimationCurve::Constant(0, 1, 3);
  for (float t : {-1.0f, 0.3f, 0.8f, 5.0f}) EXPECT_EQ(constant.Evaluate(t), 3.0f);

  // With equal start and end times the second key is dropped as a repeat, leaving one key with the
  // first value, 2.
  EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).length(), 1);
  EXPECT_EQ(AnimationCurve::EaseInOut(1, 2, 1, 5).Evaluate(1), 2.0f);
}

TEST(AnimationCurveEvaluate, AnInfiniteTangentMakesAStep) {
  struct Case {
    Keyframe left, right;
  };
  // The step needs just one infinite tangent facing the segment, the left key's outgoing or the
  // right key's incoming, and its sign does not matter. The left value then holds until the right
  // key's exact time.
  const Case cases[] = {{{0, 1, 0, kInf}, {1, 5}}, {{0, 1}, {1, 5, -kInf, 0}}, {{0, 1, 0, kInf}, {1, 5, kInf, 0}}};
  for (const Case& c : cases) {
    const AnimationCurve curve{c.left, c.right, {2, 0}};
    for (float t : {0.0f, 0.25f, 0.5f, 0.999f}) EXPECT_EQ(curve.Evaluate(t), 1.0f) << t;
    EXPECT_EQ(curve.Evaluate(1), 5.0f);
    // The next segment is a normal one.
    EXPECT_FALSE(std::isnan(curve.Evaluate(1.5f)));
    EXPECT_GT(curve.Evaluate(1.5f), 0.0f);
    EXPECT_LT(curve.Evaluate(1.5f), 5.0f);
  }
}

TEST(AnimationCurveKeys, StaySortedByTime) {
  AnimationCurve curve;
  // The result is the index at insertion, which later calls may shift: time 2 enters at 0 and ends
  // at 2 once times 0 and 1 are in.
  EXPECT_EQ(curve.AddKey(2, 20), 0);
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(1, 10), 1);
  EXPECT_EQ(curve.AddKey(1, 99), -1);  // the time is taken
  EXPECT_EQ(curve.AddKey(kNaN, 5), -1);
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve.keys()[1], Keyframe(1, 10));

  // Moving time 0 to 3 carries the key past the keys at 1 and 2, so its index changes from 0 to 2.
  // Callers must go on with the returned index.
  EXPECT_EQ(curve.MoveKey(0, {3, 30}), 2);
  EXPECT_EQ(curve.keys()[0].time, 1.0f);
  EXPECT_EQ(curve.keys()[2], Keyframe(3, 30));
  EXPECT_EQ(curve.MoveKey(0, {1, 11}), 0);  // same time, new value
  EXPECT_EQ(curve.keys()[0].value, 11.0f);
  EXPECT_EQ(curve.MoveKey(0, {2, 0}), -1);  // onto another key: refused
  EXPECT_EQ(curve.keys()[0], Keyframe(1, 11));
  EXPECT_EQ(curve.MoveKey(5, {4, 0}), -1);

  EXPECT_TRUE(curve.RemoveKey(1));
  // Two keys remain after the removal above, so index 2 is now past the end.
  EXPECT_FALSE(curve.RemoveKey(2));
  EXPECT_FALSE(curve.RemoveKey(-1));
  ASSERT_EQ(curve.length(), 2);
  EXPECT_EQ(curve.keys()[1].time, 3.0f);
}

TEST(AnimationCurveKeys, ConstructionSortsAndDropsRepeatedTimes) {
  // A NaN time has no place in the order, so that key is dropped; with the repeated time 2 gone as
  // well, five keys become three.
  const AnimationCurve curve{{2, 1}, {0, 5}, {2, 9}, {kNaN, 3}, {1, 4}};
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve.keys()[0], Keyframe(0, 5));
  EXPECT_EQ(curve.keys()[1], Keyframe(1, 4));
  EXPECT_EQ(curve.keys()[2], Keyframe(2, 1));  // the first key listed at a time wins
}

// Red to blue over 0..1, opaque at the start and transparent from 0.5 on.
class GradientRedToBlue : public testing::Test {
 protected:
  // The colour keys are given in reverse to make the sorting matter. Each key is its value
  // followed by its time, so {0, 0.5f} means alpha 0 at time 0.5.
  void SetUp() override { gradient_.SetKeys({{Color::blue, 1}, {Color::red, 0}}, {{1, 0}, {0, 0.5f}}); }
  Gradient gradient_;
};

TEST_F(GradientRedToBlue, BlendsBetweenKeys) {
  ASSERT_EQ(gradient_.colorKeys()[0].time, 0.0f);  // sorted by time
  EXPECT_EQ(gradient_.Evaluate(0), Color(1, 0, 0, 1));
  // Colour is a quarter of the way from red to blue, but alpha is halfway, since its keys span
  // only 0..0.5.
  EXPECT_EQ(gradient_.Evaluate(0.25f), Color(0.75f, 0, 0.25f, 0.5f));
  EXPECT_EQ(gradient_.Evaluate(0.75f), Color(0.25f, 0, 0.75f, 0));
  EXPECT_EQ(gradient_.Evaluate(1), Color(0, 0, 1, 0));
  // Times are clamped to 0..1.
  EXPECT_EQ(gradient_.Evaluate(-3), gradient_.Evaluate(0));
  EXPECT_EQ(gradient_.Evaluate(7), gradient_.Evaluate(1));
  EXPECT_EQ(gradient_.Evaluate(kNaN), gradient_.Evaluate(0));
}

TEST_F(GradientRedToBlue, FixedModeHoldsBands) {
  gradient_.mode = GradientMode::Fixed;
  // Replaces the colour keys only; the alpha keys from SetUp stay in force. A band includes its
  // own key's time, so 0.25 is still red and 0.3 is already green, and the last colour also fills
  // the time after its key.
  gradient_.SetColorKeys({{Color::red, 0.25f}, {Color::green, 0.5f}, {Color::blue, 0.75f}});
  struct Case {
    float time;
    Color expected;
  };
  const Case cases[] = {{0.0f, Color::red},   {0.25f, Color::red},       {0.3f, Color::green},
                        {0.5f, Color::green}, {0.6f, Color(0, 0, 1, 0)}, {1.0f, Color(0, 0, 1, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    const Color color = gradient_.Evaluate(c.time);
    // Rebuilt from three channels so that both alphas default to 1 and only the colour is
    // compared.
    EXPECT_EQ(Color(color.r, color.g, color.b), Color(c.expected.r, c.expected.g, c.expected.b));
  }
  // Alpha bands too: each alpha key holds back to the key before it.
  EXPECT_EQ(gradient_.Evaluate(0).a, 1.0f);
  // Time 0.2 lies after the alpha key at 0, so it already takes the value of the key at 0.5.
  EXPECT_EQ(gradient_.Evaluate(0.2f).a, 0.0f);
}

TEST(GradientEmpty, WithoutKeysIsOpaqueWhite) {
  Gradient gradient;
  EXPECT_EQ(gradient.Evaluate(0.5f), Color::white);
  // A single key covers all times, and alpha stays 1 while there are no alpha keys.
  gradient.SetColorKeys({{Color::red, 0.5f}});
  EXPECT_EQ(gradient.Evaluate(0), Color::red);
  EXPECT_EQ(gradient.Evaluate(1), Color::red);
}

}  // namespace
}  // namespace engine
