/*
 * Checks the assets that hold one saved int or string for use in scenes: arithmetic, conversions,
 * the number sync and the event triggers. An asset's name is its save key, so the tests compare
 * the asset's own value with the raw data seen through Current() or Prefs(). Triggers listen while
 * enabled, and their listeners record what they are given, so the order and number of entries show
 * which changes were reported. Settings such as the default and the save location are put on an
 * asset before its first use, since its saved value is made once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/numbers/int_behaviour.h"
#include "persistence/tests/values_test_support.h"
#include "persistence/values/savable_int_asset.h"
#include "persistence/values/savable_int_asset_event_trigger.h"
#include "persistence/values/savable_int_asset_number_sync.h"
#include "persistence/values/savable_string_asset.h"
#include "persistence/values/savable_string_asset_event_trigger.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SavableAssetTest : public values_test::ValuesTest {
 protected:
  // The default is set before anything reads the asset, and is also the value at which nothing is
  // stored.
  SavableIntAsset* IntAsset(const char* name, int defaultValue = 0) {
    auto* asset = world().resources().Create<SavableIntAsset>(name);
    asset->defaultValue = defaultValue;
    return asset;
  }
  SavableStringAsset* StringAsset(const char* name) { return world().resources().Create<SavableStringAsset>(name); }
};

TEST_F(SavableAssetTest, AddRoundsHalvesToEvenAndTheDefaultDeletesTheKey) {
  SavableIntAsset* gold = IntAsset("gold", 5);
  EXPECT_EQ(gold->Value(), 5);
  // The operand is rounded, not the sum: 2.5 becomes 2, giving 7, where rounding 7.5 would give 8.
  // Next, 3.5 becomes 4, giving 11.
  gold->Add(2.5f);
  EXPECT_EQ(gold->Value(), 7);
  gold->Add(3.5f);
  EXPECT_EQ(gold->Value(), 11);
  EXPECT_EQ(Current().GetInt("gold"), 11);
  // Setting the default of 5 removes the stored 11 instead of writing a 5.
  gold->SetValue(5);
  EXPECT_FALSE(Current().HasInt("gold"));
  EXPECT_EQ(gold->ToString(), "gold");
}

TEST_F(SavableAssetTest, WholeNumbersFromFloatsRoundOrTruncateByOperation) {
  struct Case {
    const char* name;
    void (*apply)(SavableIntAsset&);
    int expected;  // from 10
  };
  // Arithmetic and min/max round halves to even, so 2.5 counts as 2 and 3.5 as 4. SetValueAsFloat
  // cuts toward zero instead, so 2.7 gives 2 and -2.7 gives -2, and NaN becomes 0.
  const Case cases[] = {
      {"subtract 2.5", [](SavableIntAsset& a) { a.Subtract(2.5f); }, 8},
      {"subtract 3.5", [](SavableIntAsset& a) { a.Subtract(3.5f); }, 6},
      {"update max 12.5", [](SavableIntAsset& a) { a.UpdateMax(12.5f); }, 12},
      {"update min 2.5", [](SavableIntAsset& a) { a.UpdateMin(2.5f); }, 2},
      {"as float -2.7", [](SavableIntAsset& a) { a.SetValueAsFloat(-2.7f); }, -2},
      {"as float 2.7", [](SavableIntAsset& a) { a.SetValueAsFloat(2.7f); }, 2},
      {"as float NaN", [](SavableIntAsset& a) { a.SetValueAsFloat(std::numeric_limits<float>::quiet_NaN()); }, 0},
  };
  SavableIntAsset* score = IntAsset("score");
  for (const Case& c : cases) {
    // One asset serves all cases, so each starts again from 10.
    score->SetValue(10);
    c.apply(*score);
    EXPECT_EQ(score->Value(), c.expected) << c.name;
  }
}

TEST_F(SavableAssetTest, NumbersAndOtherAssetsAddTheirValuesAndMissingOnesNothing) {
  SavableIntAsset* gold = IntAsset("gold");
  SavableIntAsset* bonus = IntAsset("bonus", 4);
  auto* number = Make("number")->AddComponent<IntBehaviour>();
  number->maxValue = 10;
  number->SetValue(3);
  // From 0, the number adds 3 and the bonus its unsaved default of 4, making 7. Taking the bonus
  // off leaves 3, which the maximum with 3 keeps.
  gold->Add(engine::Ref<NumberBehaviour>(number));
  gold->Add(engine::Ref<SavableIntAsset>(bonus));
  EXPECT_EQ(gold->Value(), 7);
  gold->Subtract(engine::Ref<SavableIntAsset>(bonus));
  gold->UpdateMax(engine::Ref<NumberBehaviour>(number));
  EXPECT_EQ(gold->Value(), 3);

  gold->Add(engine::Ref<NumberBehaviour>());
  gold->Subtract(engine::Ref<SavableIntAsset>());
  // An empty reference is skipped, not read as 0, which would have pulled the minimum down from 3
  // to 0.
  gold->UpdateMin(engine::Ref<NumberBehaviour>());
  EXPECT_EQ(gold->Value(), 3);
  // The static forms accept a missing asset: Get returns the given fallback, ToInt returns 0 and
  // Set does nothing.
  EXPECT_EQ(SavableIntAsset::Get(nullptr, 9), 9);
  EXPECT_EQ(SavableIntAsset::ToInt(nullptr), 0);
  SavableIntAsset::Set(nullptr, 1);
}

TEST_F(SavableAssetTest, SumsSaturateAtTheEndsOfTheRange) {
  SavableIntAsset* gold = IntAsset("gold");
  gold->SetValue(std::numeric_limits<int>::max());
  gold->Add(1);
  EXPECT_EQ(gold->Value(), std::numeric_limits<int>::max());
  gold->SetValue(std::numeric_limits<int>::min());
  gold->Subtract(1);
  // Far below any int, so it has to be limited before conversion: in C++ converting an
  // out-of-range float to int is undefined.
  gold->Add(-1e30f);
  EXPECT_EQ(gold->Value(), std::numeric_limits<int>::min());
}

TEST_F(SavableAssetTest, FlagsReadAboveZeroAndNegate) {
  struct Case {
    int from;
    int negated;
  };
  // Only values above zero are true, so -3 negates to 1 just as 0 does, and 7 negates to 0 rather
  // than -7.
  const Case cases[] = {{0, 1}, {-3, 1}, {1, 0}, {7, 0}};
  SavableIntAsset* flag = IntAsset("flag");
  for (const Case& c : cases) {
    flag->SetValue(c.from);
    EXPECT_EQ(flag->ValueAsBool(), c.from > 0) << c.from;
    flag->NegateAsBool();
    EXPECT_EQ(flag->Value(), c.negated) << c.from;
  }
  flag->SetValueAsBool(true);
  EXPECT_EQ(flag->Value(), 1);
}

TEST_F(SavableAssetTest, TheSavedValueIsMadeOnceWithTheAssetsSettings) {
  SavableIntAsset* volume = IntAsset("volume", 2);
  // Set before the first Savable() call, which makes the object that later calls return again.
  volume->saveLocation = SaveLocation::Preferences;
  EXPECT_EQ(volume->Savable(), volume->Savable());
  EXPECT_EQ(volume->Savable()->saveKey, "volume");
  volume->SetValue(8);
  EXPECT_EQ(Prefs().GetInt("volume"), 8);
  EXPECT_FALSE(Current().HasInt("volume"));
  // Deleting brings back the default of 2, not 0.
  volume->Delete();
  EXPECT_EQ(volume->Value(), 2);
}

TEST_F(SavableAssetTest, NumberSyncShowsAndWritesTheAssetWithinItsRange) {
  SavableIntAsset* gold = IntAsset("gold");
  gold->SetValue(5);
  auto* sync = Make("sync")->AddComponent<SavableIntAssetNumberSync>();
  EXPECT_EQ(sync->ValueAsFloat(), 0);  // no asset yet
  sync->savableIntAsset = gold;
  // The asset holds 5, but the sync's range ends at 1 until maxValue is raised, so 1 is shown.
  EXPECT_EQ(sync->ValueAsFloat(), 1);
  // Within the range but not whole: 0.9 is cut to 0, not rounded to 1.
  sync->SetValueAsFloat(0.9f);
  EXPECT_EQ(gold->Value(), 0);
  sync->maxValue = 10;
  // Limited to the range before it reaches the asset: 12.5 gives 10, and -4 below gives 0.
  sync->SetValueAsFloat(12.5f);
  EXPECT_EQ(gold->Value(), 10);
  sync->SetValueAsFloat(-4);
  EXPECT_EQ(gold->Value(), 0);
  sync->NegateAsBool();
  EXPECT_EQ(gold->Value(), 1);
  sync->Delete();
  EXPECT_FALSE(Current().HasInt("gold"));
}

// Adds a trigger whose two events land in one list, the int entry ahead of the bool one for each
// change.
class SavableTriggerTest : public SavableAssetTest {
 protected:
  // A trigger over the asset, its events recorded as "value" and "bool" entries.
  SavableIntAssetEventTrigger* Trigger(SavableIntAsset* asset, bool invokeEventWhenEnabled = true) {
    auto* object = Make("trigger");
    // Kept inactive while being set up, so that the trigger is first enabled when its asset and
    // listeners are in place and the event raised on enabling is not missed.
    object->SetActive(false);
    auto* trigger = object->AddComponent<SavableIntAssetEventTrigger>();
    trigger->savableIntAsset = asset;
    trigger->invokeEventWhenEnabled = invokeEventWhenEnabled;
    trigger->onValueChange.AddListener([this](int value) { events.push_back("value " + std::to_string(value)); });
    trigger->onValueAsBoolChange.AddListener([this](bool value) { events.push_back(value ? "true" : "false"); });
    object->SetActive(true);
    return trigger;
  }
  std::vector<std::string> events;
};

TEST_F(SavableTriggerTest, RaisesTheValueAndWhetherItIsAboveZeroWhenEnabled) {
  SavableIntAsset* gold = IntAsset("gold");
  gold->SetValue(3);
  Trigger(gold);
  EXPECT_THAT(events, ElementsAre("value 3", "true"));
  events.clear();
  // A trigger without an asset still raises, as 0 and false.
  Trigger(nullptr);
  EXPECT_THAT(events, ElementsAre("value 0", "false"));
}

TEST_F(SavableTriggerTest, FollowsChangesDeletesAndRefreshesOnlyWhileEnabled) {
  SavableIntAsset* gold = IntAsset("gold");
  SavableIntAssetEventTrigger* trigger = Trigger(gold, false);
  EXPECT_THAT(events, IsEmpty());
  gold->SetValue(4);
  // The same value again raises nothing. The three pairs expected below come from the first
  // SetValue, the Delete and the Clear, which reports even though the value was already 0.
  gold->SetValue(4);
  gold->Delete();
  file->Clear();  // the save file's data replaced
  EXPECT_THAT(events, ElementsAre("value 4", "true", "value 0", "false", "value 0", "false"));

  events.clear();
  trigger->SetEnabled(false);
  gold->SetValue(2);
  file->Clear();
  trigger->SetEnabled(true);
  // Enabling what is already enabled must not subscribe twice, or the 6 below would be recorded
  // twice. The first enabling raises nothing, as this trigger was made without
  // invokeEventWhenEnabled.
  trigger->SetEnabled(true);
  gold->SetValue(6);
  EXPECT_THAT(events, ElementsAre("value 6", "true"));
}

TEST_F(SavableTriggerTest, ASavableOutsideTheSaveFileIgnoresItsRefreshes) {
  SavableIntAsset* volume = IntAsset("volume");
  volume->saveLocation = SaveLocation::Preferences;
  Trigger(volume, false);
  // Clearing the file and switching slots replace the document's data, which a value kept in the
  // preferences does not depend on.
  file->Clear();
  file->SetActiveSlotName("other");
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(SavableTriggerTest, ScenesChangeTheValueThroughTheTrigger) {
  SavableIntAsset* gold = IntAsset("gold");
  SavableIntAssetEventTrigger* trigger = Trigger(gold, false);
  trigger->SetValue(2.9f);
  EXPECT_EQ(gold->Value(), 2);
  // The message's argument may hold a float, an int or a number reference. std::any keeps the
  // exact type, so the reference further down is built as Ref<NumberBehaviour>, not passed as an
  // IntBehaviour pointer.
  trigger->ReceiveMessage("SetValue", std::any(-3.9f));
  EXPECT_EQ(gold->Value(), -3);
  trigger->ReceiveMessage("SetValue", std::any(8));
  trigger->ReceiveMessage("NegateAsBool");
  EXPECT_EQ(gold->Value(), 0);
  auto* number = Make("number")->AddComponent<IntBehaviour>();
  number->maxValue = 10;
  number->SetValue(5);
  trigger->ReceiveMessage("SetValue", std::any(engine::Ref<NumberBehaviour>(number)));
  EXPECT_EQ(gold->Value(), 5);
  // Without an asset both calls do nothing, and gold keeps its 5.
  trigger->savableIntAsset = nullptr;
  trigger->SetValue(1);
  trigger->NegateAsBool();
  EXPECT_EQ(gold->Value(), 5);
}

TEST_F(SavableTriggerTest, TextAssetsConvertShowAndRaiseTheirText) {
  SavableStringAsset* title = StringAsset("title");
  // A missing asset gives no text at all, unlike an asset with nothing saved, which gives empty
  // text.
  EXPECT_EQ(SavableStringAsset::ToText(nullptr), std::nullopt);
  EXPECT_EQ(SavableStringAsset::ToText(title), "");
  title->SetValue("x");
  EXPECT_EQ(title->ToString(), "title = x");

  auto* form = Make("form");
  auto* label = form->AddComponent<engine::Text>();
  auto* field = form->AddComponent<engine::InputField>();
  title->SetTo(engine::Ref<engine::Text>(label));
  EXPECT_EQ(label->text(), "x");
  field->SetText("typed");
  title->SetFrom(engine::Ref<engine::InputField>(field));
  EXPECT_EQ(Current().GetString("title"), "typed");
  // An empty reference leaves the saved text alone instead of clearing it.
  title->SetFrom(engine::Ref<engine::Text>());
  title->SetTo(engine::Ref<engine::InputField>(field));
  EXPECT_EQ(title->Value(), "typed");

  form->SetActive(false);
  auto* trigger = form->AddComponent<SavableStringAssetEventTrigger>();
  trigger->savableStringAsset = title;
  std::vector<std::string> texts;
  trigger->onValueChange.AddListener([&texts](std::string text) { texts.push_back(text); });
  form->SetActive(true);
  title->SetValue("y");
  title->Delete();
  trigger->savableStringAsset = nullptr;
  trigger->InvokeEvent();
  // In order: enabling raises the current "typed", SetValue raises "y", Delete raises the empty
  // default, and InvokeEvent without an asset raises empty text.
  EXPECT_THAT(texts, ElementsAre("typed", "y", "", ""));
}

}  // namespace
}  // namespace wx
