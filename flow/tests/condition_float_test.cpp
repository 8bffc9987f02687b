/*
 * Tests a condition that compares a stored float with a compare value, starting from the static
 * comparison and ending with a Switch driven by it. In between, the component's description, its
 * integer view and its announcements are checked. Announcements are what make a Switch evaluate
 * again, so several tests count them through the reference that Count returns. Writing a field
 * directly sets up a case, while the setters are used where the announcement matters.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <string>

#include "flow/conditions/switch_condition_float.h"
#include "flow/conditions/switch_condition_float_base.h"
#include "flow/switches/switch.h"
#include "flow/tests/condition_test.h"

namespace wx {
namespace {

using Method = SwitchConditionFloatBase::CompareMethod;

// NaN is unequal to itself and fails each ordered comparison, so it shows how a method is really
// computed.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class ConditionFloatTest : public testing::ConditionTest {
 protected:
  SwitchConditionFloat* MakeCondition() { return Make("number")->AddComponent<SwitchConditionFloat>(); }
};

TEST_F(ConditionFloatTest, ComparesByEachMethod) {
  struct Case {
    float value;
    float target;
    Method method;
    bool expected;
  };
  // The smallest float above 1. Its rows show that the comparison is exact: with any tolerance,
  // Equal would hold for it and Greater would not.
  const float justAboveOne = std::nextafter(1.f, 2.f);
  // IsTrue and IsFalse ignore the target: 0.01 is true against 100, and -3 is false although it
  // exceeds -5. So zero and negative values count as false. NaN fails IsFalse too, which fits a
  // test for <= 0 but not a negated test for > 0. The method cast from 9 matches no enumerator and
  // yields false.
  const Case cases[] = {
      {1, 1, Method::GreaterOrEqual, true},
      {0.5f, 1, Method::GreaterOrEqual, false},
      {1, 1, Method::Equal, true},
      {justAboveOne, 1, Method::Equal, false},
      {1, 1, Method::LessOrEqual, true},
      {justAboveOne, 1, Method::LessOrEqual, false},
      {justAboveOne, 1, Method::NotEqual, true},
      {1, 1, Method::NotEqual, false},
      {justAboveOne, 1, Method::Greater, true},
      {1, 1, Method::Greater, false},
      {0.5f, 1, Method::Less, true},
      {1, 1, Method::Less, false},
      {0, 1, Method::IsTrue, false},
      {0.01f, 100, Method::IsTrue, true},
      {0, 1, Method::IsFalse, true},
      {-3, -5, Method::IsFalse, true},
      {0.01f, 1, Method::IsFalse, false},
      {1, 1, static_cast<Method>(9), false},
      {kNaN, 1, Method::GreaterOrEqual, false},
      {kNaN, 1, Method::NotEqual, true},
      {kNaN, 1, Method::IsFalse, false},
      {kInfinity, 1, Method::Greater, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SwitchConditionFloatBase::CompareByMethod(c.value, c.target, c.method), c.expected)
        << c.value << " " << engine::EnumToString(c.method) << " " << c.target;
  }
  auto* condition = MakeCondition();
  EXPECT_FALSE(condition->HasMetCondition());  // 0 >= 1 by default
  condition->SetCurrentValue(1);
  EXPECT_TRUE(condition->HasMetCondition());
}

TEST_F(ConditionFloatTest, DescribesTheComparison) {
  struct Case {
    Method method;
    float compareValue;
    const char* expected;
  };
  // IsTrue and IsFalse leave the compare value out, so the 7 does not appear. An unknown method
  // gives an empty symbol, which leaves two spaces before the 1. Numbers print in short form: 0.1f
  // as 0.1, -2 without decimals.
  const Case cases[] = {
      {Method::GreaterOrEqual, 1, "当前数值 ≥ 1"}, {Method::Equal, 0.1f, "当前数值 = 0.1"},
      {Method::LessOrEqual, -2, "当前数值 ≤ -2"},  {Method::NotEqual, 3, "当前数值 ≠ 3"},
      {Method::Greater, 2.5f, "当前数值 ＞ 2.5"},  {Method::Less, 1, "当前数值 ＜ 1"},
      {Method::IsTrue, 7, "当前数值 = true"},      {Method::IsFalse, 7, "当前数值 = false"},
      {static_cast<Method>(9), 1, "当前数值  1"},
  };
  auto* condition = MakeCondition();
  EXPECT_EQ(condition->ConditionDescription(), "当前数值 ≥ 1");
  for (const Case& c : cases) {
    condition->compareMethod = c.method;
    condition->compareValue = c.compareValue;
    EXPECT_EQ(condition->ConditionDescription(), c.expected);
  }
}

TEST_F(ConditionFloatTest, TheIntegerValueRoundsHalvesToEven) {
  struct Case {
    float value;
    int expected;
  };
  // A half goes to the even neighbour: 2.5 to 2 but 3.5 to 4. NaN and the infinities need handling
  // of their own, because converting them to int directly is undefined in C++; here NaN gives 0
  // and the infinities give the limits of int.
  const Case cases[] = {
      {-2.5f, -2},
      {2.5f, 2},
      {3.5f, 4},
      {2.6f, 3},
      {-0.4f, 0},
      {kNaN, 0},
      {kInfinity, std::numeric_limits<int>::max()},
      {-kInfinity, std::numeric_limits<int>::min()},
  };
  auto* condition = MakeCondition();
  for (const Case& c : cases) {
    condition->currentValue = c.value;
    EXPECT_EQ(condition->CurrentIntValue(), c.expected) << c.value;
  }
  condition->SetCurrentIntValue(-7);
  EXPECT_EQ(condition->CurrentValue(), -7.f);
}

TEST_F(ConditionFloatTest, SettingTheValueAnnouncesAChangeEvenWhileDisabled) {
  auto* condition = MakeCondition();
  // A reference to the running count, so it is taken once and read again after each step.
  const int& announced = Count(condition);
  condition->SetCurrentValue(2);
  condition->SetCurrentValue(2);
  EXPECT_EQ(announced, 1);
  condition->SetEnabled(false);
  condition->SetCurrentIntValue(3);
  condition->SetCurrentIntValue(3);
  EXPECT_EQ(announced, 2);
  // The condition is still disabled, yet the message reaches the setter by name and announces like
  // a direct call.
  condition->SendMessage("SetCurrentValue", std::any(4.5f));
  EXPECT_EQ(condition->CurrentValue(), 4.5f);
  EXPECT_EQ(announced, 3);
}

TEST_F(ConditionFloatTest, TheCompareValueAnnouncesOnlyWhileEnabled) {
  auto* condition = MakeCondition();
  const int& announced = Count(condition);
  condition->SetCompareValue(1);  // equal: nothing
  EXPECT_EQ(announced, 0);
  condition->SetCompareValue(2);
  EXPECT_EQ(announced, 1);
  condition->SetEnabled(false);
  // The new compare value is stored even though nothing is announced.
  condition->SetCompareValue(3);
  EXPECT_EQ(condition->CompareValue(), 3.f);
  EXPECT_EQ(announced, 1);
}

TEST_F(ConditionFloatTest, ASwitchFollowsTheNumber) {
  auto* holder = Make("switch");
  // Kept inactive while the components are added and filled in, so that the Switch first evaluates
  // with the finished setup.
  holder->SetActive(false);
  auto* s = holder->AddComponent<Switch>();
  auto* condition = holder->AddComponent<SwitchConditionFloat>();
  condition->compareMethod = Method::Greater;
  condition->compareValue = 10;
  auto* target = Make("target");
  s->onWhenMetCondition.sceneObjects = {target};
  holder->SetActive(true);
  // The number starts at 0, and 0 > 10 fails, so activation turns the target off.
  EXPECT_FALSE(target->activeSelf());
  condition->SetCurrentIntValue(11);
  EXPECT_TRUE(target->activeSelf());
  // The number stays at 11, but 11 > 11 fails. The changed compare value alone makes the Switch
  // evaluate again.
  condition->SetCompareValue(11);
  EXPECT_FALSE(target->activeSelf());
}

}  // namespace
}  // namespace wx
