/*
 * Checks three components that draw on other numbers: a composite folding a list, a calculator
 * applying steps to a start value, and a copy writing a source's value and range into a target.
 * The first two are built on inactive objects, filled in and then enabled, because enabling is
 * what makes them follow their numbers and announce themselves. The fixture collects the announced
 * amounts, which are differences and not new values, and TakeAmounts empties the collection
 * between steps. Numbers that feed themselves are cut off by a guard, and its depth sets the
 * expected counts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/numbers/composite_number_behaviours.h"
#include "framework/numbers/copy_number_behaviour.h"
#include "framework/numbers/float_behaviour.h"
#include "framework/numbers/int_behaviour.h"
#include "framework/numbers/number_behaviour_calc.h"
#include "framework/numbers/number_behaviour_number_sync.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Method = CompositeNumberBehaviours::CompositeMethods;
using Op = NumberBehaviourCalc::Expression::OperationType;

// Stands both for the range of a calculator, which has no limits of its own, and for the value
// that infinite results are cut down to.
constexpr float kLargest = std::numeric_limits<float>::max();

class NumberCombinatorsTest : public engine::testing::EngineTest {
 protected:
  std::vector<float> amounts;

  // Has to run before the number is enabled if the announcement made on enabling is to be
  // recorded.
  void Watch(NumberBehaviour* number) {
    number->ValueAsFloatChanged.Add([this](NumberBehaviour*, float amount) { amounts.push_back(amount); });
  }
  // Hands the list over and leaves an empty one, so the next expectation covers just what happened
  // since.
  std::vector<float> TakeAmounts() { return std::exchange(amounts, {}); }

  // Sets the fields directly on a fresh number that nobody follows yet, so the set-up adds nothing
  // to amounts.
  FloatBehaviour* MakeFloat(const char* name, float min, float max, float value, engine::GameObject* parent = nullptr) {
    auto* number = Make(name, parent)->AddComponent<FloatBehaviour>();
    number->minValue = min;
    number->maxValue = max;
    number->currentValue = value;
    return number;
  }
  // A composite made on an inactive object, so that the test decides when it is enabled.
  CompositeNumberBehaviours* MakeComposite(Method method, std::vector<engine::Ref<NumberBehaviour>> members,
                                           bool enable = true) {
    auto* go = Make("sum");
    go->SetActive(false);
    auto* composite = go->AddComponent<CompositeNumberBehaviours>();
    composite->compositeMethod = method;
    composite->numberBehaviours = std::move(members);
    Watch(composite);
    // With enable false the caller can still change the members, for instance to put the composite
    // into its own list, before anything is followed.
    if (enable) go->SetActive(true);
    return composite;
  }
  // startNumber, when given, takes the place of the constant start: MakeCalc(0, ..., base) begins
  // at the value of base.
  NumberBehaviourCalc* MakeCalc(float start, std::vector<NumberBehaviourCalc::Expression> expressions,
                                NumberBehaviour* startNumber = nullptr) {
    auto* go = Make("calc");
    go->SetActive(false);
    auto* calc = go->AddComponent<NumberBehaviourCalc>();
    calc->number.number = start;
    calc->number.numberBehaviour = startNumber;
    calc->expressions = std::move(expressions);
    Watch(calc);
    go->SetActive(true);
    return calc;
  }
  // As with the start, a given number replaces the constant, which is why callers pass 0 beside
  // one.
  static NumberBehaviourCalc::Expression Step(Op op, float constant, NumberBehaviour* number = nullptr) {
    NumberBehaviourCalc::Expression e;
    e.operation = op;
    e.number.number = constant;
    e.number.numberBehaviour = number;
    return e;
  }
};

// --- Composite -----------------------------------------------------------------------------------

TEST_F(NumberCombinatorsTest, ACompositeFoldsValuesMaximaAndMinimaSkippingMissingMembers) {
  struct Case {
    Method method;
    float value, max, min;
  };
  // Two members count: two (value 2, range -1 to 4) and three (value 3, range 0 to 10). The method
  // is applied to values, maxima and minima separately, so Add gives 2 + 3 = 5, 4 + 10 = 14 and -1
  // + 0 = -1, while Multiply gives 6, 40 and 0. Or and And reduce everything to 1 or 0, and a
  // method outside the enumeration reads 0 throughout.
  const Case cases[] = {
      {Method::Add, 5, 14, -1},          {Method::Multiply, 6, 40, 0}, {Method::Max, 3, 10, 0},
      {Method::Min, 2, 4, -1},           {Method::Or, 1, 1, 0},        {Method::And, 1, 1, 0},
      {static_cast<Method>(6), 0, 0, 0},
  };
  auto* two = MakeFloat("two", -1, 4, 2);
  auto* three = MakeFloat("three", 0, 10, 3);
  // Destroyed before the composite is built, so its reference points at a dead object. If it still
  // counted, Add would read 55 instead of 5.
  engine::Ref<NumberBehaviour> gone = MakeFloat("gone", 0, 100, 50);
  engine::DestroyImmediate(gone.get());
  CompositeNumberBehaviours* composite = MakeComposite(Method::Add, {two, nullptr, three, gone});
  for (const Case& c : cases) {
    // Switching the method needs no further call, because the fold reflects the current method
    // when it is read.
    composite->compositeMethod = c.method;
    EXPECT_EQ(composite->ValueAsFloat(), c.value) << engine::EnumToString(c.method);
    EXPECT_EQ(composite->MaxValueAsFloat(), c.max) << engine::EnumToString(c.method);
    EXPECT_EQ(composite->MinValueAsFloat(), c.min) << engine::EnumToString(c.method);
  }
}

TEST_F(NumberCombinatorsTest, AnEmptyCompositeReadsItsStartAndOnlyWholeOnesAreTrue) {
  struct Case {
    Method method;
    float empty;
  };
  // The start leaves the first member unchanged: 0 for a sum, 1 for a product, the lowest float
  // for Max and the largest for Min. An empty list therefore shows the bare start, and an empty
  // And counts as true.
  const Case cases[] = {
      {Method::Add, 0}, {Method::Multiply, 1}, {Method::Max, -3.4028235e38f}, {Method::Min, 3.4028235e38f},
      {Method::Or, 0},  {Method::And, 1}};
  CompositeNumberBehaviours* composite = MakeComposite(Method::Add, {});
  for (const Case& c : cases) {
    composite->compositeMethod = c.method;
    EXPECT_EQ(composite->ValueAsFloat(), c.empty) << engine::EnumToString(c.method);
  }
  auto flag = [&](const char* name, bool value) {
    auto* b = Make(name)->AddComponent<BoolBehaviour>();
    b->currentValue = value;
    return engine::Ref<NumberBehaviour>(b);
  };
  composite->numberBehaviours = {flag("a", true), flag("b", true), flag("c", false)};
  composite->compositeMethod = Method::And;
  EXPECT_EQ(composite->ValueAsFloat(), 0);
  // Both values lie below 1 and count as false. Rounding 0.9 up, or taking anything above 0 as
  // true, would make Or read 1.
  composite->numberBehaviours = {MakeFloat("half", 0, 1, 0.5f), MakeFloat("most", 0, 1, 0.9f)};
  composite->compositeMethod = Method::Or;
  EXPECT_EQ(composite->ValueAsFloat(), 0);
}

TEST_F(NumberCombinatorsTest, ACompositeRelaysEachMembersOwnChangeWhileEnabled) {
  auto* member = MakeFloat("member", 0, 10, 2);
  auto* big = MakeFloat("big", 0, 10, 9);
  CompositeNumberBehaviours* composite = MakeComposite(Method::Max, {member, big});
  EXPECT_THAT(TakeAmounts(), ElementsAre(0));  // the enable
  // The maximum stays at 9, yet followers get the member's own step, 5 - 2 = 3. An amount must
  // therefore not be added up to obtain the composite's value.
  member->SetValue(5.f);
  EXPECT_EQ(composite->ValueAsFloat(), 9);  // the fold did not move, the member did
  EXPECT_THAT(TakeAmounts(), ElementsAre(3));
  composite->SetEnabled(false);
  // The drop from 5 to 1 is lost for good: enabling again announces 0 and does not make up for it.
  member->SetValue(1.f);
  EXPECT_THAT(TakeAmounts(), IsEmpty());
  composite->SetEnabled(true);
  // Enabling twice must not follow the members twice, otherwise the step from 9 to 8 would arrive
  // as two amounts of -1.
  composite->SetEnabled(true);
  big->SetValue(8.f);
  EXPECT_THAT(TakeAmounts(), ElementsAre(0, -1));
}

TEST_F(NumberCombinatorsTest, ACompositeCannotBeWritten) {
  auto* member = MakeFloat("member", 0, 10, 2);
  CompositeNumberBehaviours* composite = MakeComposite(Method::Add, {member});
  // Discards the 0 announced on enabling, so the later check for silence concerns the three
  // setters alone.
  TakeAmounts();
  composite->SetValueAsFloat(7);
  composite->SetMaxValueAsFloat(7);
  composite->SetMinValueAsFloat(7);
  EXPECT_EQ(composite->ValueAsFloat(), 2);
  EXPECT_EQ(composite->MaxValueAsFloat(), 10);
  EXPECT_THAT(TakeAmounts(), IsEmpty());
  // The type name appears twice because the composite's own text already ends with it. Each of the
  // three setters logs this same line.
  const std::string line = "Cannot set sum (CompositeNumberBehaviours) (CompositeNumberBehaviours)";
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre(line, line, line));
}

TEST_F(NumberCombinatorsTest, NumbersInChildrenAreTheActiveNumbersBelowWithoutItself) {
  CompositeNumberBehaviours* composite = MakeComposite(Method::Add, {});
  engine::GameObject* root = composite->gameObject();
  // A number on the composite's own object is included; the composite itself, a number on that
  // object too, is left out.
  auto* own = root->AddComponent<IntBehaviour>();
  auto* child = MakeFloat("child", 0, 10, 4, root);
  auto* grandchild = MakeFloat("grandchild", 0, 10, 1, child->gameObject());
  // Its value of 100 would stand out in the sum if numbers on inactive objects were taken.
  MakeFloat("hidden", 0, 10, 100, root)->gameObject()->SetActive(false);
  auto* old = MakeFloat("old", 0, 10, 5);
  composite->numberBehaviours = {old};
  // The list was replaced while the composite was enabled, so it is switched off and on to make it
  // follow old before the search.
  composite->SetEnabled(false);
  composite->SetEnabled(true);
  TakeAmounts();

  // Replaces the list, announces 0 and moves the following to the new members. The later change of
  // old goes unheard, and the one amount recorded is the grandchild's 3 - 1 = 2.
  composite->GetNumbersInChildren();
  EXPECT_THAT(composite->numberBehaviours, ElementsAre(own, child, grandchild));
  EXPECT_EQ(composite->ValueAsFloat(), 5);
  EXPECT_THAT(TakeAmounts(), ElementsAre(0));
  old->SetValue(6.f);
  grandchild->SetValue(3.f);
  EXPECT_THAT(TakeAmounts(), ElementsAre(2));

  // While disabled the list changes but nothing is announced or followed.
  composite->SetEnabled(false);
  composite->numberBehaviours.clear();
  // Fills the list by the same search as GetNumbersInChildren, and finds the same three numbers.
  composite->Reset();
  EXPECT_EQ(composite->numberBehaviours.size(), 3u);
  grandchild->SetValue(0.f);
  EXPECT_THAT(TakeAmounts(), IsEmpty());
}

TEST_F(NumberCombinatorsTest, ACompositeAmongItsOwnMembersStopsWithOneWarning) {
  auto* member = MakeFloat("member", 0, 10, 2);
  // Left inactive, so that the composite is already among its own members when it first starts to
  // follow them.
  CompositeNumberBehaviours* composite = MakeComposite(Method::Add, {member}, false);
  composite->numberBehaviours.emplace_back(composite);
  composite->gameObject()->SetActive(true);
  // Its own change reaches itself again and again, until the guard stops it.
  EXPECT_EQ(TakeAmounts(), std::vector<float>(ReentrancyGuard::kHandlerDepth, 0.f));
  // The amount of 1 is relayed to the composite itself at each nested level, which gives as many
  // equal entries as the guard allows levels.
  member->SetValue(3.f);
  EXPECT_EQ(TakeAmounts(), std::vector<float>(ReentrancyGuard::kHandlerDepth, 1.f));
  // Inside its own fold it adds nothing.
  EXPECT_EQ(composite->ValueAsFloat(), 3);
  // The relay was cut off twice, on enabling and on the member's change, but is logged once.
  // Reading the range inside the cycle adds no line.
  EXPECT_EQ(composite->MaxValueAsFloat(), 10);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Cannot relay a change on sum (CompositeNumberBehaviours): its numbers form a cycle",
                          "Cannot ValueAsFloat on sum (CompositeNumberBehaviours): its numbers form a cycle"));
}

// --- Calculator ----------------------------------------------------------------------------------

TEST_F(NumberCombinatorsTest, TheCalculatorAppliesItsStepsInOrderAndWritesTheFormula) {
  // Steps run strictly from left to right without operator precedence: 7 - 2 = 5, 5 × 3 = 15, 15 %
  // 4 = 3. The formula shows this by putting brackets around all that precedes the last step.
  NumberBehaviourCalc* calc = MakeCalc(7, {Step(Op::Substract, 2), Step(Op::Multiply, 3), Step(Op::Modulus, 4)});
  EXPECT_EQ(calc->ValueAsFloat(), 3);
  EXPECT_EQ(calc->ToString(), "((7 - 2) × 3) % 4");
  EXPECT_EQ(calc->MaxValueAsFloat(), kLargest);
  EXPECT_EQ(calc->MinValueAsFloat(), -kLargest);

  struct Case {
    float start;
    NumberBehaviourCalc::Expression step;
    float expected;
    const char* text;
  };
  // The remainder takes the sign of the left operand, so -7 % 3 is -1 and 7 % -3 is 1. An unknown
  // operation makes the result 0 and leaves no trace in the formula.
  const Case cases[] = {
      {7, Step(Op::Add, 0.5f), 7.5f, "7 + 0.5"}, {-7, Step(Op::Modulus, 3), -1, "-7 % 3"},
      {7, Step(Op::Modulus, -3), 1, "7 % -3"},   {9, Step(Op::Divide, 2), 4.5f, "9 ÷ 2"},
      {2, Step(Op::Max, 5), 5, "2 MAX 5"},       {2, Step(Op::Min, 5), 2, "2 MIN 5"},
      {2, Step(static_cast<Op>(7), 5), 0, "2"},
  };
  for (const Case& c : cases) {
    calc->number.number = c.start;
    calc->expressions = {c.step};
    // Needed after each edit of the fields, because the result is stored and not worked out on
    // reading.
    calc->Calculate();
    EXPECT_EQ(calc->ValueAsFloat(), c.expected) << c.text;
    EXPECT_EQ(calc->ToString(), c.text);
  }
  auto* hp = MakeFloat("hp", 0, 100, 40);
  calc->number.numberBehaviour = hp;
  calc->expressions.clear();
  // The formula is written from the current fields, without a Calculate before it. A linked number
  // appears under its name and not its value, and without steps the start gets an equals sign.
  EXPECT_EQ(calc->ToString(), "= hp");
  calc->expressions = {Step(Op::Multiply, 0, hp), Step(Op::Add, 1)};
  EXPECT_EQ(calc->ToString(), "(hp × hp) + 1");
}

TEST_F(NumberCombinatorsTest, TheCalculatorRecomputesOnEveryChangeOfItsNumbers) {
  auto* base = MakeFloat("base", 0, 100, 10);
  auto* cap = MakeFloat("cap", 0, 100, 50);
  NumberBehaviourCalc* calc = MakeCalc(0, {Step(Op::Min, 0, cap)}, base);
  EXPECT_EQ(calc->ValueAsFloat(), 10);
  EXPECT_THAT(TakeAmounts(), ElementsAre(10));
  // The result is min(base, cap). Base 20 against cap 50 moves it from 10 to 20, cap 30 leaves it
  // at 20, and cap 15 pulls it down to 15, hence the amounts 10, 0 and -5.
  base->SetValue(20.f);
  cap->SetValue(30.f);
  cap->SetValue(15.f);
  EXPECT_THAT(TakeAmounts(), ElementsAre(10, 0, -5));  // every calculation announces itself
  // A constant changes the result at the next calculation only.
  calc->expressions[0].number.numberBehaviour = nullptr;
  calc->expressions[0].number.number = 1;
  EXPECT_EQ(calc->ValueAsFloat(), 15);
  calc->SetEnabled(false);
  base->SetValue(40.f);
  EXPECT_THAT(TakeAmounts(), IsEmpty());
  // Enabling calculates afresh and picks up both the new constant and the change missed meanwhile:
  // min(40, 1) = 1.
  calc->SetEnabled(true);
  EXPECT_EQ(calc->ValueAsFloat(), 1);
}

TEST_F(NumberCombinatorsTest, NoFiniteResultSaturatesAndNotANumberReadsZero) {
  struct Case {
    float start;
    Op op;
    float by;
    float expected;
  };
  // 5 / 0 and -5 / 0 are infinite and become the largest float with their sign, as does the
  // overflow of doubling that float. 0 / 0 and 5 % 0 are not numbers and read 0, so followers need
  // not deal with either kind.
  const Case cases[] = {{5, Op::Divide, 0, kLargest},
                        {-5, Op::Divide, 0, -kLargest},
                        {0, Op::Divide, 0, 0},
                        {5, Op::Modulus, 0, 0},
                        {kLargest, Op::Multiply, 2, kLargest}};
  NumberBehaviourCalc* calc = MakeCalc(0, {});
  for (const Case& c : cases) {
    calc->number.number = c.start;
    calc->expressions = {Step(c.op, c.by)};
    calc->Calculate();
    EXPECT_EQ(calc->ValueAsFloat(), c.expected) << c.start << " " << engine::EnumToString(c.op) << " " << c.by;
  }
  // Pushed into a whole number, the largest float saturates too.
  auto* count = Make("count")->AddComponent<IntBehaviour>();
  // Opens the whole range of int, so that the result comes from the conversion and not from a
  // tighter limit of the number.
  count->minValue = INT_MIN;
  count->maxValue = INT_MAX;
  calc->number.number = 1;
  calc->expressions = {Step(Op::Divide, 0)};
  calc->Calculate();
  // The calculator holds the largest float here, far beyond int. C++ leaves a plain cast of such a
  // value undefined, so the conversion has to saturate.
  count->SetValue(engine::Ref<NumberBehaviour>(calc));
  EXPECT_EQ(count->Value(), INT_MAX);
}

TEST_F(NumberCombinatorsTest, ACalculatorFedByItsOwnResultStopsWithOneWarning) {
  auto* go = Make("calc");
  go->SetActive(false);
  auto* calc = go->AddComponent<NumberBehaviourCalc>();
  calc->number.numberBehaviour = calc;
  calc->expressions = {Step(Op::Add, 1)};
  go->SetActive(true);
  EXPECT_EQ(calc->ValueAsFloat(), 1);  // it follows itself only after its first calculation
  // Each calculation announces itself, which starts the next one and adds another 1. The guard
  // ends this after kHandlerDepth rounds, on top of the 1 from enabling.
  calc->Calculate();
  EXPECT_EQ(calc->ValueAsFloat(), 1 + ReentrancyGuard::kHandlerDepth);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Cannot Calculate on calc (NumberBehaviourCalc): its numbers form a cycle"));
}

// --- Copy ----------------------------------------------------------------------------------------

TEST_F(NumberCombinatorsTest, ACopyWritesTheRangeBeforeTheValueEveryFrame) {
  auto* source = MakeFloat("source", -5, 20, 12.6f);
  auto* go = Make("copy");
  auto* target = go->AddComponent<IntBehaviour>();
  // Lower than the source's 12.6, so writing the value before the range would leave 10 in the
  // target instead of 12.
  target->maxValue = 10;
  auto* copy = go->AddComponent<CopyNumberBehaviour>();
  // Picks the number on the same object as the target, so no SetTarget is needed.
  copy->Reset();
  EXPECT_EQ(copy->Target(), target);
  copy->SetSource(source);
  Tick();
  EXPECT_EQ(target->MinValue(), -5);
  EXPECT_EQ(target->MaxValue(), 20);
  // The integer target drops the fraction: 12.6 becomes 12, not 13.
  EXPECT_EQ(target->Value(), 12);
  source->SetValue(-2.f);
  Tick();
  EXPECT_EQ(target->Value(), -2);
}

TEST_F(NumberCombinatorsTest, ACopyOfTheValueAloneStaysInTheTargetsRange) {
  auto* source = MakeFloat("source", 0, 20, 12.6f);
  auto* target = Make("target")->AddComponent<IntBehaviour>();
  target->maxValue = 10;
  auto* copy = Make("copy")->AddComponent<CopyNumberBehaviour>();
  // With both limits left alone the target keeps its maximum of 10, and the 12.6 is held to that.
  copy->copyMax = copy->copyMin = false;
  copy->Copy();  // nothing to copy yet
  copy->SetTarget(target);
  copy->SetSource(source);
  copy->Copy();
  EXPECT_EQ(target->Value(), 10);
  EXPECT_EQ(target->MaxValue(), 10);
  // A polled number ignores what is written into it.
  auto* polled = Make("polled")->AddComponent<NumberBehaviourNumberSync>();
  polled->numberBehaviour = target;
  copy->SetTarget(polled);
  copy->copyMax = copy->copyMin = true;
  // Tries to write 12.6 and the range 0 to 20, but the polled number goes on showing what it takes
  // from target.
  copy->Copy();
  EXPECT_EQ(polled->ValueAsFloat(), 10);
  EXPECT_EQ(polled->MinValueAsFloat(), 10);
}

}  // namespace
}  // namespace wx
