/*
 * Checks the number components themselves: int, float and flag behaviours behind one common
 * interface that reads and writes them as floats. A write is converted, clamped into the range and
 * stored, and events are raised only if the stored value really changed, the common float event
 * first and then the one of the concrete type. The fixture subscribes to both and logs them into
 * one list, so the tests can check order and amounts together. Other groups cover bounds that push
 * each other, rounding, wrap-around, progress, and helpers that accept a missing number.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/numbers/float_behaviour.h"
#include "framework/numbers/int_behaviour.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class NumbersTest : public engine::testing::EngineTest {
 protected:
  // Every change event of the number, as "float:<amount>", "int:<amount>" or "bool".
  std::vector<std::string> events;

  // Subscribes only to the common float event. The int and flag makers add their own typed event
  // afterwards, into the same list.
  void Watch(NumberBehaviour* number) {
    number->ValueAsFloatChanged.Add(
        [this](NumberBehaviour*, float amount) { events.push_back("float:" + engine::ToText(amount)); });
  }
  // A watched number with its fields as authored.
  template <class T, class V>
  T* MakeRanged(const char* name, V min, V max, V value) {
    auto* number = Make(name)->AddComponent<T>();
    number->minValue = min;
    number->maxValue = max;
    number->currentValue = value;
    Watch(number);
    return number;
  }
  IntBehaviour* MakeInt(int min, int max, int value) {
    auto* number = MakeRanged<IntBehaviour>("int", min, max, value);
    number->ValueChanged.Add([this](IntBehaviour*, int amount) { events.push_back("int:" + std::to_string(amount)); });
    return number;
  }
  FloatBehaviour* MakeFloat(float min, float max, float value) {
    return MakeRanged<FloatBehaviour>("float", min, max, value);
  }
  BoolBehaviour* MakeBool(bool value) {
    auto* flag = Make("bool")->AddComponent<BoolBehaviour>();
    flag->currentValue = value;
    Watch(flag);
    flag->ValueChanged.Add([this](BoolBehaviour*) { events.push_back("bool"); });
    return flag;
  }
  // Hands over the log and leaves it empty, so the next check starts from nothing.
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
};

// --- Setting values and bounds --------------------------------------------------------------

TEST_F(NumbersTest, WritingTheStoredValueRaisesNothingOnAnyKind) {
  std::vector<NumberBehaviour*> numbers = {MakeInt(0, 10, 4), MakeFloat(0, 1, 0.25f), MakeBool(true)};
  for (NumberBehaviour* number : numbers) {
    number->SetValueAsFloat(number->ValueAsFloat());
    number->Add(0);
  }
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(NumbersTest, IntMaxBelowValueClampsItAndRaisesTheFloatEventThenTheIntEvent) {
  IntBehaviour* number = MakeInt(0, 10, 7);
  number->SetMaxValue(5);
  EXPECT_EQ(number->Value(), 5);
  // The amount is the change that really took place, 5 - 7 = -2, in both events.
  EXPECT_THAT(TakeEvents(), ElementsAre("float:-2", "int:-2"));

  // A minimum above the maximum pushes the maximum up to 8, and the value follows from 5 to 8. The
  // two bounds never end up crossed.
  number->SetMinValue(8);
  EXPECT_EQ(number->MinValue(), 8);
  EXPECT_EQ(number->MaxValue(), 8);
  EXPECT_EQ(number->Value(), 8);
  EXPECT_THAT(TakeEvents(), ElementsAre("float:3", "int:3"));
}

TEST_F(NumbersTest, BoundChangesThatLeaveTheValueInsideRaiseNothing) {
  IntBehaviour* number = MakeInt(0, 10, 3);
  number->SetMaxValue(4);
  EXPECT_EQ(number->MaxValue(), 4);
  number->SetMinValue(-20);
  number->SetMinValue(-20);
  EXPECT_EQ(number->MinValue(), -20);
  number->SetMaxValue(-30);  // drags the minimum down with it
  EXPECT_EQ(number->MinValue(), -30);
  EXPECT_EQ(number->Value(), -30);
  // The list covers the whole test. Only the last bound change moved the value, from 3 to -30, and
  // the earlier ones raised nothing.
  EXPECT_THAT(TakeEvents(), ElementsAre("float:-33", "int:-33"));
}

TEST_F(NumbersTest, IntValueClampsIntoItsRange) {
  IntBehaviour* number = MakeInt(-2, 6, 0);
  number->SetValue(9);
  EXPECT_EQ(number->Value(), 6);
  number->SetValue(-9);
  EXPECT_EQ(number->Value(), -2);
  // The amounts follow the clamped results, 0 to 6 and 6 to -2, not the values asked for.
  EXPECT_THAT(TakeEvents(), ElementsAre("float:6", "int:6", "float:-8", "int:-8"));
}

TEST_F(NumbersTest, IntChangeAcrossTheWholeIntRangeReportsWithoutOverflow) {
  IntBehaviour* number = MakeInt(INT_MIN, INT_MAX, INT_MIN);
  std::vector<float> floatAmounts;
  std::vector<int> intAmounts;
  number->ValueAsFloatChanged.Add([&](NumberBehaviour*, float amount) { floatAmounts.push_back(amount); });
  number->ValueChanged.Add([&](IntBehaviour*, int amount) { intAmounts.push_back(amount); });
  number->SetValue(INT_MAX);
  number->SetValue(INT_MIN);
  // The full span of 4294967295 does not fit in an int, so the difference must not be taken in int
  // arithmetic. The float event carries the span to float precision.
  EXPECT_THAT(floatAmounts, ElementsAre(4294967295.f, -4294967295.f));
  // The int event cannot hold the span, so its amount stops at the nearest int limit.
  EXPECT_THAT(intAmounts, ElementsAre(INT_MAX, INT_MIN));
}

TEST_F(NumbersTest, IntFloatSettersTruncateTheValueAndRoundTheBoundsHalfToEven) {
  struct Case {
    float written;
    int value;  // through ValueAsFloat: truncated
    int max;    // through MaxValueAsFloat: half to even
  };
  // 2.7 is cut to 2 as a value but rounds to 3 as a bound, and 2.5 rounds to the even 2. NaN
  // becomes 0, and numbers beyond the int range stop at its limits instead of overflowing.
  const Case cases[] = {
      {2.7f, 2, 3},
      {-2.7f, -2, -3},
      {2.5f, 2, 2},
      {3.5f, 3, 4},
      {-2.5f, -2, -2},
      {NAN, 0, 0},
      {1e10f, INT_MAX, INT_MAX},
      {-INFINITY, INT_MIN, INT_MIN},
  };
  for (const Case& c : cases) {
    // Each row gets a fresh number with the full int range, so that clamping cannot hide a wrong
    // conversion.
    IntBehaviour* number = MakeInt(INT_MIN, INT_MAX, 0);
    number->SetValueAsFloat(c.written);
    EXPECT_EQ(number->Value(), c.value) << c.written;
    number->SetMaxValueAsFloat(c.written);
    EXPECT_EQ(number->MaxValue(), c.max) << c.written;
    // The first number's maximum has already been moved, so the minimum is tried on another one.
    // It rounds as the maximum does and shares the expected column.
    IntBehaviour* lower = MakeInt(INT_MIN, INT_MAX, 0);
    lower->SetMinValueAsFloat(c.written);
    EXPECT_EQ(lower->MinValue(), c.max) << c.written;
  }
}

TEST_F(NumbersTest, FloatValueAndBoundsFollowTheSameRules) {
  FloatBehaviour* number = MakeFloat(0, 1, 0.5f);
  number->SetValue(2.f);
  EXPECT_FLOAT_EQ(number->Value(), 1.f);
  // The new maximum lies below the minimum of 0 and pulls it down, and the value drops from 1 to
  // -1. The minimum of 0.25 below then pushes the maximum and the value up in the same way.
  number->SetMaxValue(-1.f);
  EXPECT_FLOAT_EQ(number->MinValue(), -1.f);
  EXPECT_FLOAT_EQ(number->Value(), -1.f);
  number->SetMinValue(0.25f);
  EXPECT_FLOAT_EQ(number->MaxValue(), 0.25f);
  EXPECT_FLOAT_EQ(number->Value(), 0.25f);
  EXPECT_THAT(TakeEvents(), ElementsAre("float:0.5", "float:-2", "float:1.25"));
  number->SetMaxValue(3.f);  // the value stays inside: nothing is raised
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(NumbersTest, FloatValueAsIntRoundsHalfToEven) {
  struct Case {
    float value;
    int asInt;
  };
  const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.7f, 3}, {-2.7f, -3}};
  FloatBehaviour* number = MakeFloat(-10, 10, 0);
  for (const Case& c : cases) {
    number->SetValue(c.value);
    EXPECT_EQ(number->ValueAsInt(), c.asInt) << c.value;
  }
  // The other direction is exact, since -4 has a float of its own and lies in the range.
  number->SetValueAsInt(-4);
  EXPECT_FLOAT_EQ(number->Value(), -4.f);
}

TEST_F(NumbersTest, FloatEditedAtAuthoringTimeIsClampedIntoItsRange) {
  FloatBehaviour* number = MakeFloat(0, 1, 0.5f);
  // Writing the field directly leaves the value 0.5 outside the new range until OnValidate brings
  // it back.
  number->maxValue = 0.2f;
  number->OnValidate();
  EXPECT_FLOAT_EQ(number->Value(), 0.2f);
  // The second call finds the value in range and must not raise again.
  number->OnValidate();
  EXPECT_THAT(TakeEvents(), ElementsAre("float:-0.3"));
}

// --- Flags ----------------------------------------------------------------------------------

TEST_F(NumbersTest, BoolCountsOnlyOneAndAboveAsSet) {
  struct Case {
    float written;
    bool flag;
  };
  // There is no rounding, so 0.999 is still unset, and a negative number is unset although C++
  // would convert it to true.
  const Case cases[] = {{0.999f, false}, {1.f, true}, {5.f, true}, {-1.f, false}, {NAN, false}};
  for (const Case& c : cases) {
    // Starts as the opposite of the expected flag, so a write that did nothing would fail the
    // check.
    BoolBehaviour* flag = MakeBool(!c.flag);
    flag->SetValueAsFloat(c.written);
    EXPECT_EQ(flag->Value(), c.flag) << c.written;
  }
  BoolBehaviour* flag = MakeBool(true);
  // Half of the range 0..1 gives 0.5, which is below 1 and therefore clears the flag.
  flag->SetProgress(0.5f);
  EXPECT_FALSE(flag->Value());
  // Another number is copied, not taken as a present pointer.
  flag->SetValue(true);
  flag->SetValue(MakeInt(0, 0, 0));
  EXPECT_FALSE(flag->Value());
}

TEST_F(NumbersTest, BoolRaisesPlusOrMinusOneThenItsOwnEvent) {
  BoolBehaviour* flag = MakeBool(false);
  flag->SetValue(true);
  flag->SetValue(true);
  flag->Negate();
  EXPECT_FALSE(flag->Value());
  // Setting true twice raises one pair of events. The float amount is the step between 0 and 1.
  EXPECT_THAT(TakeEvents(), ElementsAre("float:1", "bool", "float:-1", "bool"));
  EXPECT_FLOAT_EQ(flag->MaxValueAsFloat(), 1.f);
  // The bounds of a flag are fixed at 0 and 1, so both setters leave them unchanged.
  flag->SetMaxValueAsFloat(7.f);
  flag->SetMinValueAsFloat(7.f);
  EXPECT_FLOAT_EQ(flag->MaxValueAsFloat(), 1.f);
  EXPECT_FLOAT_EQ(flag->MinValueAsFloat(), 0.f);
}

// --- Wrap-around and other integer operations -----------------------------------------------

TEST_F(NumbersTest, LoopAddWrapsInsideTheRange) {
  struct Case {
    int min, max, value, amount, expected;
  };
  // The range includes both ends, so 0..4 has five values: 3 + 4 = 7 wraps to 2, and 3 - 9 = -6
  // wraps to 4. In -3..-1 the sum 3 lands on -3. The rows with int limits need arithmetic wider
  // than int: 9 + INT_MAX is 2147483656, which modulo 10 leaves 6. A range of one value stays
  // where it is.
  const Case cases[] = {
      {0, 4, 3, 4, 2},
      {0, 4, 3, -9, 4},
      {0, 4, 3, 2, 0},
      {0, 4, 3, 0, 3},
      {5, 5, 5, 123, 5},
      {5, 5, 5, -7, 5},
      {-3, -1, -2, 5, -3},
      {INT_MIN, INT_MAX, INT_MAX, 1, INT_MIN},
      {INT_MIN, INT_MAX, INT_MIN, INT_MIN, 0},
      {0, 9, 9, INT_MAX, 6},
      {5, 2, 3, 1, 5},  // authored inverted range: no wrap-around, the sum is clamped as any write
  };
  for (const Case& c : cases) {
    IntBehaviour* number = MakeInt(c.min, c.max, c.value);
    number->LoopAdd(c.amount);
    EXPECT_EQ(number->Value(), c.expected) << c.min << ".." << c.max << " at " << c.value << " + " << c.amount;
  }
}

TEST_F(NumbersTest, LoopAddOfANumberRoundsItsValueHalfToEven) {
  IntBehaviour* number = MakeInt(0, 4, 3);
  FloatBehaviour* amount = MakeFloat(-10, 10, 2.5f);
  number->LoopAdd(engine::Ref<NumberBehaviour>(amount));
  // The amount 2.5 rounds to 2, and 3 + 2 wraps to 0. Rounding up to 3 would have given 1.
  EXPECT_EQ(number->Value(), 0);
  // An empty reference adds nothing.
  number->LoopAdd(engine::Ref<NumberBehaviour>());
  EXPECT_EQ(number->Value(), 0);
}

TEST_F(NumbersTest, NegateAsBoolTurnsZeroAndBelowIntoOne) {
  struct Case {
    int value, expected;
  };
  // A value counts as set from 1 upwards, so -3 is unset and turns into 1, while 7 turns into 0.
  const Case cases[] = {{-3, 1}, {0, 1}, {1, 0}, {7, 0}};
  for (const Case& c : cases) {
    IntBehaviour* number = MakeInt(-10, 10, c.value);
    number->NegateAsBool();
    EXPECT_EQ(number->Value(), c.expected) << c.value;
  }
}

TEST_F(NumbersTest, RandomInRangeExcludesTheIntMaximumAndIncludesTheFloatBounds) {
  IntBehaviour* number = MakeInt(0, 3, 0);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    number->RandomInRange();
    seen.insert(number->Value());
  }
  // The maximum 3 must not appear. With 200 draws, the chance that one of the other three values
  // is absent is negligible.
  EXPECT_THAT(seen, ElementsAre(0, 1, 2));

  IntBehaviour* point = MakeInt(4, 4, 4);
  // With equal bounds there is nothing below the maximum to draw, and the value stays at 4.
  point->RandomInRange();
  EXPECT_EQ(point->Value(), 4);

  FloatBehaviour* real = MakeFloat(-1, 2, 0);
  for (int i = 0; i < 200; ++i) {
    real->RandomInRange();
    EXPECT_GE(real->Value(), -1.f);
    EXPECT_LE(real->Value(), 2.f);
  }
}

// --- Shared operations of every number ------------------------------------------------------

TEST_F(NumbersTest, ProgressIsThePositionInTheRangeWithinZeroAndOne) {
  EXPECT_FLOAT_EQ(MakeInt(0, 4, 1)->Progress(), 0.25f);
  // A range without width has no position, so the progress is 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(MakeInt(3, 3, 3)->Progress(), 0.f);
  EXPECT_FLOAT_EQ(MakeFloat(-1, 1, 1)->Progress(), 1.f);
  IntBehaviour* outside = MakeInt(0, 4, 0);
  // Written to the field because the setter would clamp it. The progress has to limit itself: -5 /
  // 4 gives 0, and 9 / 4 gives 1 below.
  outside->currentValue = -5;  // authored outside the range
  EXPECT_FLOAT_EQ(outside->Progress(), 0.f);
  outside->currentValue = 9;
  EXPECT_FLOAT_EQ(outside->Progress(), 1.f);
  // The quotient is NaN here, which is reported as 0.
  EXPECT_FLOAT_EQ(MakeFloat(0, INFINITY, INFINITY)->Progress(), 0.f);  // inf / inf

  FloatBehaviour* number = MakeFloat(2, 6, 2);
  // 2 + 0.75 * (6 - 2) = 5. A progress of 3 leads to 14, which the setter cuts to 6.
  number->SetProgress(0.75f);
  EXPECT_FLOAT_EQ(number->Value(), 5.f);
  number->SetProgress(3.f);  // not clamped by the progress, but by the value setter
  EXPECT_FLOAT_EQ(number->Value(), 6.f);
}

TEST_F(NumbersTest, ArithmeticWithValuesAndOtherNumbers) {
  FloatBehaviour* number = MakeFloat(0, 10, 2);
  IntBehaviour* other = MakeInt(0, 10, 3);
  // The other number is read through its float value, so an int can be added to a float: 2 + 3 =
  // 5.
  number->Add(other);
  EXPECT_FLOAT_EQ(number->Value(), 5.f);
  number->Subtract(1.5f);
  EXPECT_FLOAT_EQ(number->Value(), 3.5f);
  number->Subtract(other);
  EXPECT_FLOAT_EQ(number->Value(), 0.5f);
  number->Add(2);
  EXPECT_FLOAT_EQ(number->Value(), 2.5f);
  number->SetValue(engine::Ref<NumberBehaviour>(other));
  EXPECT_FLOAT_EQ(number->Value(), 3.f);
  EXPECT_FALSE(number->ValueReachedMax());
  number->SetValueToMax();
  EXPECT_TRUE(number->ValueReachedMax());
  number->SetValueToMin();
  EXPECT_TRUE(number->ValueReachedMin());

  // A missing (or destroyed) other number changes nothing.
  engine::Ref<NumberBehaviour> gone(other);
  engine::DestroyImmediate(other->gameObject());
  number->SetValue(4);
  // Drops the events of the steps so far, so the check at the end covers only the calls with the
  // missing number.
  TakeEvents();
  number->Add(gone);
  number->Subtract(gone);
  number->SetValue(gone);
  EXPECT_FLOAT_EQ(number->Value(), 4.f);
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(NumbersTest, StaticHelpersAcceptAMissingNumber) {
  const engine::Ref<BoolBehaviour> noFlag;
  const engine::Ref<IntBehaviour> noInt;
  // Get falls back to the given default when the number is missing, while the conversions fall
  // back to false or 0.
  EXPECT_TRUE(BoolBehaviour::Get(noFlag, true));
  EXPECT_FALSE(BoolBehaviour::ToBool(noFlag));
  EXPECT_EQ(IntBehaviour::Get(noInt, 9), 9);
  EXPECT_EQ(IntBehaviour::ToInt(noInt), 0);
  EXPECT_FLOAT_EQ(NumberBehaviour::Get(noInt, 1.5f), 1.5f);
  EXPECT_FLOAT_EQ(NumberBehaviour::ToFloat(noInt), 0.f);
  // Setting through an empty reference does nothing and creates nothing. The overloads with an
  // owner argument, tested below, do create.
  IntBehaviour::Set(noInt, 5);
  BoolBehaviour::Set(noFlag, true);
  NumberBehaviour::Set(noInt, 5.f);

  IntBehaviour* number = MakeInt(0, 10, 1);
  BoolBehaviour* flag = MakeBool(false);
  IntBehaviour::Set(number, 5);
  BoolBehaviour::Set(flag, true);
  EXPECT_EQ(IntBehaviour::ToInt(number), 5);
  EXPECT_TRUE(BoolBehaviour::ToBool(flag));
  NumberBehaviour::Set(number, 7.9f);
  // The write goes through the int's float setter, which cuts 7.9 to 7.
  EXPECT_FLOAT_EQ(NumberBehaviour::ToFloat(number), 7.f);
  EXPECT_EQ(IntBehaviour::Get(number, -1), 7);
}

TEST_F(NumbersTest, CreatingSetMakesTheNumberWhenTheReferenceIsEmpty) {
  engine::Ref<IntBehaviour> number;
  // Without an owner the component gets a new game object named after its type, and the reference
  // is filled with it.
  NumberBehaviour::Set<IntBehaviour>(number, 5.f, nullptr);
  ASSERT_TRUE(number);
  EXPECT_EQ(number->gameObject()->name(), "IntBehaviour");
  EXPECT_EQ(number->Value(), 0);  // clamped into the new number's range 0..0
  // Widens the range first, since 6 would otherwise be clamped to 0 just as 5 was.
  number->SetMaxValue(10);
  IntBehaviour* created = number.get();
  IntBehaviour::Set(number, 6, nullptr);  // filled: only sets
  EXPECT_EQ(number.get(), created);
  EXPECT_EQ(number->Value(), 6);

  engine::GameObject* owner = Make("owner");
  engine::Ref<FloatBehaviour> real;
  FloatBehaviour::Set(real, 0.5f, owner);
  // With an owner the component is added to that object instead of a new one.
  EXPECT_EQ(owner->GetComponent<FloatBehaviour>(), real.get());
  EXPECT_FLOAT_EQ(real->Value(), 0.5f);

  engine::Ref<BoolBehaviour> flag;
  BoolBehaviour::Set(flag, true, nullptr);
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->gameObject()->name(), "BoolBehaviour");
  EXPECT_TRUE(flag->Value());
}

}  // namespace
}  // namespace wx
