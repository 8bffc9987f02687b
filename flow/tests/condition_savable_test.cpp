/*
 * Tests conditions that read their value from a savable int or string asset. Such a condition
 * hears two sources: changes of the asset's own value, and refreshes of the save file, such as
 * clearing it or switching its slot. The tests count announcements from both, with the condition
 * enabled and disabled. They also cover a missing asset, which the int condition treats as 0 and
 * the text condition as false.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "flow/conditions/switch_condition_savable_int.h"
#include "flow/conditions/switch_condition_savable_string.h"
#include "flow/tests/condition_test.h"
#include "persistence/document/save_file.h"
#include "persistence/values/savable_int_asset.h"
#include "persistence/values/savable_string_asset.h"

namespace wx {
namespace {

using Method = SwitchConditionFloatBase::CompareMethod;
using TextMethod = SwitchConditionStringBase::CompareMethod;

class ConditionSavableTest : public testing::ConditionTest {
 protected:
  // These initialisers need the world, which exists by then because base classes are constructed
  // before members.
  SaveFile* file = world().resources().CreateAt<SaveFile>("Save/save", "save");
  SavableIntAsset* gold = world().resources().Create<SavableIntAsset>("gold");
  SavableStringAsset* title = world().resources().Create<SavableStringAsset>("title");
};

TEST_F(ConditionSavableTest, ComparesTheAssetsValueOrZeroWithoutOne) {
  auto* condition = Condition<SwitchConditionSavableInt>();
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "未指定 ≥ 1");
  // Without an asset the value is 0, so 0 >= 1 fails while IsFalse holds.
  condition->compareMethod = Method::IsFalse;
  EXPECT_TRUE(condition->HasMetCondition());

  condition->savableIntAsset = gold;
  gold->SetValue(3);
  condition->compareMethod = Method::Equal;
  condition->SetCompareValue(3);
  EXPECT_TRUE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "gold = 3");
  condition->ReceiveMessage("SetCompareValue", std::any(2.5f));
  EXPECT_EQ(condition->compareValue, 2.5f);
  // An int argument is accepted by the same setter name and stored as a float.
  condition->ReceiveMessage("SetCompareValue", std::any(4));
  EXPECT_EQ(condition->compareValue, 4.f);
}

TEST_F(ConditionSavableTest, AnnouncesOnEnableChangesAndRefreshesWhileEnabled) {
  auto* condition = Condition<SwitchConditionSavableInt>();
  condition->savableIntAsset = gold;
  int& count = Count(condition);
  Enable(condition);
  EXPECT_EQ(count, 1);
  // From 1 after the enable, the first set gives 2, the equal one adds nothing, the delete gives 3
  // and the new slot 4.
  gold->SetValue(2);
  gold->SetValue(2);
  gold->Delete();
  file->SetActiveSlotName("other");
  EXPECT_EQ(count, 4);

  condition->SetEnabled(false);
  gold->SetValue(5);
  file->Clear();
  condition->SetCompareValue(7);  // only while enabled
  EXPECT_EQ(count, 4);
  // Enabling makes the count 5 and the new value makes it 6; nothing missed while disabled is
  // announced later.
  condition->SetEnabled(true);
  gold->SetValue(6);
  EXPECT_EQ(count, 6);
}

TEST_F(ConditionSavableTest, ValuesOutsideTheSaveFileIgnoreItsRefreshes) {
  // Set before the condition is enabled. With the value kept in the preferences, clearing the file
  // announces nothing, while a change of the value still does.
  gold->saveLocation = SaveLocation::Preferences;
  auto* condition = Condition<SwitchConditionSavableInt>();
  condition->savableIntAsset = gold;
  Enable(condition);
  // Taken after Enable, so the announcement of the enable is not in this count.
  int& count = Count(condition);
  file->Clear();
  EXPECT_EQ(count, 0);
  gold->SetValue(1);
  EXPECT_EQ(count, 1);
}

TEST_F(ConditionSavableTest, ATextConditionWithoutAnAssetIsAlwaysFalse) {
  auto* condition = Condition<SwitchConditionSavableString>();
  // The missing asset is decided before the negation, so the answer stays false instead of turning
  // true.
  condition->negateResult = true;
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "未指定savableStringAsset，永远为false");
  EXPECT_EQ(condition->ValueName(), "None");
  int& count = Count(condition);
  Enable(condition);
  EXPECT_EQ(count, 1);
}

TEST_F(ConditionSavableTest, ATextConditionTestsTheAssetsText) {
  auto* condition = Condition<SwitchConditionSavableString>();
  condition->savableStringAsset = title;
  condition->compareStrings = {"Mage"};
  EXPECT_FALSE(condition->HasMetCondition());
  title->SetValue("Mage");
  EXPECT_TRUE(condition->HasMetCondition());
  condition->negateResult = true;
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "title 不等于: Mage");
  condition->compareMethod = TextMethod::IsNullOrEmpty;
  // Deleting leaves the text empty, so IsNullOrEmpty matches, and the negation that is still set
  // turns this into false.
  title->Delete();
  EXPECT_FALSE(condition->HasMetCondition());
}

TEST_F(ConditionSavableTest, TextChangesAnnounceOnlyWhenAskedTo) {
  struct Case {
    bool switchOnValueChange;
    int expected;  // enable, two changes, one refresh
  };
  // Without switchOnValueChange the two changes drop out, leaving the enable and the refresh: the
  // flag does not silence refreshes of the file.
  for (const Case& c : {Case{true, 4}, Case{false, 2}}) {
    auto* condition = Condition<SwitchConditionSavableString>();
    condition->savableStringAsset = title;
    condition->switchOnValueChange = c.switchOnValueChange;
    int& count = Count(condition);
    Enable(condition);
    title->SetValue("a");
    title->SetValue("b");
    file->Clear();
    EXPECT_EQ(count, c.expected) << c.switchOnValueChange;
    // The title and the file are shared by both passes, so the first condition must stop listening
    // before the second begins.
    condition->SetEnabled(false);
  }
}

}  // namespace
}  // namespace wx
