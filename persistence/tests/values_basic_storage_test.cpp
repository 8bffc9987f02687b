/*
 * Checks the static storage functions that keep ints, floats, strings and dates under string or
 * enumeration keys in the current save document. The tests write through Storage and read the raw
 * tables through Current(), or the other way round, to pin down the stored form as well as the
 * value read back. Dates are stored as counts from 2013-01-01, whole days in the int table or
 * hours in the float table, so they share keys and deletion rules with plain numbers. A count of 0
 * cannot be told from a missing one and reads as the present.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/date_time.h"
#include "engine/enum_names.h"
#include "persistence/tests/values_test_support.h"
#include "persistence/values/basic_data_type_storage.h"

// Enumerations as the game declares them: nested in a type of a namespace, and at the top.
namespace play {
// The registered name, with its dot and plus sign, becomes the front part of the save key, so
// changing it would orphan values already saved.
struct Game {
  enum class Difficulty { Easy = 0, Hard = 1 };
  ENGINE_ENUM_NAMES(Difficulty, "Play.Game+Difficulty", Easy, Hard)
};
}  // namespace play

enum class Mode { Fast = 0, Slow = 1 };
ENGINE_NAMESPACE_ENUM_NAMES(Mode, "Mode", Fast, Slow)

namespace wx {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using Storage = BasicDataTypeStorage;
using BasicStorageTest = values_test::ValuesTest;

TEST_F(BasicStorageTest, ValuesLiveInTheCurrentDocumentsSeparateTables) {
  Storage::SetInt("k", 3);
  Storage::SetFloat("k", 1.5f);
  EXPECT_EQ(Current().GetInt("k"), 3);
  EXPECT_EQ(Storage::GetFloat("k"), 1.5f);
  EXPECT_EQ(Storage::GetString("k"), "");  // the tables are separate
  Storage::DeleteFloat("k");
  EXPECT_EQ(Storage::GetInt("k"), 3);
  EXPECT_FALSE(Prefs().HasKey("k"));

  // A slot change is seen at the next call.
  file->SetActiveSlotName("other");
  EXPECT_FALSE(Storage::HasKey("k"));
  Storage::SetString("k", "x");
  EXPECT_TRUE(Storage::HasKey("k"));
  Current().SetJsonObject("j", std::make_shared<SaveData>());
  // HasKey looks at ints, floats and strings only, so a JSON object under the key does not count.
  EXPECT_FALSE(Storage::HasKey("j"));
}

TEST_F(BasicStorageTest, UpdateIntMaxStoresOnlyALargerValue) {
  struct Case {
    const char* name;
    void (*setUp)();
    int value;
    bool stored;
  };
  // An absent key takes any value, even 0. A key held only as another type is not absent: its int
  // reads as 0, so 1 is stored and -1 is not.
  const Case cases[] = {
      {"absent", [] {}, 0, true},
      {"equal", [] { Storage::SetInt("best", 4); }, 4, false},
      {"smaller", [] { Storage::SetInt("best", 4); }, 3, false},
      {"larger", [] { Storage::SetInt("best", 4); }, 5, true},
      {"only a float", [] { Storage::SetFloat("best", 9); }, 1, true},
      {"only a string, against 0", [] { Storage::SetString("best", "9"); }, -1, false},
  };
  for (const Case& c : cases) {
    file->Clear();
    c.setUp();
    const int before = Storage::GetInt("best");
    EXPECT_EQ(Storage::UpdateIntMax("best", c.value), c.stored) << c.name;
    EXPECT_EQ(Storage::GetInt("best"), c.stored ? c.value : before) << c.name;
  }
}

TEST_F(BasicStorageTest, EnumerationKeysUseTheFullTypeNameAndTheMember) {
  EXPECT_EQ(Storage::ConvertEnumToStringIdentifier(play::Game::Difficulty::Easy), "Play.Game+Difficulty_Easy");
  EXPECT_EQ(Storage::ConvertEnumToStringIdentifier(Mode::Fast), "Mode_Fast");
  // A value with no named member still gives a key, with nothing after the underscore.
  EXPECT_EQ(Storage::ConvertEnumToStringIdentifier(static_cast<Mode>(7)), "Mode_");

  Storage::SetInt(Mode::Slow, 2);
  Storage::SetDateTimeWithFloatPrecision(Mode::Slow, DateTime(2013, 1, 2));
  EXPECT_EQ(Current().GetInt("Mode_Slow"), 2);
  // One day after the reference is 24 hours, held in the float table beside the int 2 under the
  // same key.
  EXPECT_EQ(Current().GetFloat("Mode_Slow"), 24.f);
  Storage::DeleteDateTimeWithFlotPrecision(Mode::Slow);
  EXPECT_FALSE(Current().HasFloat("Mode_Slow"));
  EXPECT_EQ(Storage::GetInt(Mode::Slow), 2);
  Storage::SetFloat(Mode::Slow, 1);
  Storage::DeleteFloat(Mode::Slow);
  // The int is still there, so deleting the float does not remove the key as a whole.
  EXPECT_TRUE(Storage::HasKey(Mode::Slow));
}

TEST_F(BasicStorageTest, DatesCountFromTheReference) {
  // The clock is fixed because a stored 0 reads back as the present.
  calendar().SetUtcNow(DateTime(2024, 3, 5, 15, 30, 0));
  struct Case {
    const char* name;
    DateTime date;
    int day;
    DateTime dayReadBack;
  };
  // Days are rounded down: 2.75 gives 2, and half a day before the reference gives -1, not 0. The
  // reference day itself gives 0 and so reads back as today.
  const Case cases[] = {
      {"a later day", DateTime(2013, 1, 3, 18, 0, 0), 2, DateTime(2013, 1, 3)},
      {"the day before, rounded down", DateTime(2012, 12, 31, 12, 0, 0), -1, DateTime(2012, 12, 31)},
      {"the reference day counts as nothing", DateTime(2013, 1, 1, 9, 0, 0), 0, DateTime(2024, 3, 5)},
  };
  for (const Case& c : cases) {
    Storage::SetDateTimeDay("day", c.date);
    EXPECT_EQ(Current().GetInt("day"), c.day) << c.name;
    EXPECT_EQ(Storage::GetDateTimeDay("day"), c.dayReadBack) << c.name;
  }
  EXPECT_EQ(Storage::GetDateTimeDaysToRef("absent"), Storage::GetDateTimeDaysToRef("day"));
  // The eleven years to 2024-01-01 have 4,017 days with two leap days, and 64 more lead to March
  // 5. "day" still holds 0 from the last case, so it gives the same count.
  EXPECT_EQ(Storage::GetDateTimeDaysToRef("absent"), 4081);
  EXPECT_EQ(Storage::GetDateTimeDay("absent").Kind(), DateTimeKind::Unspecified);

  // Hours as a float: exactly the reference counts as nothing and reads as now.
  Storage::SetDateTimeWithFloatPrecision("hours", DateTime(2013, 1, 1));
  EXPECT_EQ(Storage::GetDateTimeWithFloatPrecision("hours"), DateTime(2024, 3, 5, 15, 30, 0));
  Storage::SetDateTimeWithFloatPrecision("hours", DateTime(2013, 1, 1, 12, 0, 0));
  EXPECT_EQ(Storage::GetDateTimeWithFloatPrecision("hours"), DateTime(2013, 1, 1, 12, 0, 0));
  EXPECT_DOUBLE_EQ(Storage::DateTimeToDoubleHours(DateTime(2012, 12, 31, 23, 30, 0)), -0.5);
  // Far from the reference a float keeps 1/128 of an hour.
  const DateTime late(2024, 3, 5, 15, 30, 10);
  Storage::SetDateTimeWithFloatPrecision("hours", late);
  // About 97,960 hours lie between 65,536 and 131,072, where neighbouring floats are 1/128 apart.
  // Rounding to the nearest is off by at most half of that, 1/256 of an hour or about 14 seconds.
  EXPECT_LE(std::abs((Storage::GetDateTimeWithFloatPrecision("hours") - late).TotalSeconds()), 3600.0 / 256);
}

TEST_F(BasicStorageTest, StoredCountsOutOfRangeSaturate) {
  const DateTime last(DateTime::kMaxTicks);
  struct Case {
    const char* name;
    float hours;
    DateTime expected;
  };
  const Case cases[] = {
      {"infinity", std::numeric_limits<float>::infinity(), last},
      {"minus infinity", -std::numeric_limits<float>::infinity(), DateTime()},
      {"huge", 1e30f, last},
      {"NaN adds nothing", std::numeric_limits<float>::quiet_NaN(), Storage::DateTimeReference()},
  };
  for (const Case& c : cases) {
    // Written straight into the document, since these counts do not come from ordinary dates.
    Current().SetFloat("hours", c.hours);
    EXPECT_EQ(Storage::GetDateTimeWithFloatPrecision("hours"), c.expected) << c.name;
  }
  Current().SetInt("day", std::numeric_limits<int>::max());
  EXPECT_EQ(Storage::GetDateTimeDay("day"), last);
  Current().SetInt("day", std::numeric_limits<int>::min());
  EXPECT_EQ(Storage::GetDateTimeDay("day"), DateTime());
  Storage::SetDateTimeDay("day", last);
  // 2,917,190.99 days to the last tick of 9999-12-31, which as a float is 2,917,191.
  EXPECT_EQ(Storage::GetInt("day"), 2'917'191);
}

}  // namespace
}  // namespace wx
