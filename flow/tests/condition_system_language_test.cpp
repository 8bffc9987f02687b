/*
 * Checks the condition that compares the platform's system language with a list, and the sentence
 * that describes it. The tests write the language straight into the world's platform and ask
 * again, because a change of language is not announced.
 */
#include <gtest/gtest.h>

#include "flow/conditions/switch_condition_system_language.h"
#include "flow/tests/condition_test.h"

namespace wx {
namespace {

using engine::SystemLanguage;
using ConditionSystemLanguageTest = testing::ConditionTest;

TEST_F(ConditionSystemLanguageTest, TestsTheDevicesLanguageAgainstTheList) {
  auto* condition = Make("language")->AddComponent<SwitchConditionSystemLanguage>();
  // Entries match exactly: Chinese in the list does not cover ChineseTraditional, which the third
  // case expects to fail.
  condition->activeValues = {SystemLanguage::ChineseSimplified, SystemLanguage::Chinese};
  int& announced = Count(condition);

  struct Case {
    SystemLanguage device;
    bool crossPlatform;
    bool met;
  };
  const Case cases[] = {
      {SystemLanguage::Chinese, true, true},
      {SystemLanguage::ChineseSimplified, false, true},
      {SystemLanguage::ChineseTraditional, true, false},
      {SystemLanguage::English, false, false},
  };
  for (const Case& c : cases) {
    world().platform().systemLanguage = c.device;
    condition->useCrossPlatformSystemLanguage = c.crossPlatform;
    EXPECT_EQ(condition->HasMetCondition(), c.met) << engine::EnumName(c.device);
    condition->negateResult = true;
    EXPECT_EQ(condition->HasMetCondition(), !c.met) << engine::EnumName(c.device);
    condition->negateResult = false;
  }
  Tick();
  // Four languages were written and a frame has passed, yet listeners heard nothing.
  EXPECT_EQ(announced, 0);
}

TEST_F(ConditionSystemLanguageTest, DescriptionSaysWhichLanguageIsReadAndNamesTheListedOnes) {
  auto* condition = Make("language")->AddComponent<SwitchConditionSystemLanguage>();
  EXPECT_EQ(condition->ConditionDescription(), "未指定任何系统语言（跨平台），永远为false！");
  condition->activeValues = {SystemLanguage::Korean, SystemLanguage::ChineseTraditional};
  EXPECT_EQ(condition->ConditionDescription(), "系统语言（跨平台）为: Korean, ChineseTraditional");
  condition->useCrossPlatformSystemLanguage = false;
  condition->negateResult = true;
  // The negated sentence uses a full-width colon with no space after it, unlike the plain one
  // above, and the comparison is exact.
  EXPECT_EQ(condition->ConditionDescription(), "系统语言不为：Korean, ChineseTraditional");
}

}  // namespace
}  // namespace wx
