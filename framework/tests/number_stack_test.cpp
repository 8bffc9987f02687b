/*
 * Checks how a NumberScaler and a NumberOffsetter fold their contributions into one value, the
 * first by multiplying from 1 and the second by adding from 0. Contributions come from two lists:
 * named entries owned by the stack through shared pointers, and references to live number
 * behaviours in the scene. The value is worked out on each read, so later writes to an entry or a
 * behaviour show up without telling the stack. The tests also fix identity, naming, reset,
 * removal, copy and destruction rules.
 */
#include "framework/numbers/number_stack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "framework/numbers/float_behaviour.h"

namespace wx {
namespace {

using NamedNumber = NumberStack::NamedNumber;

class NumberStackTest : public engine::testing::EngineTest {
 protected:
  // The fields are written directly, so the number starts as if authored. The range of -100 to 100
  // is wide enough that clamping never alters a value used in these tests, including the reset
  // defaults 1 and 0.
  FloatBehaviour* MakeNumber(const char* name, float value) {
    auto* number = Make(name)->AddComponent<FloatBehaviour>();
    number->minValue = -100;
    number->maxValue = 100;
    number->currentValue = value;
    return number;
  }
  // The names of the entries, in order.
  static std::vector<std::string> Names(const NumberStack& stack) {
    std::vector<std::string> out;
    for (const auto& entry : stack.numbers) out.push_back(entry->name);
    return out;
  }
};

TEST_F(NumberStackTest, EachKindFoldsFromItsDefaultThroughEntriesAndLiveBehaviours) {
  struct Case {
    const char* label;
    bool scaler;
    std::vector<float> entries;
    std::vector<float> behaviours;
    float expected;
  };
  // The third row gives 1 * 2 * 0.5 * 3 = 3 and the fourth 0 + 2 - 0.5 + 3 + 4 = 8.5. The empty
  // rows show the bare starting values.
  const Case cases[] = {
      {"empty scaler", true, {}, {}, 1},
      {"empty offsetter", false, {}, {}, 0},
      {"scaler with factors and a behaviour", true, {2, 0.5f}, {3}, 3},
      {"offsetter with offsets and behaviours", false, {2, -0.5f}, {3, 4}, 8.5f},
  };
  for (const Case& c : cases) {
    NumberScaler scaler;
    NumberOffsetter offsetter;
    // The cast gives both branches a common base type, without which the conditional would not
    // compile. The result is a reference, so the concrete scaler or offsetter still does the
    // folding.
    NumberStack& stack = c.scaler ? static_cast<NumberStack&>(scaler) : offsetter;
    for (float entry : c.entries) stack.AddNumber(entry);
    for (float value : c.behaviours) stack.AddNumberBehaviour(MakeNumber("n", value));
    EXPECT_FLOAT_EQ(stack.Value(), c.expected) << c.label;
    EXPECT_FLOAT_EQ(static_cast<float>(stack), c.expected) << c.label;
  }
}

TEST_F(NumberStackTest, TheValueIsReadLiveOnEveryAccess) {
  NumberScaler scaler;
  auto* number = MakeNumber("strength", 2);
  scaler.AddNumberBehaviour(number);
  // The returned pointer is the stored entry itself, so writing through it below changes the
  // product: 2 * 3 = 6 becomes 4 * 0.5 = 2.
  auto factor = scaler.AddNumber("boost", 3);
  EXPECT_FLOAT_EQ(scaler.Value(), 6);

  number->SetValue(4.f);
  factor->value = 0.5f;
  EXPECT_FLOAT_EQ(scaler.Value(), 2);
}

TEST_F(NumberStackTest, ANamedNumberMadeWithoutArgumentsIsOneInEitherKind) {
  NumberScaler scaler;
  NumberOffsetter offsetter;
  scaler.AddNumber(4);
  offsetter.AddNumber(4);
  // A default entry holds 1 whatever stack it joins. That is neutral for a scaler but shifts an
  // offsetter, so 4 becomes 5 there.
  scaler.AddNumber(std::make_shared<NamedNumber>());
  offsetter.AddNumber(std::make_shared<NamedNumber>());

  EXPECT_FLOAT_EQ(scaler.Value(), 4);     // factor 1
  EXPECT_FLOAT_EQ(offsetter.Value(), 5);  // offset 1
}

TEST_F(NumberStackTest, ANamedNumberPrintsAndReadsAsItsValue) {
  NamedNumber speed("speed", 1.5f);
  EXPECT_EQ(speed.ToString(), "speed= 1.5");
  // An unnamed entry keeps the separator, so the text starts with the equals sign.
  EXPECT_EQ(NamedNumber(2).ToString(), "= 2");
  EXPECT_FLOAT_EQ(static_cast<float>(speed), 1.5f);
  EXPECT_EQ(NamedNumber().name, "");
  EXPECT_FLOAT_EQ(NamedNumber().value, 1);
}

TEST_F(NumberStackTest, EntriesSharingANameAreSetFirstAndRemovedTogether) {
  NumberOffsetter offsetter;
  auto first = offsetter.AddNumber("buff", 1);
  auto second = offsetter.AddNumber("buff", 1);
  offsetter.AddNumber("other", 10);

  // Writes only the first entry with that name, although two match. Removal by name below takes
  // out both.
  offsetter.SetNumber("buff", 5);
  EXPECT_FLOAT_EQ(first->value, 5);
  EXPECT_FLOAT_EQ(second->value, 1);

  // Names are matched exactly: another case is another name, and a new entry.
  offsetter.SetNumber("Buff", 2);
  EXPECT_THAT(Names(offsetter), ::testing::ElementsAre("buff", "buff", "other", "Buff"));
  EXPECT_TRUE(offsetter.HasNumberWithName("Buff"));

  offsetter.RemoveNumberByName("buff");
  EXPECT_THAT(Names(offsetter), ::testing::ElementsAre("other", "Buff"));
  EXPECT_FALSE(offsetter.HasNumberWithName("buff"));
  // What is left is 10 from "other" and 2 from "Buff".
  EXPECT_FLOAT_EQ(offsetter.Value(), 12);
}

TEST_F(NumberStackTest, EntriesAreTheSameOnlyWhenTheyAreTheSameObject) {
  NumberScaler scaler;
  auto entry = std::make_shared<NamedNumber>("x", 2.f);
  scaler.AddNumber(entry);
  scaler.AddNumber(entry);
  // A null entry is ignored, and so is the second add of the same pointer, which leaves a single
  // factor.
  scaler.AddNumber(nullptr);
  EXPECT_EQ(scaler.numbers.size(), 1u);

  auto twin = std::make_shared<NamedNumber>("x", 2.f);
  scaler.AddNumber(twin);
  // Adding by name and value makes a new object each time, so it is never taken for a duplicate.
  // Three factors of 2 give 8.
  scaler.AddNumber("x", 2);
  EXPECT_EQ(scaler.numbers.size(), 3u);
  EXPECT_FLOAT_EQ(scaler.Value(), 8);

  // Removing takes out that object only, and an absent one changes nothing.
  scaler.RemoveNumber(twin);
  scaler.RemoveNumber(std::make_shared<NamedNumber>("x", 2.f));
  ASSERT_EQ(scaler.numbers.size(), 2u);
  EXPECT_EQ(scaler.numbers[0], entry);
}

TEST_F(NumberStackTest, NumberBehavioursAreHeldOnceAndOnlyPresentOnesAreAddedOrRemoved) {
  NumberOffsetter offsetter;
  auto* number = MakeNumber("a", 2);
  offsetter.AddNumberBehaviour(number);
  offsetter.AddNumberBehaviour(number);
  offsetter.AddNumberBehaviour(nullptr);
  EXPECT_EQ(offsetter.numberBehaviours.size(), 1u);
  EXPECT_TRUE(offsetter.HasNumberBehaviour(number));

  auto* stranger = MakeNumber("b", 7);
  // Removing a behaviour that was never added, or null, must leave the list as it is.
  offsetter.RemoveNumberBehaviour(stranger);
  offsetter.RemoveNumberBehaviour(nullptr);
  EXPECT_EQ(offsetter.numberBehaviours.size(), 1u);

  offsetter.RemoveNumberBehaviour(number);
  EXPECT_TRUE(offsetter.numberBehaviours.empty());
  EXPECT_FALSE(offsetter.HasNumberBehaviour(number));
}

TEST_F(NumberStackTest, ResettingMakesEveryContributionTheDefault) {
  NumberScaler scaler;
  NumberOffsetter offsetter;
  auto* factor = MakeNumber("factor", 3);
  auto* offset = MakeNumber("offset", 3);
  scaler.AddNumber(2);
  scaler.AddNumber("half", 0.5f);
  scaler.AddNumberBehaviour(factor);
  offsetter.AddNumber(2);
  offsetter.AddNumberBehaviour(offset);

  // The reset writes through to the referenced behaviours, so it also changes them for whoever
  // else reads them. Each stack writes its own neutral value, 1 for the scaler and 0 for the
  // offsetter.
  scaler.ResetNumbersToDefault();
  offsetter.ResetNumbersToDefault();

  EXPECT_FLOAT_EQ(scaler.Value(), 1);
  EXPECT_FLOAT_EQ(offsetter.Value(), 0);
  EXPECT_FLOAT_EQ(factor->Value(), 1);
  EXPECT_FLOAT_EQ(offset->Value(), 0);
  EXPECT_EQ(scaler.numbers.size(), 2u);  // the entries stay, with their names
  EXPECT_EQ(scaler.numbers[1]->name, "half");
}

TEST_F(NumberStackTest, ADestroyedBehaviourIsSkippedButStaysInTheList) {
  NumberScaler scaler;
  auto* gone = MakeNumber("gone", 5);
  scaler.AddNumber(2);
  scaler.AddNumberBehaviour(gone);
  engine::DestroyImmediate(gone->gameObject());

  // The dead factor 5 is left out, so the product is 2 and not 10.
  EXPECT_FLOAT_EQ(scaler.Value(), 2);
  scaler.ResetNumbersToDefault();  // must not touch the destroyed number
  EXPECT_FLOAT_EQ(scaler.Value(), 1);
  EXPECT_EQ(scaler.numberBehaviours.size(), 1u);
}

TEST_F(NumberStackTest, ClearEmptiesBothLists) {
  NumberOffsetter offsetter;
  offsetter.AddNumber(3);
  offsetter.AddNumberBehaviour(MakeNumber("a", 1));
  offsetter.Clear();
  EXPECT_TRUE(offsetter.numbers.empty());
  EXPECT_TRUE(offsetter.numberBehaviours.empty());
  EXPECT_FLOAT_EQ(offsetter.Value(), 0);
}

TEST_F(NumberStackTest, ACopiedStackOwnsCopiesOfItsEntries) {
  NumberScaler original;
  auto entry = original.AddNumber("x", 2);
  original.AddNumberBehaviour(MakeNumber("a", 3));

  // Copying makes new entry objects but refers to the same behaviours. Setting "x" in the copy
  // gives 10 * 3 = 30, while the original stays at 2 * 3 = 6.
  NumberScaler copy = original;
  copy.SetNumber("x", 10);
  EXPECT_FLOAT_EQ(entry->value, 2);
  EXPECT_FLOAT_EQ(original.Value(), 6);
  EXPECT_FLOAT_EQ(copy.Value(), 30);  // the behaviours are shared references
}

}  // namespace
}  // namespace wx
