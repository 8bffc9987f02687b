/*
 * Tests two conditions that read their value from a separate number component: one holds inside a
 * range, the other compares by a method. A number is made first, assigned to the condition, and
 * then changed to see both the answer and the announcements. Condition gives a component that is
 * not yet enabled, and Enable turns it on, which itself announces once. The expected counts are
 * running totals, so adding or moving a step shifts the later ones.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "flow/conditions/switch_condition_number_behaviour.h"
#include "flow/conditions/switch_condition_number_behaviour_range.h"
#include "flow/tests/condition_test.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/numbers/float_behaviour.h"
#include "framework/numbers/int_behaviour.h"

namespace wx {
namespace {

using Method = SwitchConditionFloatBase::CompareMethod;

class ConditionNumberTest : public testing::ConditionTest {
 protected:
  FloatBehaviour* MakeFloat(const char* name, float min, float max, float value) {
    auto* number = Make(name)->AddComponent<FloatBehaviour>();
    number->minValue = min;
    number->maxValue = max;
    number->currentValue = value;
    return number;
  }
};

// --- Range -------------------------------------------------------------------------------------

TEST_F(ConditionNumberTest, TheRangeHoldsFromItsMinimumUpToButNotIncludingItsMaximum) {
  // The number's own limits of -10 and 10 leave room on both sides of the condition's default
  // range of 0 to 1.
  FloatBehaviour* hp = MakeFloat("hp", -10, 10, 0);
  auto* condition = Condition<SwitchConditionNumberBehaviourRange>();
  // Without a number the range does not hold, and its description is empty.
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "");
  condition->numberBehaviour = hp;
  const std::pair<float, bool> cases[] = {{0, true}, {0.5f, true}, {1, false}, {-0.1f, false}};
  for (const auto& [value, holds] : cases) {
    hp->SetValue(value);
    EXPECT_EQ(condition->HasMetCondition(), holds) << value;
  }
  EXPECT_EQ(condition->ConditionDescription(), "hp 大于等于 0，小于 1");
  condition->min = -2.5f;
  condition->max = 4;
  EXPECT_EQ(condition->ConditionDescription(), "hp 大于等于 -2.5，小于 4");
}

TEST_F(ConditionNumberTest, TheRangeAnnouncesEveryChangeOfItsNumberOnlyWhenAsked) {
  FloatBehaviour* hp = MakeFloat("hp", -10, 10, 0);
  auto* condition = Condition<SwitchConditionNumberBehaviourRange>();
  condition->numberBehaviour = hp;
  int& announced = Count(condition);
  Enable(condition);
  // The enable made the count 1 and this change makes it 2, although both 0 and 0.5 lie inside the
  // range: the change itself is announced, not a change of the answer.
  hp->SetValue(0.5f);
  EXPECT_EQ(announced, 2);
  condition->switchOnValueChange = false;
  hp->SetValue(2.f);
  // The new maximum announces nothing, but it counts in the next test: 2 lies outside 0 to 1 and
  // inside 0 to 3.
  condition->max = 3;
  EXPECT_EQ(announced, 2);
  EXPECT_TRUE(condition->HasMetCondition());  // still answers when asked
  condition->SetEnabled(false);
  condition->switchOnValueChange = true;
  // The condition is disabled, so this change goes unheard; enabling it afterwards adds the third
  // announcement.
  hp->SetValue(1.f);
  EXPECT_EQ(announced, 2);
  condition->SetEnabled(true);
  EXPECT_EQ(announced, 3);
}

// --- Comparison --------------------------------------------------------------------------------

TEST_F(ConditionNumberTest, ComparesTheValueOrTheProgressNamedAfterTheNumber) {
  auto* count = Make("count")->AddComponent<IntBehaviour>();
  count->maxValue = 4;
  count->currentValue = 3;
  auto* condition = Condition<SwitchConditionNumberBehaviour>();
  // Without a number the value reads as 0 and the name as "Null".
  EXPECT_EQ(condition->Value(), 0);
  EXPECT_EQ(condition->ConditionDescription(), "Null ≥ 1");
  condition->numberBehaviour = count;
  EXPECT_EQ(condition->Value(), 3);
  EXPECT_EQ(condition->ConditionDescription(), "count ≥ 1");
  condition->valueSource = SwitchConditionNumberBehaviour::ValueSource::Progress;
  condition->compareMethod = Method::Greater;
  // With 3 of at most 4 the progress is 3 / 4 = 0.75, which is greater than 0.7 but not than the 1
  // set below.
  condition->SetCompareValue(0.7f);
  EXPECT_EQ(condition->Value(), 0.75f);
  EXPECT_TRUE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "count.Progress ＞ 0.7");
  condition->SetCompareValueAsInt(1);
  EXPECT_FALSE(condition->HasMetCondition());
  // The explicit Ref selects the overload that reads the compare value from a number. A null Ref
  // gives 0.
  condition->SetCompareValue(engine::Ref<NumberBehaviour>(MakeFloat("limit", 0, 1, 0.5f)));
  EXPECT_EQ(condition->CompareValue(), 0.5f);
  condition->SetCompareValue(engine::Ref<NumberBehaviour>());
  EXPECT_EQ(condition->CompareValue(), 0);
  // A value source outside the enumeration reads as 0 and "Null", even though a number is still
  // assigned.
  condition->valueSource = static_cast<SwitchConditionNumberBehaviour::ValueSource>(2);
  EXPECT_EQ(condition->Value(), 0);
  EXPECT_EQ(condition->ValueName(), "Null");
}

TEST_F(ConditionNumberTest, AFlagHoldsByIsTrueWhileItIsSet) {
  auto* go = Make("flag");
  go->SetActive(false);
  auto* flag = go->AddComponent<BoolBehaviour>();
  auto* condition = go->AddComponent<SwitchConditionNumberBehaviour>();
  // Reset finds the number on the same object and, as that is a BoolBehaviour, selects IsTrue as
  // the method. It runs before the object becomes active.
  condition->Reset();
  EXPECT_EQ(condition->Number(), flag);
  EXPECT_EQ(condition->compareMethod, Method::IsTrue);
  go->SetActive(true);
  EXPECT_FALSE(condition->HasMetCondition());
  flag->SetValue(true);
  EXPECT_TRUE(condition->HasMetCondition());
}

TEST_F(ConditionNumberTest, TheComparisonAnnouncesChangesOfItsNumberAndOfTheNumberItself) {
  FloatBehaviour* hp = MakeFloat("hp", 0, 10, 5);
  FloatBehaviour* mana = MakeFloat("mana", 0, 10, 5);
  auto* condition = Condition<SwitchConditionNumberBehaviour>();
  int& announced = Count(condition);
  // Replacing the number announces once, also while disabled.
  condition->SetNumber(hp);
  condition->SetNumber(hp);
  EXPECT_EQ(announced, 1);
  // The condition has never been enabled, yet the change is announced: SetNumber has already begun
  // listening to the number.
  hp->SetValue(6.f);
  EXPECT_EQ(announced, 2);
  Enable(condition);
  hp->SetValue(7.f);
  EXPECT_EQ(announced, 4);  // the enable, then one change: never registered twice
  // The number is looked up from the transform. Replacing it makes the count 5, the old hp is no
  // longer heard, and the change of mana makes it 6.
  condition->SetNumberBehaviourByTransform(mana->transform());
  hp->SetValue(8.f);
  mana->SetValue(1.f);
  EXPECT_EQ(announced, 6);
  EXPECT_EQ(condition->ValueName(), "mana");
  // Scenes bind the setters by name.
  condition->ReceiveMessage("SetNumberBehaviourByTransform", engine::Ref<engine::Transform>(nullptr));
  // A null transform clears the number, and that counts as a change as well.
  EXPECT_FALSE(condition->Number());
  EXPECT_EQ(announced, 7);
  condition->ReceiveMessage("SetCompareValue", 3.5f);
  EXPECT_EQ(condition->CompareValue(), 3.5f);
  condition->ReceiveMessage("SetCompareValueAsInt", 2);
  EXPECT_EQ(condition->CompareValue(), 2);
  condition->SetEnabled(false);
  // Replacing the number while disabled and then enabling must still leave one registration; a
  // second one would make the total 13.
  condition->SetNumber(hp);
  condition->SetEnabled(true);
  hp->SetValue(9.f);
  EXPECT_EQ(announced, 12);  // the two compare values, the new number, the enable and one change
}

}  // namespace
}  // namespace wx
