/*
 * Pins down when a number that is polled from a source, rather than stored, announces a change,
 * and how one number can expose another's bound, progress or span. A plain float serves as the
 * source and a listener records the events in a list. The tests change the source, then let a
 * frame, a read, a write or an enable cause the poll. The list is shared by the helpers, so a test
 * empties it before the step it wants to measure. The second fixture reuses this recorder for
 * numbers that observe an integer behaviour.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "framework/numbers/float_behaviour.h"
#include "framework/numbers/int_behaviour.h"
#include "framework/numbers/number_behaviour_number_sync.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Polls a plain float; writes go through to it when asked to.
class PolledFloat : public NumberBehaviourSyncBase {
 public:
  float source = 0;
  bool writesThrough = false;

  float MaxValueAsFloat() const override { return 100; }
  float MinValueAsFloat() const override { return -100; }

 protected:
  float SyncValue() override { return source; }
  // With the flag off the written value is dropped, and the next poll brings the old source value
  // back.
  void OnValueSet(float value) override {
    if (writesThrough) source = value;
  }
};

class PolledNumbersTest : public engine::testing::EngineTest {
 protected:
  // What handlers saw: the amount and the number's value read inside the handler.
  struct Seen {
    float amount;
    float valueDuringEvent;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;

  // The handler reads through the polling getter. The new value must already be stored by then, or
  // this nested read would find the same difference and announce it again.
  void Watch(NumberBehaviour* number) {
    number->ValueAsFloatChanged.Add([this](NumberBehaviour* n, float amount) {
      seen.push_back({amount, n->ValueAsFloat()});
    });
  }
  // A polled number made while disabled, so that the test decides when it first polls.
  PolledFloat* MakePolled(float source) {
    engine::GameObject* go = Make("polled");
    go->SetActive(false);
    auto* number = go->AddComponent<PolledFloat>();
    number->source = source;
    Watch(number);
    // Source and listener are in place by now, so the event forced by this first enable is
    // recorded too.
    go->SetActive(true);
    return number;
  }
  // Empties the list while returning it, so the next expectation covers only later events.
  std::vector<Seen> TakeSeen() { return std::exchange(seen, {}); }
};

TEST_F(PolledNumbersTest, EveryEnableForcesAChangeEvent) {
  PolledFloat* number = MakePolled(5);
  EXPECT_THAT(TakeSeen(), ElementsAre(Seen{5, 5}));
  number->SetEnabled(false);
  number->SetEnabled(true);
  number->gameObject()->SetActive(false);
  number->gameObject()->SetActive(true);
  // Switching the component and switching its object force one event each. The amount is 0 because
  // the source still reads 5.
  EXPECT_THAT(TakeSeen(), ElementsAre(Seen{0, 5}, Seen{0, 5}));
}

TEST_F(PolledNumbersTest, EachFramePollsOnceAndOnlyADifferenceIsAnnounced) {
  PolledFloat* number = MakePolled(1);
  TakeSeen();
  Tick();
  EXPECT_THAT(TakeSeen(), IsEmpty());
  number->source = 4;
  Tick();
  EXPECT_THAT(TakeSeen(), ElementsAre(Seen{3, 4}));
  // A change undone between two polls is never seen.
  number->source = 9;
  number->source = 4;
  Tick();
  EXPECT_THAT(TakeSeen(), IsEmpty());
}

TEST_F(PolledNumbersTest, ReadingAnEnabledNumberPollsAndAnnouncesBeforeReturning) {
  PolledFloat* number = MakePolled(1);
  TakeSeen();
  number->source = 2.5f;
  EXPECT_FLOAT_EQ(number->ValueAsFloat(), 2.5f);
  // The read itself raised the event: 2.5 - 1 = 1.5, with no Tick in between.
  EXPECT_THAT(TakeSeen(), ElementsAre(Seen{1.5f, 2.5f}));
}

TEST_F(PolledNumbersTest, ADisabledNumberKeepsItsLastPolledValue) {
  PolledFloat* number = MakePolled(1);
  number->SetEnabled(false);
  TakeSeen();
  number->source = 7;
  Tick();
  // The source holds 7, yet neither the tick nor this read polls, so the 1 from before disabling
  // stays.
  EXPECT_FLOAT_EQ(number->ValueAsFloat(), 1.f);
  EXPECT_THAT(TakeSeen(), IsEmpty());
  // The own flag decides, not the object: an enabled number on an inactive object still polls.
  number->SetEnabled(true);
  TakeSeen();
  number->gameObject()->SetActive(false);
  number->source = 8;
  EXPECT_FLOAT_EQ(number->ValueAsFloat(), 8.f);
}

TEST_F(PolledNumbersTest, WritingPollsAfterHandingTheValueToTheKind) {
  PolledFloat* number = MakePolled(1);
  TakeSeen();
  number->SetValueAsFloat(6);
  // The kind ignored the 6, so the poll reads 1 again and finds no difference to announce.
  EXPECT_FLOAT_EQ(number->ValueAsFloat(), 1.f);
  EXPECT_THAT(TakeSeen(), IsEmpty());

  number->writesThrough = true;
  number->SetValueAsFloat(6);
  // Looks at the stored field because ValueAsFloat would poll by itself and hide whether the write
  // had done so.
  EXPECT_FLOAT_EQ(number->lastSyncValue, 6.f);
  EXPECT_THAT(TakeSeen(), ElementsAre(Seen{5, 6}));
}

// --- Exposing another number's range or progress --------------------------------------------

class NumberSyncTest : public PolledNumbersTest {
 protected:
  IntBehaviour* MakeObserved(int min, int max, int value) {
    auto* observed = Make("observed")->AddComponent<IntBehaviour>();
    observed->minValue = min;
    observed->maxValue = max;
    observed->currentValue = value;
    return observed;
  }
  // Built inactive like the polled number above: the observed number and the type must be set
  // before the first poll.
  NumberBehaviourNumberSync* MakeSync(NumberBehaviour* observed, NumberBehaviourNumberSync::NumberType type) {
    engine::GameObject* go = Make("sync");
    go->SetActive(false);
    auto* sync = go->AddComponent<NumberBehaviourNumberSync>();
    sync->numberBehaviour = observed;
    sync->numberType = type;
    Watch(sync);
    go->SetActive(true);
    return sync;
  }
};

TEST_F(NumberSyncTest, EachTypeExposesItsPropertyWithItsOwnRange) {
  using Type = NumberBehaviourNumberSync::NumberType;
  constexpr float kLargest = std::numeric_limits<float>::max();
  struct Case {
    Type type;
    float value, max, min;            // observing an IntBehaviour -2..3 at 0
    float missingMax, missingMin;     // with no observed number (the value reads 0)
  };
  // With bounds -2..3 and value 0, progress is (0 + 2) / (3 + 2) = 0.4 and the span is 3 + 2 = 5.
  // A value outside the enum reads 0 throughout.
  const Case cases[] = {
      {Type::MaxValue, 3, 3, 3, 0, 0},       {Type::MinValue, -2, -2, -2, 0, 0},
      {Type::Progress, 0.4f, 1, 0, 1, 0},    {Type::MaxMinRange, 5, kLargest, 0, kLargest, 0},
      {static_cast<Type>(9), 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    NumberBehaviourNumberSync* sync = MakeSync(MakeObserved(-2, 3, 0), c.type);
    const std::string label = engine::EnumToString(c.type);
    EXPECT_FLOAT_EQ(sync->ValueAsFloat(), c.value) << label;
    EXPECT_FLOAT_EQ(sync->MaxValueAsFloat(), c.max) << label;
    EXPECT_FLOAT_EQ(sync->MinValueAsFloat(), c.min) << label;
    // The exposed range follows from the type and the observed number, so setting a bound here
    // changes nothing.
    sync->SetMaxValueAsFloat(50);
    sync->SetMinValueAsFloat(-50);
    EXPECT_FLOAT_EQ(sync->MaxValueAsFloat(), c.max) << label;

    NumberBehaviourNumberSync* alone = MakeSync(nullptr, c.type);
    EXPECT_FLOAT_EQ(alone->ValueAsFloat(), 0.f) << label;
    EXPECT_FLOAT_EQ(alone->MaxValueAsFloat(), c.missingMax) << label;
    EXPECT_FLOAT_EQ(alone->MinValueAsFloat(), c.missingMin) << label;
  }
}

TEST_F(NumberSyncTest, AnExposedBoundIsASinglePointSoItsProgressIsZero) {
  NumberBehaviourNumberSync* sync = MakeSync(MakeObserved(0, 8, 4), NumberBehaviourNumberSync::NumberType::MaxValue);
  // The 8 is value, minimum and maximum at once. The span is 0, and progress falls back to 0
  // instead of dividing by it.
  EXPECT_FLOAT_EQ(sync->Progress(), 0.f);
}

TEST_F(NumberSyncTest, ProgressFollowsTheObservedValue) {
  IntBehaviour* observed = MakeObserved(0, 4, 1);
  NumberBehaviourNumberSync* sync = MakeSync(observed, NumberBehaviourNumberSync::NumberType::Progress);
  EXPECT_FLOAT_EQ(sync->ValueAsFloat(), 0.25f);
  TakeSeen();
  observed->SetValue(3);
  Tick();
  EXPECT_FLOAT_EQ(sync->ValueAsFloat(), 0.75f);
  // Progress went from 1/4 to 3/4, so the amount is 0.5.
  EXPECT_THAT(TakeSeen(), ElementsAre(Seen{0.5f, 0.75f}));
}

TEST_F(NumberSyncTest, ADestroyedObservedNumberReadsZero) {
  IntBehaviour* observed = MakeObserved(-2, 3, 0);
  NumberBehaviourNumberSync* sync = MakeSync(observed, NumberBehaviourNumberSync::NumberType::MaxMinRange);
  EXPECT_FLOAT_EQ(sync->ValueAsFloat(), 5.f);
  TakeSeen();
  engine::Destroy(observed->gameObject());
  Tick();
  Tick();
  EXPECT_FLOAT_EQ(sync->ValueAsFloat(), 0.f);
  // Over both ticks and the read the drop from 5 to 0 is announced once.
  EXPECT_THAT(TakeSeen(), ElementsAre(Seen{-5, 0}));
}

}  // namespace
}  // namespace wx
