/*
 * Checks the playback of a curve over time and the outputs that turn its value into numbers and
 * vectors. Each test builds the player on an inactive object, adjusts its settings and then
 * activates it, because enabling may start the playback. Frames of known length make the expected
 * values exact fractions of the playing time.
 */
#include "framework/values/curve_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace wx {
namespace {

using engine::Vector3;
using ::testing::Each;
using ::testing::ElementsAre;

class CurvePlayerTest : public engine::testing::EngineTest {
 protected:
  // A player on an inactive object, so that the test decides when it first plays.
  CurvePlayer* MakePlayer() {
    auto* go = Make("player");
    go->SetActive(false);
    return go->AddComponent<CurvePlayer>();
  }
};

TEST_F(CurvePlayerTest, TheDefaultCurveReachesAboutHalfWayAtHalfTimeAndExactlyOneAtTheEnd) {
  CurvePlayer* player = MakePlayer();
  player->gameObject()->SetActive(true);
  EXPECT_EQ(player->Value(), 0);
  RunFor(0.5f, 1 / 60.f);
  EXPECT_NEAR(player->Value(), 0.5f, 0.02f);
  // The run now adds up to 1.1 seconds, past the end, and the value must stop at exactly 1.
  RunFor(0.6f, 1 / 60.f);
  EXPECT_EQ(player->Value(), 1);
  // Nothing moves once the playback has ended.
  player->SetValue(0.25f);
  Tick();
  EXPECT_EQ(player->Value(), 0.25f);
}

TEST_F(CurvePlayerTest, PlayRestartsWithoutResettingTheValue) {
  CurvePlayer* player = MakePlayer();
  player->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  player->time = 2;
  player->gameObject()->SetActive(true);
  Tick(0.25f);
  Tick(0.25f);
  // Two frames of 0.25 make 0.5 of 2 seconds, which is 0.25 on the linear curve.
  EXPECT_FLOAT_EQ(player->Value(), 0.25f);
  player->Play();
  EXPECT_FLOAT_EQ(player->Value(), 0.25f);  // kept through the first frame
  Tick(0.25f);
  // The elapsed time started again from zero: 0.25 of 2 seconds gives 0.125, below the value kept
  // before.
  EXPECT_FLOAT_EQ(player->Value(), 0.125f);
  player->ReceiveMessage("Play");
  // Eight frames of 0.25 cover the 2 seconds exactly.
  RunFor(2, 0.25f);
  EXPECT_EQ(player->Value(), 1);
}

TEST_F(CurvePlayerTest, ItPlaysOnEnableOnlyWhenAskedAndNotAtAllWithoutTime) {
  CurvePlayer* player = MakePlayer();
  player->playOnAwake = false;
  player->gameObject()->SetActive(true);
  Tick(0.25f);
  EXPECT_EQ(player->Value(), 0);
  // A playing time of zero must not be divided by; the value stays as it was.
  player->time = 0;
  player->Play();
  Tick(0.25f);
  EXPECT_EQ(player->Value(), 0);
  // Unscaled time moves it while the game is paused.
  player->time = 1;
  player->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  player->ignoreTimeScale = true;
  world().time().SetTimeScale(0);
  player->Play();
  Tick(0.25f);
  EXPECT_FLOAT_EQ(player->Value(), 0.25f);
}

TEST_F(CurvePlayerTest, TheOutputsRaiseTheirValueBetweenTheSettingsEveryFrame) {
  CurvePlayer* player = MakePlayer();
  // Without a playback nothing overwrites the values that the test sets by hand.
  player->playOnAwake = false;
  auto* number = player->gameObject()->AddComponent<CurvePlayerFloat>();
  // Reset binds the player found on the same object; the vector output below is bound by hand
  // instead.
  number->Reset();
  EXPECT_EQ(number->curvePlayer, player);
  number->valueFrom = 10;
  number->valueTo = 20;
  auto* vector = player->gameObject()->AddComponent<CurvePlayerVector3>();
  vector->curvePlayer = player;
  EXPECT_EQ(vector->valueTo, Vector3(1, 1, 1));
  std::vector<float> numbers;
  std::vector<Vector3> vectors;
  number->onValueUpdate.AddListener([&](float v) { numbers.push_back(v); });
  vector->onValueUpdate.AddListener([&](Vector3 v) { vectors.push_back(v); });
  player->gameObject()->SetActive(true);
  Tick();
  player->SetValue(1.5f);  // outside 0..1 it extrapolates
  Tick();
  // At value 0 the number is 10; at 1.5 it is 10 + 1.5 * (20 - 10) = 25.
  EXPECT_THAT(numbers, ElementsAre(10, 25));
  EXPECT_THAT(vectors, ElementsAre(Vector3(0, 0, 0), Vector3(1.5f, 1.5f, 1.5f)));
  // Without a player nothing is raised.
  number->curvePlayer = nullptr;
  Tick();
  EXPECT_EQ(numbers.size(), 2u);
}

}  // namespace
}  // namespace wx
