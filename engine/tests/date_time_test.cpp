/*
 * Pins down how DateTime stores, splits, adds, limits and prints points in time, and how Calendar
 * supplies the current one. A value is a count of 100 ns ticks from the start of year 1 plus a
 * kind. The binary form of a local time also depends on the offset of the current world's
 * calendar, so those tests run in a world with a ManualCalendar and set the offset before
 * converting. Tests of plain fields, arithmetic and text need no world.
 */
#include "engine/date_time.h"

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/calendar.h"
#include "engine/world.h"

namespace {

using engine::Calendar;
using engine::DateTime;
using engine::DateTimeKind;
using engine::ManualCalendar;

constexpr std::int64_t kHour = 3600;

// A fresh world whose calendar is a manual one.
class DateTimeTest : public ::testing::Test {
 protected:
  // SetUp runs after the members are built, so scope_ has already made world_ current and the
  // manual calendar goes to that world.
  void SetUp() override { Calendar::SetCurrent(calendar_); }

  // The order of these members matters: scope_ refers to world_, so it must be built after it and
  // destroyed before it.
  engine::World world_;
  engine::WorldScope scope_{world_};
  std::shared_ptr<ManualCalendar> calendar_ = std::make_shared<ManualCalendar>();
};

void ExpectFields(const DateTime& t, int year, int month, int day, int hour, int minute, int second, int millisecond) {
  EXPECT_EQ(t.Year(), year);
  EXPECT_EQ(t.Month(), month);
  EXPECT_EQ(t.Day(), day);
  EXPECT_EQ(t.Hour(), hour);
  EXPECT_EQ(t.Minute(), minute);
  EXPECT_EQ(t.Second(), second);
  EXPECT_EQ(t.Millisecond(), millisecond);
}

TEST_F(DateTimeTest, BinaryFormsKeepTheKindInTheTopBits) {
  struct Case {
    const char* what;
    DateTime time;
    std::int64_t offsetSeconds;
    std::int64_t binary;
  };
  // The low 62 bits hold ticks and the top two the kind. For universal time, 637134336000000000 +
  // 2^62 = 5248820354427387904. Local time is first turned into universal: 08:00 at +8 h is
  // midnight, the same ticks, and the top bit makes the number negative. In the year 1 case, 02:00
  // less 8 h is -6 h, or -216000000000 ticks, which wraps within the 62 bits and must come back as
  // the same local time.
  const Case cases[] = {
      {"universal", DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc), 0, 5248820354427387904},
      {"unspecified", DateTime(2020, 1, 1), 8 * kHour, 637134336000000000},
      {"the default of saved dates", DateTime(1985, 5, 9), 0, 626200416000000000},
      {"local: the universal ticks with the local flag", DateTime(2020, 1, 1, 8, 0, 0, DateTimeKind::Local), 8 * kHour,
       -8586237700854775808LL},
      {"local before year 1 in universal time wraps", DateTime(1, 1, 1, 2, 0, 0, DateTimeKind::Local), 8 * kHour,
       -4611686234427387904LL},
      {"the last tick", DateTime(DateTime::kMaxTicks, DateTimeKind::Utc), 0, 0x4000000000000000 + DateTime::kMaxTicks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before both conversions, as a local time goes out and comes back through this offset.
    calendar_->SetLocalOffsetSeconds(c.offsetSeconds);
    EXPECT_EQ(c.time.ToBinary(), c.binary);
    const DateTime back = DateTime::FromBinary(c.binary);
    EXPECT_EQ(back.Ticks(), c.time.Ticks());
    EXPECT_EQ(back.Kind(), c.time.Kind());
  }
}

TEST_F(DateTimeTest, SavedTextReadsBackAsTheSameDay) {
  const std::string text = "5248820354427387904";
  std::int64_t data = 0;
  ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), data).ec, std::errc());
  const DateTime t = DateTime::FromBinary(data);
  EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(t.ToString("yyyy-MM-dd HH:mm:ss.fff"), "2020-01-01 00:00:00.000");
}

TEST_F(DateTimeTest, LocalTimeIsStoredAsAnInstantAndReadWithTheOffsetOfTheReader) {
  calendar_->SetLocalOffsetSeconds(8 * kHour);
  // 20:30 at +8 h is stored as 12:30 universal, which a reader at -5 h sees as 07:30.
  const std::int64_t stored = DateTime(2020, 6, 1, 20, 30, 0, DateTimeKind::Local).ToBinary();
  calendar_->SetLocalOffsetSeconds(-5 * kHour);
  const DateTime read = DateTime::FromBinary(stored);
  EXPECT_EQ(read.Kind(), DateTimeKind::Local);
  ExpectFields(read, 2020, 6, 1, 7, 30, 0, 0);
}

TEST_F(DateTimeTest, HostileBinaryValuesStayInRange) {
  // The largest possible offset would overflow if it were simply scaled to ticks or added to them,
  // so this drives the limits in both directions.
  calendar_->SetLocalOffsetSeconds(std::numeric_limits<std::int64_t>::max());
  const std::int64_t values[] = {
      std::numeric_limits<std::int64_t>::max(),
      std::numeric_limits<std::int64_t>::min(),
      -1,
      0x3FFFFFFFFFFFFFFF,
      0x4000000000000000 - 1,
  };
  for (std::int64_t value : values) {
    SCOPED_TRACE(value);
    const DateTime t = DateTime::FromBinary(value);
    EXPECT_GE(t.Ticks(), 0);
    EXPECT_LE(t.Ticks(), DateTime::kMaxTicks);
    (void)DateTime(t.Ticks(), DateTimeKind::Local).ToBinary();
  }
  calendar_->SetLocalOffsetSeconds(0);
  // Here the top bits are 01, which means universal, and the 62 tick bits are all ones. That is
  // more than kMaxTicks, so the ticks are cut to it while the kind stays.
  EXPECT_EQ(DateTime::FromBinary(std::numeric_limits<std::int64_t>::max()).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(DateTime::FromBinary(std::numeric_limits<std::int64_t>::max()).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeFields, ComeBackAsConstructed) {
  struct Case {
    int year, month, day, hour, minute, second, millisecond;
  };
  // Picked at the edges: the first and last dates, leap days in 2000 and 2024, and the day after
  // February in 2100, which is not a leap year.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0},          {1985, 5, 9, 0, 0, 0, 0},        {1900, 2, 28, 12, 0, 0, 0},
      {2000, 2, 29, 23, 59, 59, 999}, {2024, 2, 29, 6, 7, 8, 9},       {2023, 12, 31, 13, 14, 15, 16},
      {2100, 3, 1, 0, 0, 1, 0},       {9999, 12, 31, 23, 59, 59, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    const DateTime t(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond, DateTimeKind::Utc);
    ExpectFields(t, c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
  }
}

TEST(DateTimeFields, EveryDayOfAFourHundredYearCycleFollowsTheCalendar) {
  int year = 1600, month = 1, day = 1;
  DateTime t(1600, 1, 1);
  // 400 years have 400 * 365 + 97 = 146097 days. The extra round also checks 2000-01-01, the first
  // day of the next cycle.
  for (int n = 0; n < 146097 + 1; ++n, t = t.AddDays(1)) {
    ASSERT_EQ(t.Year(), year);
    ASSERT_EQ(t.Month(), month);
    ASSERT_EQ(t.Day(), day);
    ASSERT_EQ(t.Ticks(), DateTime(year, month, day).Ticks());
    // The expected date is counted by hand with the leap rule, so DateTime is not compared merely
    // with itself.
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    const int length = month == 2                                                ? (leap ? 29 : 28)
                       : (month == 4 || month == 6 || month == 9 || month == 11) ? 30
                                                                                 : 31;
    if (++day > length) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  EXPECT_EQ(year, 2000);
}

TEST(DateTimeFields, PartsOutOfRangeAreClamped) {
  // Excess days do not roll over into March; the day stops at the month's own length.
  ExpectFields(DateTime(2021, 2, 30), 2021, 2, 28, 0, 0, 0, 0);
  // Each part is limited by itself, low ones to their minimum and high ones to their maximum, with
  // no carry into the next part.
  ExpectFields(DateTime(0, 13, 0, -1, 60, 99, 1000), 1, 12, 1, 0, 59, 59, 999);
  ExpectFields(DateTime(10000, 1, 1), 9999, 1, 1, 0, 0, 0, 0);
  EXPECT_EQ(DateTime(-5).Ticks(), 0);
  EXPECT_EQ(DateTime(std::numeric_limits<std::int64_t>::max()).Ticks(), DateTime::kMaxTicks);
}

TEST(DateTimeArithmetic, AddsDifferencesAndComparisons) {
  const DateTime start(2019, 12, 31, 23, 59, 30, DateTimeKind::Utc);
  // 30 + 45.5 = 75.5 s after 23:59 crosses midnight and the year, ending at 00:00:15.5.
  const DateTime later = start.AddSeconds(45.5);
  ExpectFields(later, 2020, 1, 1, 0, 0, 15, 500);
  EXPECT_EQ(later.Kind(), DateTimeKind::Utc);
  ExpectFields(start.AddDays(-365), 2018, 12, 31, 23, 59, 30, 0);
  EXPECT_EQ((later - start).TotalSeconds(), 45.5);
  EXPECT_EQ((start.AddDays(1.5) - start).TotalDays(), 1.5);
  // A difference may be negative: -45.5 s at 10000000 ticks a second.
  EXPECT_EQ((start - later).ticks, -455000000);

  EXPECT_LT(start, later);
  EXPECT_EQ(DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc), DateTime(2020, 1, 1)) << "kinds are not compared";
}

TEST(DateTimeArithmetic, SaturatesInsteadOfOverflowing) {
  const DateTime t(2020, 1, 1);
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(t.AddDays(1e30).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(t.AddSeconds(-inf).Ticks(), 0);
  // NaN has no direction to saturate in, so it adds nothing.
  EXPECT_EQ(t.AddSeconds(std::nan("")).Ticks(), t.Ticks());
  EXPECT_EQ(t.AddTicks(std::numeric_limits<std::int64_t>::max()).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(t.AddTicks(std::numeric_limits<std::int64_t>::min()).Ticks(), 0);
  EXPECT_EQ((DateTime(DateTime::kMaxTicks) - DateTime()).ticks, DateTime::kMaxTicks);
}

TEST(DateTimeText, CustomPatterns) {
  // 89 ms and 1234 ticks make a fraction of 0.0891234 s, which fills all seven digits.
  const DateTime t = DateTime(2007, 3, 4, 5, 6, 7, 89).AddTicks(1234);
  struct Case {
    const char* format;
    const char* expected;
  };
  // Shorter runs of f cut the fraction without rounding, so fff gives 089 and a single f gives 0.
  // Characters that are not pattern letters are copied as they stand.
  const Case cases[] = {
      {"yyyy-MM-dd HH:mm:ss", "2007-03-04 05:06:07"},
      {"dd/MM/yy", "04/03/07"},
      {"HH:mm:ss.fff", "05:06:07.089"},
      {"fffffff|f", "0891234|0"},
      {"d.M.yyyy H:m:s", "4.3.2007 5:6:7"},
      {"[yyyy] at T", "[2007] at T"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(t.ToString(c.format), c.expected) << c.format;
  }
  EXPECT_EQ(DateTime(5, 1, 1).ToString(), "0005-01-01 00:00:00");
}

TEST(CalendarCurrent, IsTheSystemOneUntilAManualOneIsSetForTheWorld) {
  engine::World world;
  engine::WorldScope scope(world);
  const auto systemNow = std::chrono::system_clock::now().time_since_epoch();
  const double unixSeconds = (Calendar::Current().UtcNow() - DateTime(1970, 1, 1)).TotalSeconds();
  // The two clocks are read one after the other, so a few seconds of slack are allowed.
  EXPECT_NEAR(unixSeconds, std::chrono::duration<double>(systemNow).count(), 5.0);
  EXPECT_EQ(Calendar::Current().UtcNow().Kind(), DateTimeKind::Utc);

  // 22:00 universal plus 3 h is 01:00 on the next day, so the local date must change as well.
  auto manual = std::make_shared<ManualCalendar>(DateTime(2021, 6, 1, 22, 0, 0, DateTimeKind::Utc), 3 * kHour);
  Calendar::SetCurrent(manual);
  const DateTime local = Calendar::Current().Now();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  ExpectFields(local, 2021, 6, 2, 1, 0, 0, 0);
  manual->AdvanceSeconds(90);
  ExpectFields(Calendar::Current().UtcNow(), 2021, 6, 1, 22, 1, 30, 0);
  {
    engine::World other;
    engine::WorldScope otherScope(other);
    EXPECT_NE(&Calendar::Current(), manual.get()) << "each world has its own calendar";
  }
  // Null takes the manual calendar away; Current() still returns a calendar afterwards.
  Calendar::SetCurrent(nullptr);
  EXPECT_NE(&Calendar::Current(), manual.get());
}

}  // namespace
