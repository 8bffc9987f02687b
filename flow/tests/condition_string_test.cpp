/*
 * Checks the text conditions from two sides. The matching rules run through a small subclass whose
 * text can be set or missing, while list editing, descriptions, clean-up and announcements run
 * through SwitchConditionString. The tests write the condition's public fields and then ask for
 * its answer or description, so one component can serve a whole table of cases. Announcements are
 * read through the reference that Count returns, which keeps rising, so an expected number is the
 * running total since Count was called and not the effect of the last call.
 */
#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "flow/conditions/switch_condition_string.h"
#include "flow/conditions/switch_condition_string_base.h"
#include "flow/tests/condition_test.h"

namespace wx {
namespace {

using engine::LogType;
using Method = SwitchConditionStringBase::CompareMethod;

// A text source that can also be none.
class TestStringCondition : public SwitchConditionStringBase {
 public:
  // StringValue passes this on unchanged, so a case can tell a missing text (nullopt) from an
  // empty one.
  std::optional<std::string> value;
  std::string ValueName() const override { return "名字"; }
  std::optional<std::string> StringValue() const override { return value; }
};

using ConditionStringTest = testing::ConditionTest;

TEST_F(ConditionStringTest, TestsEqualityContainmentAndEmptiness) {
  struct Case {
    const char* name;
    Method method;
    std::vector<std::string> compareStrings;
    std::optional<std::string> value;
    bool expected;  // negated, the opposite
  };
  const std::optional<std::string> none;
  // An empty entry means opposite things to the two methods. Equals lets it match an empty or
  // missing text, while Contains skips it: {"", ""} does not match "fire", although a plain
  // substring search finds "" in any text. The cast value 2 reaches the answer for a method
  // without a rule of its own, which is false, or true when negated.
  const Case cases[] = {
      {"equals one entry", Method::Equals, {"Fire", "Water"}, "Water", true},
      {"equality is case-sensitive", Method::Equals, {"Fire"}, "fire", false},
      {"an empty entry matches empty", Method::Equals, {"Fire", ""}, "", true},
      {"an empty entry matches none", Method::Equals, {""}, none, true},
      {"none equals no text", Method::Equals, {"Fire"}, none, false},
      {"an empty list equals nothing", Method::Equals, {}, "Fire", false},
      {"contains an entry", Method::Contains, {"dragon"}, "fire dragon", true},
      {"containment is case-sensitive", Method::Contains, {"Dragon"}, "fire dragon", false},
      {"only empty entries contain nothing", Method::Contains, {"", ""}, "fire", false},
      {"none contains nothing", Method::Contains, {"fire"}, none, false},
      {"none is empty", Method::IsNullOrEmpty, {}, none, true},
      {"empty is empty", Method::IsNullOrEmpty, {"x"}, "", true},
      {"a text is not empty", Method::IsNullOrEmpty, {}, "x", false},
      {"another method is false", static_cast<Method>(2), {"x"}, "x", false},
  };
  auto* condition = Make("text")->AddComponent<TestStringCondition>();
  for (const Case& c : cases) {
    condition->compareMethod = c.method;
    condition->compareStrings = c.compareStrings;
    condition->value = c.value;
    // Has to be reset here, because the component is shared and the previous case left it negated.
    condition->negateResult = false;
    EXPECT_EQ(condition->HasMetCondition(), c.expected) << c.name;
    condition->negateResult = true;
    EXPECT_EQ(condition->HasMetCondition(), !c.expected) << c.name << " (negated)";
  }
}

TEST_F(ConditionStringTest, StringsEqualTreatsAnEmptyCompareTextAsNoneOrEmpty) {
  EXPECT_TRUE(SwitchConditionStringBase::StringsEquals(std::nullopt, ""));
  EXPECT_TRUE(SwitchConditionStringBase::StringsEquals(std::string(), ""));
  // The leniency is limited to an empty compare text against an empty or missing value. A real
  // text on either side needs an exact match.
  EXPECT_FALSE(SwitchConditionStringBase::StringsEquals(std::string("a"), ""));
  EXPECT_FALSE(SwitchConditionStringBase::StringsEquals(std::nullopt, "a"));
  EXPECT_TRUE(SwitchConditionStringBase::StringsEquals(std::string("a"), "a"));
}

TEST_F(ConditionStringTest, SetCompareStringAtGrowsTheListAndAnnouncesAChange) {
  auto* condition = Make("text")->AddComponent<SwitchConditionString>();
  const int& announced = Count(condition);
  // A new condition already holds one entry, and the sizes below count from it.
  ASSERT_EQ(condition->compareStrings, (std::vector<std::string>{"some text"}));
  // Index 3 in a list of one entry adds indexes 1 and 2 as empty texts and then writes the fourth,
  // yet listeners hear of a single change.
  condition->SetCompareStringAt(3, "Earth");
  EXPECT_EQ(condition->compareStrings, (std::vector<std::string>{"some text", "", "", "Earth"}));
  EXPECT_EQ(announced, 1);
  // Writing the text that is already there and using a negative index both leave the list alone,
  // so the total stays at 1.
  condition->SetCompareStringAt(3, "Earth");
  condition->SetCompareStringAt(-1, "Metal");
  EXPECT_EQ(announced, 1);
  condition->SetCompareStringAt(5, "");  // grows, but the entry is already empty
  EXPECT_EQ(condition->compareStrings.size(), 6u);
  EXPECT_EQ(announced, 1);

  // The argument is wrapped as a std::string on purpose, since a bare literal would put a const
  // char* into the std::any. This call and the next change one entry each, taking the total from 1
  // to 3.
  condition->SendMessage("SetCompareString1", std::any(std::string("Wood")));
  condition->SetCompareString0("Fire");
  EXPECT_EQ(condition->compareStrings[0], "Fire");
  EXPECT_EQ(condition->compareStrings[1], "Wood");
  EXPECT_EQ(announced, 3);

  // An index from a binding cannot make the list grow without bound.
  condition->SetCompareStringAt(std::numeric_limits<int>::max(), "Water");
  EXPECT_EQ(condition->compareStrings.size(), 6u);
  EXPECT_EQ(announced, 3);
  // The complete list of warnings is compared, so this also shows that index -1 above was turned
  // down without a warning.
  EXPECT_EQ(logs().Texts(LogType::Warning),
            (std::vector<std::string>{"Cannot set compare string 2147483647: at most 1024 are kept"}));
}

TEST_F(ConditionStringTest, DescribesTheTest) {
  struct Case {
    Method method;
    bool negate;
    const char* expected;
  };
  // An emptiness test leaves the compare texts out of its description even though two are set, the
  // other two methods join them with a word for "or", and a method without a rule gives an empty
  // text.
  const Case cases[] = {
      {Method::IsNullOrEmpty, false, "字符串 为空"},
      {Method::IsNullOrEmpty, true, "字符串 非空"},
      {Method::Equals, false, "字符串 等于: 火 或 水"},
      {Method::Equals, true, "字符串 不等于: 火 或 水"},
      {Method::Contains, false, "字符串 包含: 火 或 水"},
      {Method::Contains, true, "字符串 不包含: 火 或 水"},
      {static_cast<Method>(3), false, ""},
  };
  auto* condition = Make("text")->AddComponent<SwitchConditionString>();
  condition->compareStrings = {"火", "水"};
  for (const Case& c : cases) {
    condition->compareMethod = c.method;
    condition->negateResult = c.negate;
    EXPECT_EQ(condition->ConditionDescription(), c.expected);
  }
}

TEST_F(ConditionStringTest, BeforeWritingAnEmptinessTestDropsItsCompareTexts) {
  auto* condition = Make("text")->AddComponent<SwitchConditionString>();
  condition->OnBeforeWrite();  // Equals keeps its list
  EXPECT_EQ(condition->compareStrings.size(), 1u);
  condition->compareMethod = Method::IsNullOrEmpty;
  condition->OnBeforeWrite();
  EXPECT_TRUE(condition->compareStrings.empty());
  condition->OnBeforeWrite();  // nothing left to clear: no second line
  const auto& lines = logs().entries();
  // Stops the test here if the count is wrong, because lines[0] below needs an entry to exist.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].message, "Cleared compareStrings for compareMethod IsNullOrEmpty");
  EXPECT_EQ(lines[0].type, LogType::Log);
  EXPECT_EQ(lines[0].context, "text (SwitchConditionString)");
}

TEST_F(ConditionStringTest, SettingTheSourceAlwaysAnnounces) {
  auto* condition = Make("text")->AddComponent<SwitchConditionString>();
  const int& announced = Count(condition);
  condition->compareStrings = {"Fire"};
  EXPECT_FALSE(condition->HasMetCondition());
  condition->SetSourceString("Fire");
  EXPECT_TRUE(condition->HasMetCondition());
  condition->SetEnabled(false);
  // Repeats the text already set, on a disabled condition, and still counts. With the first call
  // and the message below that makes 3.
  condition->SetSourceString("Fire");
  condition->SendMessage("SetSourceString", std::any(std::string("Water")));
  EXPECT_EQ(condition->SourceString(), "Water");
  EXPECT_EQ(announced, 3);
}

}  // namespace
}  // namespace wx
