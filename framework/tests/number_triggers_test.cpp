/*
 * Checks the components that watch a number or a flag and raise scene events when it changes,
 * reaches a bound, crosses a target or moves in progress. Each test builds a trigger on an
 * inactive object, assigns its number and options, attaches recording listeners and then enables
 * it, because enabling can itself raise events. Writes to the number raise change events at once,
 * while progress is raised from the frame tick. All listeners append to one shared list, so the
 * checks cover the order across events as well as their arguments. The last groups cover handlers
 * that write back to the number they watch, and how a reset picks a number.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/numbers/bool_behaviour_event_trigger.h"
#include "framework/numbers/float_behaviour.h"
#include "framework/numbers/float_behaviour_event_trigger.h"
#include "framework/numbers/int_behaviour.h"
#include "framework/numbers/int_behaviour_event_trigger.h"
#include "framework/numbers/number_behaviour_advance_event_trigger.h"
#include "framework/numbers/number_behaviour_change_event_trigger.h"
#include "framework/numbers/number_behaviour_event_trigger.h"
#include "framework/numbers/number_behaviour_int_event_trigger.h"
#include "framework/numbers/number_behaviour_progress_event_trigger.h"
#include "framework/numbers/number_behaviour_ref_value_event_trigger.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class NumberTriggersTest : public engine::testing::EngineTest {
 protected:
  // Shared by all recorded events of a test, which is what makes their relative order visible.
  std::vector<std::string> raised;

  // Each raise of the event as "label" or "label value".
  void Record(engine::SceneEvent<void>& event, std::string label) {
    // The label is captured by value because the listener outlives this call.
    event.AddListener([this, label] { raised.push_back(label); });
  }
  // Chosen for events that carry an argument, while the plain overload above takes the void ones.
  // The argument is turned into text so that ints, floats and flags fit in the same list.
  template <class Arg>
  void Record(engine::SceneEvent<Arg>& event, std::string label) {
    event.AddListener([this, label](Arg value) { raised.push_back(label + " " + engine::ToText(value)); });
  }
  // Empties the list as it returns it, so each check sees only what was raised since the previous
  // take.
  std::vector<std::string> TakeRaised() { return std::exchange(raised, {}); }

  // The fields are written directly and not through the setters, so the number starts in its
  // authored state.
  IntBehaviour* MakeInt(int min, int max, int value) {
    auto* number = Make("count")->AddComponent<IntBehaviour>();
    number->minValue = min;
    number->maxValue = max;
    number->currentValue = value;
    return number;
  }
  FloatBehaviour* MakeFloat(float min, float max, float value) {
    auto* number = Make("level")->AddComponent<FloatBehaviour>();
    number->minValue = min;
    number->maxValue = max;
    number->currentValue = value;
    return number;
  }
  // A trigger made on an inactive object, so that the test wires it before its first enable.
  template <class T>
  T* MakeTrigger() {
    auto* go = Make("trigger");
    go->SetActive(false);
    return go->AddComponent<T>();
  }
  static void Enable(engine::Component* trigger) { trigger->gameObject()->SetActive(true); }

  // Must run before the trigger is enabled, or the events raised by enabling would be missed. The
  // order of the calls below does not set the order seen in the tests, since each event has its
  // own listener and the trigger decides which event to raise first.
  IntBehaviourEventTrigger* MakeIntTrigger(IntBehaviour* number) {
    auto* trigger = MakeTrigger<IntBehaviourEventTrigger>();
    trigger->intBehaviour = number;
    Record(trigger->valueChange, "change");
    Record(trigger->valueDecrease, "decrease");
    Record(trigger->valueIncrease, "increase");
    Record(trigger->onMaxReached, "max");
    Record(trigger->onMinReached, "min");
    Record(trigger->onAboveOrEqualTarget, "aboveOrEqual");
    Record(trigger->onBelowTarget, "below");
    Record(trigger->progressChange, "progress");
    return trigger;
  }
  FloatBehaviourEventTrigger* MakeFloatTrigger(FloatBehaviour* number) {
    auto* trigger = MakeTrigger<FloatBehaviourEventTrigger>();
    trigger->floatBehaviour = number;
    Record(trigger->onChange, "change");
    Record(trigger->onDecrease, "decrease");
    Record(trigger->onIncrease, "increase");
    Record(trigger->onMaxReached, "max");
    Record(trigger->onMinReached, "min");
    Record(trigger->onAboveOrEqualTarget, "aboveOrEqual");
    Record(trigger->onBelowTarget, "below");
    Record(trigger->onProgressChange, "progress");
    return trigger;
  }
};

// --- Integer trigger ---------------------------------------------------------------------------

TEST_F(NumberTriggersTest, TheIntTriggerTellsWhenTheValueCrossesItsTarget) {
  IntBehaviour* count = MakeInt(0, 10, 3);
  IntBehaviourEventTrigger* trigger = MakeIntTrigger(count);
  trigger->targetValue = 5;
  // Without this, enabling would already raise the current value, as the next test shows.
  trigger->invokeEventOnStart = false;
  Enable(trigger);
  EXPECT_THAT(TakeRaised(), IsEmpty());
  count->SetValue(6);
  // Going from 3 to 6 passes the target 5, so the target event follows the change and the step.
  // The later move to 7 stays on the same side and raises no target event.
  EXPECT_THAT(TakeRaised(), ElementsAre("change 6", "increase 3", "aboveOrEqual"));
  count->SetValue(7);
  EXPECT_THAT(TakeRaised(), ElementsAre("change 7", "increase 1"));
  count->SetValue(4);
  // The decrease event carries the signed step, 4 - 7 = -3, unlike the advance trigger further
  // down.
  EXPECT_THAT(TakeRaised(), ElementsAre("change 4", "decrease -3", "below"));
  count->SetValue(10);
  count->SetValue(0);
  // A bound event comes after the step and before the target event. No progress shows up because
  // no frame has been ticked.
  EXPECT_THAT(TakeRaised(), ElementsAre("change 10", "increase 6", "max", "aboveOrEqual",  //
                                        "change 0", "decrease -10", "min", "below"));
  trigger->SetEnabled(false);
  count->SetValue(2);
  EXPECT_THAT(TakeRaised(), IsEmpty());
}

TEST_F(NumberTriggersTest, EnablingTheIntTriggerRaisesTheValueAsAChangeOfZero) {
  IntBehaviour* count = MakeInt(0, 10, 3);
  IntBehaviourEventTrigger* trigger = MakeIntTrigger(count);
  trigger->targetValue = 5;
  Enable(trigger);
  // The start step is 0, which this trigger reports as a decrease and not an increase. The target
  // event is raised for the current side, here 3 below 5.
  EXPECT_THAT(TakeRaised(), ElementsAre("change 3", "decrease 0", "below"));
  count->SetValue(5);
  EXPECT_THAT(TakeRaised(), ElementsAre("change 5", "increase 2", "aboveOrEqual"));
  trigger->SetEnabled(false);
  trigger->SetEnabled(true);
  // Each enable repeats the start events, now with 5, which equals the target and so counts as
  // above or equal.
  EXPECT_THAT(TakeRaised(), ElementsAre("change 5", "decrease 0", "aboveOrEqual"));
  // Without a number the trigger stays idle.
  auto* idle = MakeIntTrigger(nullptr);
  Enable(idle);
  Tick();
  EXPECT_THAT(TakeRaised(), IsEmpty());
}

TEST_F(NumberTriggersTest, TheSmoothedProgressIsRaisedInTheFrameAfterAChange) {
  IntBehaviour* count = MakeInt(0, 4, 1);
  IntBehaviourEventTrigger* trigger = MakeIntTrigger(count);
  trigger->invokeEventOnStart = false;
  Enable(trigger);
  // The progress already stands at 1 / 4 when the trigger is enabled, so the first frame has
  // nothing new to raise.
  Tick();
  EXPECT_THAT(TakeRaised(), IsEmpty());
  count->SetValue(3);
  // Drops the change events raised by the write itself, so that only what the frames raise is left
  // to check.
  TakeRaised();
  Tick();
  Tick();
  // 3 in 0..4 is 0.75. Two frames pass but it is raised once, since it no longer moves in the
  // second.
  EXPECT_THAT(TakeRaised(), ElementsAre("progress 0.75"));
  // With a smooth time it glides there over several frames.
  trigger->smoothProgress.followSmoothTime = 0.2f;
  count->SetValue(0);
  TakeRaised();
  for (int i = 0; i < 6; ++i) Tick();
  const auto frames = TakeRaised();
  // Each of the six frames moves the smoothed value and raises it, and it is still above 0 after
  // the last one.
  EXPECT_EQ(frames.size(), 6u);
  EXPECT_GT(trigger->smoothProgress.Value(), 0);
}

// --- Float trigger -----------------------------------------------------------------------------

TEST_F(NumberTriggersTest, EnablingTheFloatTriggerAlwaysRaisesOneTargetEvent) {
  FloatBehaviour* level = MakeFloat(0, 10, 5);
  FloatBehaviourEventTrigger* trigger = MakeFloatTrigger(level);
  trigger->invokeEventOnStart = false;
  trigger->targetValue = 4;
  Enable(trigger);
  // Turning off the start events does not silence the target event: 5 is at or above 4, so that
  // side is told. This differs from the integer trigger, which stays silent with the same option.
  EXPECT_THAT(TakeRaised(), ElementsAre("aboveOrEqual"));
  level->SetValue(3.f);
  EXPECT_THAT(TakeRaised(), ElementsAre("change 3", "decrease -2", "below"));
  level->SetValue(4.f);
  // Reaching exactly the target counts as being above or equal.
  EXPECT_THAT(TakeRaised(), ElementsAre("change 4", "increase 1", "aboveOrEqual"));
  level->SetValue(10.f);
  EXPECT_THAT(TakeRaised(), ElementsAre("change 10", "increase 6", "max"));
  trigger->SetEnabled(false);
  trigger->invokeEventOnStart = true;
  trigger->targetValue = 12;
  trigger->SetEnabled(true);
  // With start events on, the value and the reached maximum are told, but no step event, unlike
  // the integer trigger. The target was moved to 12 meanwhile, so 10 now lies below it.
  EXPECT_THAT(TakeRaised(), ElementsAre("change 10", "max", "below"));
  Tick();
  level->SetValue(0.f);
  // Clears the change events and anything the tick before raised, which leaves only the progress
  // from the next frame.
  TakeRaised();
  Tick();
  EXPECT_THAT(TakeRaised(), ElementsAre("progress 0"));
}

// --- Triggers on any number --------------------------------------------------------------------

TEST_F(NumberTriggersTest, TheAdvanceTriggerRaisesTheSizeOfEachStep) {
  FloatBehaviour* level = MakeFloat(0, 10, 5);
  auto* trigger = MakeTrigger<NumberBehaviourAdvanceEventTrigger>();
  trigger->numberBehaviour = level;
  Record(trigger->onIncrease, "increase");
  Record(trigger->onDecrease, "decrease");
  Enable(trigger);
  EXPECT_THAT(TakeRaised(), IsEmpty());
  level->SetValue(3.f);
  level->SetValue(3.5f);
  level->SetValue(3.5f);
  // Both events carry the size of the step without a sign: 5 to 3 gives 2, and 3 to 3.5 gives 0.5.
  // Writing 3.5 again is no change and raises nothing.
  EXPECT_THAT(TakeRaised(), ElementsAre("decrease 2", "increase 0.5"));
  trigger->SetEnabled(false);
  level->SetValue(9.f);
  EXPECT_THAT(TakeRaised(), IsEmpty());
}

// The number is replaced while the trigger is enabled: disabling lets go of the one it listened
// to, and the next enable takes the new one.
TEST_F(NumberTriggersTest, ATriggerLetsGoOfTheNumberItWasEnabledWith) {
  FloatBehaviour* level = MakeFloat(0, 10, 5);
  FloatBehaviour* other = MakeFloat(0, 10, 5);
  auto* trigger = MakeTrigger<NumberBehaviourAdvanceEventTrigger>();
  trigger->numberBehaviour = level;
  Record(trigger->onIncrease, "increase");
  Enable(trigger);
  trigger->numberBehaviour = other;
  trigger->SetEnabled(false);
  level->SetValue(6.f);
  other->SetValue(6.f);
  // Neither number is heard. The trigger let go of the one it had subscribed to, although its
  // field already pointed at the other.
  EXPECT_THAT(TakeRaised(), IsEmpty());
  trigger->SetEnabled(true);
  level->SetValue(7.f);
  other->SetValue(8.f);
  // Only the new number counts, with 8 - 6 = 2. The write of 7 to the old one goes unheard.
  EXPECT_THAT(TakeRaised(), ElementsAre("increase 2"));
}

TEST_F(NumberTriggersTest, TheFlagTriggerRaisesTheFlagThenItsSide) {
  auto* flag = Make("flag")->AddComponent<BoolBehaviour>();
  auto* trigger = MakeTrigger<BoolBehaviourEventTrigger>();
  trigger->boolBehaviour = flag;
  Record(trigger->onChange, "change");
  Record(trigger->onTrue, "true");
  Record(trigger->onFalse, "false");
  Enable(trigger);
  flag->SetValue(true);
  flag->SetValue(true);
  flag->Negate();
  // The first pair comes from enabling, with the flag still false. The second write of true
  // changes nothing and raises nothing.
  EXPECT_THAT(TakeRaised(), ElementsAre("change False", "false", "change True", "true", "change False", "false"));
  trigger->SetEnabled(false);
  trigger->invokeEventOnStart = false;
  trigger->SetEnabled(true);
  EXPECT_THAT(TakeRaised(), IsEmpty());
}

TEST_F(NumberTriggersTest, AChangeTriggerGivenANumberRaisesAtOnceEvenWhileDisabled) {
  FloatBehaviour* level = MakeFloat(0, 10, 5);
  auto* trigger = MakeTrigger<NumberBehaviourChangeEventTrigger>();
  Record(trigger->onChange, "change");
  trigger->SetNumber(level);
  // Assigning the number it already has neither raises again nor subscribes twice, so later
  // changes are still told once.
  trigger->SetNumber(level);
  EXPECT_THAT(TakeRaised(), ElementsAre("change 5"));
  level->SetValue(6.f);  // it listens already
  Enable(trigger);
  level->SetValue(7.f);
  // The value 6 appears twice: once from the write while the object was inactive and once from
  // enabling.
  EXPECT_THAT(TakeRaised(), ElementsAre("change 6", "change 6", "change 7"));
  // Moved to another number by its transform; the old one is not followed any more.
  FloatBehaviour* other = MakeFloat(0, 1, 0.5f);
  trigger->SetNumberBehaviourByTransform(other->transform());
  level->SetValue(8.f);
  EXPECT_THAT(TakeRaised(), ElementsAre("change 0.5"));
  // A null transform clears the number. This call and the InvokeEvent below raise one change
  // between them, with the value 0.
  trigger->SetNumberBehaviourByTransform(nullptr);
  EXPECT_FALSE(trigger->Number());
  trigger->InvokeEvent();
  EXPECT_THAT(TakeRaised(), ElementsAre("change 0"));
}

TEST_F(NumberTriggersTest, TheEventTriggerAlsoTellsTheEndsOfTheRange) {
  IntBehaviour* count = MakeInt(0, 2, 1);
  auto* trigger = MakeTrigger<NumberBehaviourEventTrigger>();
  trigger->numberBehaviour = count;
  trigger->invokeOnStart = false;
  Record(trigger->onChange, "change");
  Record(trigger->onMax, "max");
  Record(trigger->onMin, "min");
  Enable(trigger);
  count->SetValue(2);
  count->SetValue(0);
  count->SetValue(1);
  // A bound event follows its change event. The last write lands inside the range, so it raises
  // the change alone.
  EXPECT_THAT(TakeRaised(), ElementsAre("change 2", "max", "change 0", "min", "change 1"));
}

TEST_F(NumberTriggersTest, TheIntEventTriggerRoundsStepsAndValuesHalfToEven) {
  FloatBehaviour* level = MakeFloat(-10, 10, 0.5f);
  auto* trigger = MakeTrigger<NumberBehaviourIntEventTrigger>();
  trigger->numberBehaviour = level;
  Record(trigger->onChange, "change");
  Record(trigger->onChangeBy, "by");
  Record(trigger->onIncrease, "increase");
  Record(trigger->onDecrease, "decrease");
  Enable(trigger);
  // The value 0.5 rounds to the even neighbour 0.
  EXPECT_THAT(TakeRaised(), ElementsAre("change 0"));
  level->SetValue(3.f);    // +2.5
  level->SetValue(3.4f);   // +0.4
  level->SetValue(-3.6f);  // -7
  // The step 2.5 rounds to 2 while the value is exactly 3. The step 0.4 rounds to 0, so it raises
  // no step event, yet the value is still told. The last step is told as 7 by the decrease event
  // and as -7 by the signed one, and -3.6 rounds to -4.
  EXPECT_THAT(TakeRaised(),
              ElementsAre("increase 2", "by 2", "change 3", "change 3", "decrease 7", "by -7", "change -4"));
}

TEST_F(NumberTriggersTest, TheReferenceTriggerTellsEachCrossingOfItsReference) {
  FloatBehaviour* hp = MakeFloat(0, 20, 8);
  auto* trigger = MakeTrigger<NumberBehaviourRefValueEventTrigger>();
  trigger->numberBehaviour = hp;
  trigger->SetReference(10);
  Record(trigger->onAboveOrEqual, "aboveOrEqual");
  Record(trigger->onBelow, "below");
  Record(trigger->onAbove, "above");
  Record(trigger->onEqual, "equal");
  Enable(trigger);
  EXPECT_THAT(TakeRaised(), ElementsAre("below"));
  struct Case {
    float to;
    std::vector<std::string> raised;
  };
  // The rows run in order on one number, which starts at 8, so each result depends on the row
  // before. Reaching 10 from below raises both events, but coming back to 10 from 12 raises only
  // "equal", because the value was already at or above the reference. Going from 9 to 8 crosses
  // nothing.
  const Case cases[] = {{10, {"aboveOrEqual", "equal"}}, {12, {"above"}}, {10, {"equal"}}, {9, {"below"}}, {8, {}}};
  for (const Case& c : cases) {
    hp->SetValue(c.to);
    EXPECT_EQ(TakeRaised(), c.raised) << c.to;
  }
  trigger->SetEnabled(false);
  // This move from 8 to 10 is not heard while disabled. The next enable judges the current value
  // afresh and tells its side.
  hp->SetValue(10.f);
  trigger->SetEnabled(true);
  EXPECT_THAT(TakeRaised(), ElementsAre("aboveOrEqual", "equal"));
  trigger->SetReference(5);
  // Moving the reference under a value of 10 raises nothing by itself. The new side is told at the
  // next enable.
  EXPECT_THAT(TakeRaised(), IsEmpty());
  trigger->SetEnabled(false);
  trigger->SetEnabled(true);
  EXPECT_THAT(TakeRaised(), ElementsAre("aboveOrEqual", "above"));
}

TEST_F(NumberTriggersTest, TheProgressTriggerJumpsOnEnableAndFollowsEachFrame) {
  IntBehaviour* count = MakeInt(0, 4, 1);
  auto* trigger = MakeTrigger<NumberBehaviourProgressEventTrigger>();
  trigger->numberBehaviour = count;
  Record(trigger->onProgressChange, "progress");
  Enable(trigger);
  // Enabling takes the current progress, 1 / 4, at once and raises it without waiting for a frame.
  EXPECT_THAT(TakeRaised(), ElementsAre("progress 0.25"));
  Tick();
  count->SetValue(2);
  // A write alone raises nothing here, because the progress is only looked at in the frame tick.
  EXPECT_THAT(TakeRaised(), IsEmpty());
  Tick();
  Tick();
  EXPECT_THAT(TakeRaised(), ElementsAre("progress 0.5"));
  // Without a number it follows progress 0, and an enable raises nothing.
  trigger->numberBehaviour = nullptr;
  Tick();
  trigger->SetEnabled(false);
  trigger->SetEnabled(true);
  EXPECT_THAT(TakeRaised(), ElementsAre("progress 0"));
}

// --- Handlers that write their own number ------------------------------------------------------

TEST_F(NumberTriggersTest, AHandlerWritingItsOwnNumberWithoutEndStopsWithOneWarning) {
  // The maximum leaves room above the depth limit. At the bound a further write would store the
  // same value, raise nothing and end the chain by itself.
  IntBehaviour* count = MakeInt(0, 1000, 0);
  IntBehaviourEventTrigger* trigger = MakeTrigger<IntBehaviourEventTrigger>();
  trigger->intBehaviour = count;
  trigger->invokeEventOnStart = false;
  trigger->valueIncrease.AddListener([count](int) { count->SetValue(count->Value() + 1); });
  Enable(trigger);
  count->SetValue(1);
  // The first write sets 1, and each nested handler adds one until the guard refuses to go deeper.
  EXPECT_EQ(count->Value(), 1 + ReentrancyGuard::kHandlerDepth);
  count->SetValue(100);
  // A further write has been made by now, yet the log still holds a single warning.
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Cannot HandleValueChanged on trigger (IntBehaviourEventTrigger): its numbers form a cycle"));
}

TEST_F(NumberTriggersTest, AHandlerThatResetsItsNumberOnceSeesTheReset) {
  IntBehaviour* count = MakeInt(0, 3, 2);
  IntBehaviourEventTrigger* trigger = MakeIntTrigger(count);
  trigger->invokeEventOnStart = false;
  // Added after the recording listener on the same event, so "max" is recorded before the nested
  // write starts its own events.
  trigger->onMaxReached.AddListener([count] { count->SetValueToMin(); });
  Enable(trigger);
  count->SetValue(3);
  EXPECT_EQ(count->Value(), 0);
  // The nested change to 0 runs completely inside the handling of 3, including its signed step of
  // -3 and the minimum event.
  EXPECT_THAT(TakeRaised(), ElementsAre("change 3", "increase 1", "max", "change 0", "decrease -3", "min"));
  EXPECT_EQ(trigger->lastValue, 3);  // the outer handler finishes last, with the value it started from
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), IsEmpty());
}

// --- Authoring resets --------------------------------------------------------------------------

TEST_F(NumberTriggersTest, AResetFindsTheNumberItWouldObserve) {
  // The chain is parent with a float number, holder with the triggers, and child with an int
  // number. The holder has no number of its own at first, so each trigger has to show where else
  // it looks.
  auto* parent = MakeFloat(0, 1, 0);
  auto* holder = Make("holder", parent->gameObject());
  auto* child = Make("child", holder)->AddComponent<IntBehaviour>();
  auto* advance = holder->AddComponent<NumberBehaviourAdvanceEventTrigger>();
  auto* change = holder->AddComponent<NumberBehaviourChangeEventTrigger>();
  auto* progress = holder->AddComponent<NumberBehaviourProgressEventTrigger>();
  auto* typed = holder->AddComponent<FloatBehaviourEventTrigger>();
  advance->Reset();
  change->Reset();
  progress->Reset();
  typed->Reset();
  EXPECT_EQ(advance->numberBehaviour, parent);  // own object, else above
  EXPECT_EQ(change->numberBehaviour, child);     // own object, else below, else above
  EXPECT_EQ(progress->numberBehaviour, child);
  EXPECT_FALSE(typed->floatBehaviour);           // own object only
  auto* own = holder->AddComponent<FloatBehaviour>();
  typed->Reset();
  // Cleared so that the number found below can only come from this reset. The one on the holder
  // itself now wins over the parent's.
  advance->numberBehaviour = nullptr;
  advance->Reset();
  EXPECT_EQ(typed->floatBehaviour, own);
  EXPECT_EQ(advance->numberBehaviour, own);
}

}  // namespace
}  // namespace wx
