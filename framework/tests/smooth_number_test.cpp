/*
 * Checks two number components that are driven by frame ticks. The first keeps a target apart from
 * the shown value: a write moves the target, each Tick brings the shown value closer and raises a
 * change event, and a snap ends the motion. The second watches another number and publishes its
 * change per second as its own value. Both fixtures collect event amounts in a list, so a test can
 * read a motion back step by step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "framework/numbers/float_behaviour.h"
#include "framework/numbers/number_behaviour_change_speed.h"
#include "framework/numbers/smooth_number_behaviour.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SmoothNumberTest : public engine::testing::EngineTest {
 protected:
  // The value seen by each change event, and its amount.
  struct Seen {
    float value;
    float amount;
  };
  std::vector<Seen> seen;

  // The handler writes to the fixture's single list, so a test that made two numbers would get
  // their events mixed.
  SmoothNumberBehaviour* MakeSmooth() {
    auto* number = Make("bar")->AddComponent<SmoothNumberBehaviour>();
    number->ValueAsFloatChanged.Add([this](NumberBehaviour* n, float amount) {
      seen.push_back({n->ValueAsFloat(), amount});
    });
    return number;
  }
  // Hands over the list and leaves an empty one behind, so the next call reports only later
  // events.
  std::vector<Seen> TakeSeen() { return std::exchange(seen, {}); }
};

TEST_F(SmoothNumberTest, AWriteSetsAClampedTargetThatTheValueGlidesToAndSnapsOnto) {
  SmoothNumberBehaviour* bar = MakeSmooth();
  // The range ends at 1 here, so writing 5 gives a target of 1. The shown value and the event list
  // do not change before a Tick.
  bar->SetValueAsFloat(5);
  EXPECT_EQ(bar->TargetValue(), 1);
  EXPECT_EQ(bar->ValueAsFloat(), 0);
  EXPECT_THAT(TakeSeen(), IsEmpty());
  float last = 0;
  int frames = 0;
  // The limit of 600 frames ends the loop if the value never arrives, and the assertion after it
  // then fails instead of the test hanging.
  while (bar->ValueAsFloat() < 1 && frames < 600) {
    Tick();
    ++frames;
    EXPECT_GT(bar->ValueAsFloat(), last);  // it rises every frame
    last = bar->ValueAsFloat();
  }
  ASSERT_EQ(bar->ValueAsFloat(), 1);
  const std::vector<Seen> changes = TakeSeen();
  // Each Tick raised exactly one event, and the write itself raised none.
  EXPECT_EQ(changes.size(), static_cast<std::size_t>(frames));
  // The last step lands on the target from within the snap distance, and the motion stops.
  EXPECT_EQ(changes.back().value, 1);
  EXPECT_GT(changes.back().amount, 0);
  EXPECT_LT(changes.back().amount, 0.05f);
  EXPECT_EQ(bar->currentVelocity, 0);
  Tick();
  EXPECT_THAT(TakeSeen(), IsEmpty());
}

TEST_F(SmoothNumberTest, WithoutSnappingTheValueApproachesByDampingAlone) {
  SmoothNumberBehaviour* bar = MakeSmooth();
  // A threshold of 0 turns snapping off, and the limit of 100 is far above what a move of 1 needs,
  // so damping alone shapes the steps.
  bar->snapThreshold = 0;
  bar->SetMaxSpeed(100);
  bar->SetValueAsFloat(1);
  RunFor(0.5f, 1 / 60.f);
  const std::vector<Seen> changes = TakeSeen();
  // Half a second in steps of 1/60 makes 30 frames, with one event each.
  EXPECT_EQ(changes.size(), 30u);
  for (const Seen& s : changes) EXPECT_GT(s.amount, 0);
  EXPECT_GT(bar->ValueAsFloat(), 0.99f);
}

TEST_F(SmoothNumberTest, TheShownValueCanBeMovedApartFromTheTarget) {
  SmoothNumberBehaviour* bar = MakeSmooth();
  bar->SetValueInstantly(0.3f);
  bar->SetValueInstantly(0.3f);
  // The second write changes nothing and raises no event, which leaves the single step from 0 to
  // 0.3.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FLOAT_EQ(TakeSeen()[0].amount, 0.3f);
  // Moves the shown value only. The target stays at 0.3, so the next Tick pulls the value down
  // from 0.8.
  bar->SetCurrentValue(0.8f);
  EXPECT_EQ(bar->ValueAsFloat(), 0.8f);
  EXPECT_EQ(bar->TargetValue(), 0.3f);
  Tick();
  EXPECT_LT(bar->ValueAsFloat(), 0.8f);
  // Narrowing the range moves neither the target nor the value until the next write.
  bar->SetValueInstantly(0.9f);
  bar->SetMaxValueAsFloat(0.5f);
  EXPECT_EQ(bar->TargetValue(), 0.9f);
  EXPECT_EQ(bar->ValueAsFloat(), 0.9f);
  // This write is clamped to the new maximum, taking the value from 0.9 to 0.5. Likewise, with the
  // minimum at 0.2, writing -4 below gives a target of 0.2.
  bar->SetValueToMaxInstantly();
  EXPECT_EQ(bar->ValueAsFloat(), 0.5f);
  bar->SetMinValueAsFloat(0.2f);
  bar->SetValueToMinInstantly();
  EXPECT_EQ(bar->ValueAsFloat(), 0.2f);
  bar->SetValueAsFloat(-4);
  EXPECT_EQ(bar->TargetValue(), 0.2f);
}

TEST_F(SmoothNumberTest, AnEnabledNumberStartsOnItsTargetAtRest) {
  SmoothNumberBehaviour* bar = MakeSmooth();
  EXPECT_EQ(bar->TargetValue(), 0);  // no target yet: the shown value
  bar->SetValueAsFloat(1);
  // Leaves the value under way with some velocity, so the new enable has both to reset.
  Tick();
  EXPECT_NE(bar->currentVelocity, 0);
  bar->SetEnabled(false);
  bar->SetEnabled(true);
  EXPECT_EQ(bar->ValueAsFloat(), 1);
  EXPECT_EQ(bar->currentVelocity, 0);
  // Negative settings are raised to 0 rather than stored.
  bar->SetSmoothTime(-1);
  bar->SetMaxSpeed(-1);
  EXPECT_EQ(bar->SmoothTime(), 0);
  EXPECT_EQ(bar->MaxSpeed(), 0);
}

TEST_F(SmoothNumberTest, APausedGameHoldsTheValueUnlessItIgnoresTheTimeScale) {
  SmoothNumberBehaviour* bar = MakeSmooth();
  // Scaled frame time is now zero, so a Tick does not move the value until ignoreTimeScale is set.
  world().time().SetTimeScale(0);
  bar->SetValueAsFloat(1);
  Tick();
  EXPECT_EQ(bar->ValueAsFloat(), 0);
  bar->ignoreTimeScale = true;
  Tick();
  EXPECT_GT(bar->ValueAsFloat(), 0);
}

// --- Change speed ------------------------------------------------------------------------------

class ChangeSpeedTest : public engine::testing::EngineTest {
 protected:
  FloatBehaviour* observed = nullptr;
  NumberBehaviourChangeSpeed* speed = nullptr;
  std::vector<float> amounts;

  void SetUp() override {
    observed = Make("hp")->AddComponent<FloatBehaviour>();
    observed->maxValue = 100;
    observed->currentValue = 10;
    auto* go = Make("speed");
    // Kept inactive until the source and the handler are in place, so the component wakes with a
    // number to observe and takes 10 as its starting point.
    go->SetActive(false);
    speed = go->AddComponent<NumberBehaviourChangeSpeed>();
    speed->numberBehaviour = observed;
    speed->ValueAsFloatChanged.Add([this](NumberBehaviour*, float amount) { amounts.push_back(amount); });
    go->SetActive(true);
  }
};

TEST_F(ChangeSpeedTest, MeasuresUnitsPerSecondAndWidensItsRangeToEverySpeed) {
  speed->speedUpdateInterval = 0.5f;
  Tick(0.25f);
  observed->SetValue(12.f);
  Tick(0.25f);
  // The first Tick covers only half of the interval. The second completes it: (12 - 10) / 0.5 = 4.
  EXPECT_FLOAT_EQ(speed->Value(), 4);
  EXPECT_FLOAT_EQ(speed->MaxValue(), 4);
  EXPECT_EQ(speed->MinValue(), 0);
  speed->speedUpdateInterval = 0.25f;
  observed->SetValue(11.f);
  Tick(0.25f);
  // One Tick now fills the interval: (11 - 12) / 0.25 = -4. The minimum drops to -4 and the
  // maximum keeps the earlier 4.
  EXPECT_FLOAT_EQ(speed->Value(), -4);
  EXPECT_FLOAT_EQ(speed->MinValue(), -4);
  EXPECT_FLOAT_EQ(speed->MaxValue(), 4);
  Tick(0.25f);
  EXPECT_EQ(speed->Value(), 0);
  // The amounts are changes of the speed, not speeds: 0 to 4, 4 to -4, then -4 to 0.
  EXPECT_THAT(amounts, ElementsAre(4, -8, 4));
}

TEST_F(ChangeSpeedTest, MeasuresNothingWithinTheIntervalOrWhileTheGameIsPaused) {
  observed->SetValue(20.f);
  Tick(0.05f);
  Tick(0.04f);
  // 0.09 seconds have passed, less than the interval. The next Tick brings it to 0.2, and (20 -
  // 10) / 0.2 = 50.
  EXPECT_EQ(speed->Value(), 0);
  Tick(0.11f);
  EXPECT_NEAR(speed->Value(), 50, 0.001f);
  world().time().SetTimeScale(0);
  observed->SetValue(30.f);
  Tick(0.25f);
  // No scaled time passed, so the rise to 30 is not measured and the last speed stands.
  EXPECT_NEAR(speed->Value(), 50, 0.001f);
  // A new enable starts afresh at 0.
  speed->SetEnabled(false);
  speed->SetEnabled(true);
  EXPECT_EQ(speed->Value(), 0);
  // The enable takes the current 30 as its baseline, so the unmeasured rise from 20 does not count
  // as speed later.
  EXPECT_EQ(speed->lastUpdateValue, 30);
}

TEST_F(ChangeSpeedTest, LogsEachMeasurementWhenAsked) {
  speed->logInfo = true;
  observed->SetValue(13.f);
  Tick(0.25f);
  // (13 - 10) / 0.25 = 12, printed with two decimals after the observed object's name.
  EXPECT_THAT(logs().Texts(engine::LogType::Log), ElementsAre("hp.speed = 12.00, deltaTime = 0.25, deltaValue = 3.00"));
}

}  // namespace
}  // namespace wx
