/*
 * Checks that the random generator repeats its sequences, keeps to its bounds and spreads evenly,
 * and that the cryptographic source fills buffers with differing bytes. Sequence tests compare
 * whole runs of mixed draws, because all kinds of draw move the same state on. Range and shape
 * tests use fixed seeds, so their statistical limits give the same verdict on every run until the
 * way draws are made changes.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace engine {
namespace {

// A mixed run of draws, as game code makes them.
std::vector<float> Draws(Random& random, int count) {
  // The generator comes by reference and is left advanced, so a second call on it continues the
  // sequence. Order and kind of the draws are part of what is compared.
  std::vector<float> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(random.value());
    out.push_back(static_cast<float>(random.Range(-50, 50)));
    out.push_back(random.Range(-2.0f, 7.0f));
    out.push_back(random.onUnitSphere().x);
  }
  return out;
}

TEST(RandomSequence, TheSameSeedGivesTheSameSequence) {
  Random a(42);
  Random b(42);
  Random other(43);
  const std::vector<float> first = Draws(a, 100);
  EXPECT_EQ(first, Draws(b, 100));
  EXPECT_NE(first, Draws(other, 100));

  Random reseeded(7);
  Draws(reseeded, 10);
  // Reseeding after some draws must leave no trace of them, or the run would differ from that of a
  // new generator.
  reseeded.InitState(42);
  EXPECT_EQ(Draws(reseeded, 100), first);

  // Negative seeds are seeds like any other.
  Random negative;
  // As 32 unsigned bits, -1 is 0xFFFFFFFF, so both generators start from the same seed.
  negative.InitState(-1);
  Random allBits(0xFFFFFFFFu);
  EXPECT_EQ(Draws(negative, 20), Draws(allBits, 20));
}

TEST(RandomSequence, ASavedStateResumesTheSameSequence) {
  Random random(2024);
  Draws(random, 13);
  const Random::State saved = random.state();
  const std::vector<float> next = Draws(random, 50);
  EXPECT_NE(random.state(), saved);

  random.SetState(saved);
  EXPECT_EQ(random.state(), saved);
  EXPECT_EQ(Draws(random, 50), next);

  // The state holds all that a sequence depends on, so the seed this generator started with makes
  // no difference.
  Random elsewhere(1);
  elsewhere.SetState(saved);
  // The draws above moved this generator on, so it goes back to the saved state before the two are
  // compared.
  random.SetState(saved);
  EXPECT_EQ(Draws(elsewhere, 50), Draws(random, 50));

  // The all-zero state would only ever give 0: it restarts the default sequence instead.
  Random zeroed(5);
  zeroed.SetState(Random::State{});
  Random fresh;
  EXPECT_EQ(zeroed.state(), fresh.state());
}

TEST(RandomIntRange, ExcludesTheMaximumAndReachesBothEnds) {
  struct Case {
    int min, max;
    int lowest, highest;  // what the draws must reach, and never pass
  };
  // The first argument can be drawn and the second cannot, whichever is larger: 5, 2 gives 3 to 5.
  // Equal arguments give that value itself. The cases at INT_MIN and INT_MAX would show an
  // overflow at the ends.
  const Case cases[] = {{0, 3, 0, 2},
                        {-2, 2, -2, 1},
                        {10, 11, 10, 10},
                        {5, 2, 3, 5},
                        {7, 7, 7, 7},
                        {-1, -3, -2, -1},
                        {INT_MAX - 2, INT_MAX, INT_MAX - 2, INT_MAX - 1},
                        {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 1}};
  Random random(99);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    std::set<int> seen;
    // At most four values are possible in a case, so 400 draws leave practically no chance of
    // missing an end.
    for (int i = 0; i < 400; ++i) {
      const int drawn = random.Range(c.min, c.max);
      ASSERT_GE(drawn, c.lowest);
      ASSERT_LE(drawn, c.highest);
      seen.insert(drawn);
    }
    EXPECT_EQ(*seen.begin(), c.lowest);
    EXPECT_EQ(*seen.rbegin(), c.highest);
  }
}

TEST(RandomIntRange, CoversTheFullIntRangeWithoutBias) {
  Random random(5);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 1000; ++i) {
    // This span is 2^32 - 1, more than an int can hold.
    const int drawn = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(drawn, INT_MAX);
    negative |= drawn < 0;
    positive |= drawn > 0;
  }
  EXPECT_TRUE(negative && positive);

  // A span of 3 * 2^30: taking 32 random bits modulo the span would put half of the draws in
  // the first third.
  constexpr int kMin = INT_MIN;
  constexpr int kMax = 1 << 30;  // kMin + 3 * 2^30
  constexpr std::int64_t kThird = std::int64_t{1} << 30;
  int inFirstThird = 0;
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) {
    // Widened before subtracting, because the difference can come close to 3 * 2^30 and would
    // overflow an int.
    if (static_cast<std::int64_t>(random.Range(kMin, kMax)) - kMin < kThird) ++inFirstThird;
  }
  // An even spread puts 10000 of the 30000 draws here. The modulo method would give about 15000,
  // far outside the tolerance.
  EXPECT_NEAR(static_cast<double>(inFirstThird) / kDraws, 1.0 / 3.0, 0.02);
}

TEST(RandomFloatRange, StaysWithinBothEndsInEitherOrder) {
  struct Case {
    float a, b;
  };
  // For the last pair the width, hi - lo, is infinite in float, so an implementation that computes
  // it that way would leave the bounds.
  const Case cases[] = {{2, 5}, {5, 2}, {-1, 1}, {3, 3}, {0, 1e-30f}, {-FLT_MAX, FLT_MAX}};
  Random random(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
    const float lo = std::min(c.a, c.b);
    const float hi = std::max(c.a, c.b);
    // Summed in double, since adding values near FLT_MAX would overflow a float.
    double sum = 0;
    for (int i = 0; i < 2000; ++i) {
      const float drawn = random.Range(c.a, c.b);
      ASSERT_GE(drawn, lo);
      ASSERT_LE(drawn, hi);
      sum += drawn;
    }
    // The tolerance is 5% of the width: for 2 and 5 the mean must be within 0.15 of 3.5. For 3 and
    // 3 it is zero, so every draw must be exactly 3.
    EXPECT_NEAR(sum / 2000, (static_cast<double>(lo) + hi) / 2, (static_cast<double>(hi) - lo) * 0.05);
  }
  double sum = 0;
  for (int i = 0; i < 2000; ++i) {
    const float v = random.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  EXPECT_NEAR(sum / 2000, 0.5, 0.03);
}

TEST(RandomShapes, PointsAndRotationsHaveTheirShape) {
  Random random(3);
  int innerCircle = 0;
  int innerBall = 0;
  Vector3 sphereSum;
  for (int i = 0; i < 2000; ++i) {
    const Vector2 disc = random.insideUnitCircle();
    ASSERT_LE(disc.magnitude(), 1.0f + 1e-6f);
    // The comparison adds 0 or 1. If the radius were drawn evenly, half of the points would count
    // here and not a quarter.
    innerCircle += disc.magnitude() < 0.5f;
    const Vector3 ball = random.insideUnitSphere();
    ASSERT_LE(ball.magnitude(), 1.0f + 1e-6f);
    innerBall += ball.magnitude() < 0.5f;
    const Vector3 sphere = random.onUnitSphere();
    ASSERT_NEAR(sphere.magnitude(), 1.0f, 1e-5f);
    sphereSum += sphere;
    const Quaternion q = random.rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
  // Even densities: a quarter of the disc's area and an eighth of the ball's volume lie within
  // half the radius, and sphere points balance round the centre.
  EXPECT_NEAR(innerCircle / 2000.0, 0.25, 0.04);
  EXPECT_NEAR(innerBall / 2000.0, 0.125, 0.03);
  // The mean of 2000 even, independent unit vectors has a typical length of about 1 / sqrt(2000) =
  // 0.022, so 0.06 leaves room for chance.
  EXPECT_LT((sphereSum / 2000.0f).magnitude(), 0.06f);
}

TEST(CryptoRandom, FillsBuffersWithFreshBytes) {
  std::array<std::uint8_t, 1000> a{};
  std::array<std::uint8_t, 1000> b{};
  ASSERT_TRUE(CryptoRandomBytes(a));
  ASSERT_TRUE(CryptoRandomBytes(b));
  EXPECT_NE(a, b);
  // Among 1000 even bytes about 251 of the 256 values are expected; a count of 200 or less would
  // mean a poor spread.
  EXPECT_GT(std::set<std::uint8_t>(a.begin(), a.end()).size(), 200u);
  // An empty buffer counts as success, not as an error.
  EXPECT_TRUE(CryptoRandomBytes({}));
}

}  // namespace
}  // namespace engine
