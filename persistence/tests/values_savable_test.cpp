/*
 * Checks savable values, which keep an entry under a key in the save file's current document, a
 * runtime document or the preferences. The tests run on a fixture whose save file has already
 * started, and they look at both sides: what the savable returns and what its store holds. A
 * recorder attached to a savable collects the old value of each change event, so its list shows
 * how many changes were raised and in what order. Some tests write straight to a store to prepare
 * data, which goes past the savable and its events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/date_time.h"
#include "engine/enum_names.h"
#include "engine/json.h"
#include "persistence/tests/values_test_support.h"
#include "persistence/values/preferences_json_object_saver.h"
#include "persistence/values/savable_bool.h"
#include "persistence/values/savable_date_time.h"
#include "persistence/values/savable_enum.h"
#include "persistence/values/savable_float.h"
#include "persistence/values/savable_int.h"
#include "persistence/values/savable_json_object.h"
#include "persistence/values/savable_string.h"

namespace wx::values_savable_test {

// These numbers are what gets stored: the enum test expects 2 for Hard.
enum class Difficulty { Easy = 0, Normal = 1, Hard = 2 };
ENGINE_NAMESPACE_ENUM_NAMES(Difficulty, "Difficulty", Easy, Normal, Hard)

struct Medal {
  int points = 0;
  std::string title;
};
// The JSON text lists the fields in this order, and the tests below compare that text exactly.
ENGINE_JSON_FIELDS(Medal, points, title);

}  // namespace wx::values_savable_test

namespace wx {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using values_savable_test::Difficulty;
using values_savable_test::Medal;
using values_test::Changes;
using SavableTest = values_test::ValuesTest;

TEST_F(SavableTest, WritingFollowsTheDefaultRule) {
  SavableInt coins("coins", 3, SaveLocation::SaveData);
  Changes<int> changes(coins);
  EXPECT_EQ(coins.Value(), 3);
  EXPECT_FALSE(coins.HasBeenSaved());

  coins.SetValue(3);  // the value it has: nothing stored, nothing raised
  EXPECT_FALSE(Current().HasInt("coins"));
  coins.SetValue(5);
  coins.SetValue(5);
  EXPECT_EQ(Current().GetInt("coins"), 5);
  EXPECT_TRUE(coins.HasBeenSaved());

  coins.SetValue(3);  // the default removes the entry
  EXPECT_FALSE(Current().HasInt("coins"));
  EXPECT_FALSE(coins.HasBeenSaved());
  EXPECT_EQ(coins.Value(), 3);

  coins.Delete();  // raised even with nothing stored
  // The change from 3 to 5 records 3, the change back records 5, and the deletion records the
  // default 3. The repeated writes of 3 and 5 add nothing.
  EXPECT_THAT(changes.olds, ElementsAre(3, 5, 3));
}

TEST_F(SavableTest, EachLocationKeepsTheEntryInItsOwnStore) {
  struct Case {
    const char* name;
    SaveLocation location;
    bool inCurrent, inRuntime, inPrefs;
  };
  const Case cases[] = {
      {"save data", SaveLocation::SaveData, true, false, false},
      {"runtime", SaveLocation::Runtime, false, true, false},
      {"preferences", SaveLocation::Preferences, false, false, true},
      {"any other value", static_cast<SaveLocation>(7), false, false, true},
  };
  // Every case uses the same key, so the deletion at the end of a pass matters: an entry left
  // behind would upset the next case's checks on the other stores.
  for (const Case& c : cases) {
    SavableInt coins("coins", 0, c.location);
    coins.SetValue(9);
    EXPECT_EQ(Current().HasInt("coins"), c.inCurrent) << c.name;
    EXPECT_EQ(Savable<int>::RuntimeTempSaveData()->HasInt("coins"), c.inRuntime) << c.name;
    EXPECT_EQ(Prefs().HasKey("coins"), c.inPrefs) << c.name;
    EXPECT_EQ(coins.Value(), 9) << c.name;
    coins.Delete();
    EXPECT_FALSE(coins.HasBeenSaved()) << c.name;
  }
  // A given document keeps the entry there only.
  auto given = SaveData::Empty();
  SavableInt inGiven("coins", 0, given);
  inGiven.SetValue(4);
  EXPECT_EQ(given->GetInt("coins"), 4);
  EXPECT_FALSE(Current().HasInt("coins"));
  EXPECT_EQ(inGiven.SaveLocation(), SaveLocation::SaveData);
}

TEST_F(SavableTest, RuntimeDocumentsAreSharedByOneValueTypeOnly) {
  SavableInt a("shared", 0, SaveLocation::Runtime);
  SavableInt b("shared", 0, SaveLocation::Runtime);
  SavableFloat f("shared", 0, SaveLocation::Runtime);
  a.SetValue(2);
  EXPECT_EQ(b.Value(), 2);
  // Same key and same location, but the float looks in the document of its own value type and
  // finds nothing.
  EXPECT_FALSE(f.HasBeenSaved());
  EXPECT_NE(Savable<int>::RuntimeTempSaveData(), Savable<float>::RuntimeTempSaveData());
}

TEST_F(SavableTest, ASavableFollowsTheSaveFilesCurrentDocument) {
  SavableInt level("level", 1, SaveLocation::SaveData);
  level.SetValue(4);
  file->SetActiveSlotName("second");
  // The same savable now reads the second slot's document, which has no entry, so it gives the
  // default 1. The 7 written there leaves the first slot's 4 alone.
  EXPECT_EQ(level.Value(), 1);
  level.SetValue(7);
  file->SetActiveSlotName("");
  EXPECT_EQ(level.Value(), 4);
  file->Clear();
  EXPECT_EQ(level.Value(), 1);
}

TEST_F(SavableTest, BoolReadsStoredNumbersAboveZeroAsTrue) {
  struct Case {
    int stored;
    bool expected;
  };
  const Case cases[] = {{2, true}, {1, true}, {0, false}, {-1, false}};
  SavableBool flag("flag", false, SaveLocation::SaveData);
  SavableBool inPrefs("flag", false, SaveLocation::Preferences);
  for (const Case& c : cases) {
    // Written past the savable, because SetValue could not store a 2 or a -1. Both stores must
    // read them by the same rule.
    Current().SetInt("flag", c.stored);
    Prefs().SetInt("flag", c.stored);
    EXPECT_EQ(flag.Value(), c.expected) << c.stored;
    EXPECT_EQ(inPrefs.Value(), c.expected) << c.stored;
  }
  flag.SetValue(true);
  EXPECT_EQ(Current().GetInt("flag"), 1);
  EXPECT_TRUE(flag);
  EXPECT_FALSE(SavableBool::ToBool(nullptr));
}

TEST_F(SavableTest, NumbersKeepTheLargerOrSmallerAndConvert) {
  SavableInt best("best", 0, SaveLocation::SaveData);
  best.UpdateMax(5);
  best.UpdateMax(3);
  EXPECT_EQ(best.Value(), 5);
  // -2 is below 5, so it is written; the 3 before was not above 5 and changed nothing.
  best.UpdateMin(-2);
  EXPECT_EQ(static_cast<int>(best), -2);
  EXPECT_EQ(SavableInt::ToNumber(nullptr), 0);

  SavableFloat speed("speed", 1, SaveLocation::Preferences);
  speed.UpdateMin(0.5f);
  // The speed went from 1 down to 0.5, and 0.25 is not larger, so 0.5 stays stored.
  speed.UpdateMax(0.25f);
  EXPECT_FLOAT_EQ(Prefs().GetFloat("speed"), 0.5f);
  EXPECT_EQ(SavableFloat::ToNumber(nullptr), 0.f);
}

TEST_F(SavableTest, FloatNaNIsAChangeEveryTime) {
  SavableFloat ratio("ratio", 0, SaveLocation::SaveData);
  Changes<float> changes(ratio);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN is unequal to itself, so the second write cannot be recognised as a repeat and raises an
  // event too.
  ratio.SetValue(nan);
  ratio.SetValue(nan);
  // Fatal on a mismatch because the next lines index the list. ElementsAre would not do here,
  // since NaN never matches NaN.
  ASSERT_EQ(changes.olds.size(), 2u);
  EXPECT_EQ(changes.olds[0], 0.f);
  EXPECT_TRUE(std::isnan(changes.olds[1]));
  EXPECT_TRUE(std::isnan(Current().GetFloat("ratio")));
}

TEST_F(SavableTest, NoTextDiffersFromTheEmptyText) {
  SavableString name("name", std::nullopt, SaveLocation::SaveData);
  Changes<std::optional<std::string>> changes(name);
  EXPECT_EQ(name.Value(), std::nullopt);
  // The default is no text, so the empty text is a real value: it is stored and raises an event.
  name.SetValue("");
  EXPECT_EQ(Current().GetString("name"), "");
  EXPECT_EQ(name.Value(), "");
  name.SetValue(std::nullopt);  // the default again
  EXPECT_FALSE(Current().HasString("name"));
  EXPECT_THAT(changes.olds, ElementsAre(std::nullopt, ""));
  EXPECT_EQ(SavableString::ToText(nullptr), "");
}

// Where none is not the default it is a value of its own: stored as "no text", read back as none
// (after a save and a reload too), and writing it twice is one change.
TEST_F(SavableTest, NoneIsStoredWhereItIsNotTheDefault) {
  for (SaveLocation location : {SaveLocation::SaveData, SaveLocation::Preferences}) {
    SCOPED_TRACE(location == SaveLocation::SaveData ? "save data" : "preferences");
    SavableString titled("title", "Mage", location);
    Changes<std::optional<std::string>> changes(titled);
    titled.SetValue(std::nullopt);
    titled.SetValue(std::nullopt);
    EXPECT_TRUE(titled.HasBeenSaved());
    EXPECT_EQ(titled.Value(), std::nullopt);
    // One event for two writes. Without an entry the value would read as "Mage", so none has to be
    // stored to be remembered.
    EXPECT_THAT(changes.olds, ElementsAre("Mage"));
    EXPECT_EQ(static_cast<std::string>(titled), "");
  }
  EXPECT_EQ(Prefs().GetString("title", "absent"), "absent") << "no text reads as the default there";

  const std::string text = Current().Json();
  EXPECT_NE(text.find(R"("strings":{"keys":["title"],"values":[null]})"), std::string::npos) << text;
  SaveData reread(text);
  // Presence is checked apart from the value: the entry is there although its text is none.
  EXPECT_TRUE(reread.HasString("title"));
  EXPECT_EQ(reread.GetString("title"), std::nullopt);
  // The second preferences object reads the file, so the reload means nothing unless this save
  // succeeded.
  ASSERT_TRUE(Prefs().Save().ok());
  engine::Preferences reloaded(Prefs().FilePath());
  EXPECT_TRUE(reloaded.HasKey("title"));
  EXPECT_EQ(reloaded.GetText("title"), std::nullopt);
}

TEST_F(SavableTest, DateTimesAreStoredAsTheirBinaryText) {
  SavableDateTime lastPlay("last_play", SaveLocation::SaveData);
  EXPECT_EQ(lastPlay.DateTime(), DateTime(1985, 5, 9));
  EXPECT_EQ(lastPlay.DateTime().Kind(), DateTimeKind::Unspecified);

  // The ticks of 2020-01-01 are 637134336000000000; adding 2^62 marks universal time and gives
  // this number. The unspecified kind has no mark, so its text further down is the bare ticks.
  Current().SetString("last_play", "5248820354427387904");
  // Equality of dates leaves the kind out, which is why the kind gets a check of its own.
  EXPECT_EQ(lastPlay.DateTime(), DateTime(2020, 1, 1));
  EXPECT_EQ(lastPlay.DateTime().Kind(), DateTimeKind::Utc);

  Current().SetString("last_play", "not a number");
  // Text that cannot be read as a date gives the default instead of failing.
  EXPECT_EQ(lastPlay.DateTime(), DateTime(1985, 5, 9));

  Changes<std::optional<std::string>> changes(lastPlay);
  lastPlay.SetDateTime(DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(Current().GetString("last_play"), "5248820354427387904");
  // The same instant in another kind is another text.
  lastPlay.SetDateTime(DateTime(2020, 1, 1));
  EXPECT_EQ(Current().GetString("last_play"), "637134336000000000");
  EXPECT_EQ(changes.olds.size(), 2u);

  SavableDateTime withDefault("start", DateTime(2013, 1, 1), SaveLocation::Runtime);
  // The default is held in the same text form, here the bare ticks of 2013-01-01.
  EXPECT_EQ(withDefault.defaultValue, "634925952000000000");
  EXPECT_EQ(withDefault.DateTime(), DateTime(2013, 1, 1));
}

TEST_F(SavableTest, EnumsAreStoredAsTheirNumbers) {
  SavableEnum<Difficulty> difficulty("difficulty", Difficulty::Normal, SaveLocation::SaveData);
  Changes<Difficulty> changes(difficulty);
  difficulty.SetValue(Difficulty::Normal);
  EXPECT_THAT(changes.olds, IsEmpty());
  difficulty.SetValue(Difficulty::Hard);
  EXPECT_EQ(Current().GetInt("difficulty"), 2);
  difficulty.SetValue(Difficulty::Normal);
  EXPECT_FALSE(Current().HasInt("difficulty"));
  // Set in the document directly, so no event follows. A number without a member is read back as
  // it stands, not replaced by the default.
  Current().SetInt("difficulty", 42);
  EXPECT_EQ(static_cast<int>(difficulty.Value()), 42);
  EXPECT_THAT(changes.olds, ElementsAre(Difficulty::Normal, Difficulty::Hard));
}

TEST_F(SavableTest, JsonObjectsAreKeptAsLiveObjects) {
  SavableJsonObject<Medal> medal("medal", SaveLocation::SaveData);
  Changes<std::shared_ptr<Medal>> changes(medal);
  EXPECT_EQ(medal.Value(), nullptr);

  // The first call finds nothing, so it stores a new object and raises one event with null as the
  // old value. The second call hands out that same object.
  std::shared_ptr<Medal> created = medal.ValueNotNull();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(medal.ValueNotNull(), created);
  EXPECT_THAT(changes.olds, ElementsAre(nullptr));

  // A change in place is written with the document, without a new write or an event.
  created->points = 12;
  // Has to run before the look-up: it turns the live objects into the texts searched next.
  Current().Json();
  EXPECT_EQ(*Current().JsonStrings().Find("medal"), R"({"points":12,"title":""})");
  // The same pointer is no change, even though the object's points have changed since it was
  // stored.
  medal.SetValue(created);
  EXPECT_EQ(changes.olds.size(), 1u);

  medal.SetValue(nullptr);
  EXPECT_FALSE(Current().HasJsonObject("medal"));
  EXPECT_FALSE(medal.HasBeenSaved());
}

TEST_F(SavableTest, JsonObjectsInThePreferencesLiveInThePreferencesStore) {
  SavableJsonObject<Medal> medal("medal", SaveLocation::Preferences);
  // The title is set after the object was stored, and the flush below still writes it because the
  // store holds the object itself, not a copy.
  medal.ValueNotNull()->title = "first";
  EXPECT_TRUE(PreferencesJsonObjectSaver::HasJsonObject("medal"));
  EXPECT_EQ(PreferencesJsonObjectSaver::GetJsonObject<Medal>("medal"), medal.Value());
  PreferencesJsonObjectSaver::SetJsonObjectsToPreferences();
  EXPECT_EQ(Prefs().GetString("medal"), R"({"points":0,"title":"first"})");
  EXPECT_FALSE(Current().HasJsonObject("medal"));
}

}  // namespace
}  // namespace wx
