/*
 * Converts between calendar fields, one tick count, a 64-bit integer form and patterned text. The
 * constructors clamp and AddSeconds and AddDays go through AddTicks, so ticks_ stays within 0 to
 * kMaxTicks, which the other methods rely on. Year, month and day come from DatePart, while the
 * time of day is taken from remainders of ticks_. Only the binary form of local times reads the
 * current calendar's offset.
 */
#include "engine/date_time.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/calendar.h"

namespace engine {

namespace {

constexpr std::int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::int64_t kUtcFlag = 0x4000000000000000;
constexpr std::uint64_t kLocalFlag = 0x8000000000000000;
constexpr std::int64_t kTicksMask = 0x3FFFFFFFFFFFFFFF;
// One past the largest tick count the binary form holds; local instants just before year 1 in
// universal time wrap around it.
constexpr std::int64_t kTicksCeiling = 0x4000000000000000;

// 400 years hold 97 leap days: 400 * 365 + 97 = 146097. A century that ends in a common year holds
// 24, hence 36524.
constexpr int kDaysPer400Years = 146097;
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;
// Entry m - 1 is the days before month m, so neighbours differ by a month's length: 60 - 31 = 29
// for a leap February.
constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

std::int64_t ClampTicks(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks); }

// NaN is 0; values beyond int64 saturate.
std::int64_t SaturatingRound(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 itself does not fit in int64 but -2^63 does, hence >= here and a strict < below.
  if (value >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
  if (value < -0x1p63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::nearbyint(value));
}

void AppendPadded(std::string& out, std::int64_t value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}

}  // namespace

double TimeSpan::TotalSeconds() const { return static_cast<double>(ticks) / DateTime::kTicksPerSecond; }
double TimeSpan::TotalDays() const { return static_cast<double>(ticks) / DateTime::kTicksPerDay; }

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ClampTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
  // Year and month are clamped first because they index the table that limits the day: 30 February
  // 2023 becomes the 28th.
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  const auto& before = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
  day = std::clamp(day, 1, before[month] - before[month - 1]);
  const std::int64_t y = year - 1;
  // Leap days are counted over the completed years: for 0005-01-01, y is 4 and the sum is 1460 + 1
  // = 1461.
  const std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + before[month - 1] + day - 1;
  ticks_ = days * kTicksPerDay + std::clamp(hour, 0, 23) * kTicksPerHour + std::clamp(minute, 0, 59) * kTicksPerMinute +
           std::clamp(second, 0, 59) * kTicksPerSecond + std::clamp(millisecond, 0, 999) * kTicksPerMillisecond;
}

DateTime::Date DateTime::DatePart() const {
  int n = static_cast<int>(ticks_ / kTicksPerDay);  // below 3.7 million: fits
  const int y400 = n / kDaysPer400Years;
  n -= y400 * kDaysPer400Years;
  // Day 146096, the last of the cycle, divides to 4; capped at 3, it goes on to resolve to 31
  // December 400 instead of spilling into the next year.
  const int y100 = std::min(n / kDaysPer100Years, 3);  // the last day of a 400-year cycle
  n -= y100 * kDaysPer100Years;
  const int y4 = n / kDaysPer4Years;
  n -= y4 * kDaysPer4Years;
  const int y1 = std::min(n / 365, 3);  // the last day of a leap year
  n -= y1 * 365;
  const int year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  const auto& before = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
  // What is left of n is below the year's length, before[12], so the search stops at December at
  // the latest.
  int month = 1;
  while (n >= before[month]) ++month;
  return Date{year, month, n - before[month - 1] + 1};
}

int DateTime::Year() const { return DatePart().year; }
int DateTime::Month() const { return DatePart().month; }
int DateTime::Day() const { return DatePart().day; }
int DateTime::Hour() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  // ticks_ is within [0, kMaxTicks], so both bounds are computed without overflow.
  if (ticks > kMaxTicks - ticks_) return DateTime(kMaxTicks, kind_);
  if (ticks < -ticks_) return DateTime(0, kind_);
  return DateTime(ticks_ + ticks, kind_);
}

// AddDays(0.5) adds 432,000,000,000 ticks. Huge arguments saturate to int64 first, then AddTicks
// stops at the end of the range.
DateTime DateTime::AddSeconds(double seconds) const { return AddTicks(SaturatingRound(seconds * kTicksPerSecond)); }
DateTime DateTime::AddDays(double days) const { return AddTicks(SaturatingRound(days * kTicksPerDay)); }

std::int64_t DateTime::ToBinary() const {
  switch (kind_) {
    case DateTimeKind::Utc:
      return ticks_ | kUtcFlag;
    case DateTimeKind::Local: {
      std::int64_t utc = std::clamp(ticks_ - Calendar::Current().LocalOffsetTicks(), -kTicksPerDay, kMaxTicks);
      // A negative value would disturb the kind bits. Local tick 0 at an offset of +1 hour gives
      // -36,000,000,000, stored as 2^62 minus that many ticks.
      if (utc < 0) utc += kTicksCeiling;
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalFlag);
    }
    case DateTimeKind::Unspecified:
      break;
  }
  return ticks_;
}

DateTime DateTime::FromBinary(std::int64_t data) {
  std::int64_t ticks = data & kTicksMask;
  // Tested before the Utc bit, so data with both bits set reads as local.
  if ((static_cast<std::uint64_t>(data) & kLocalFlag) != 0) {
    // kMaxTicks lies far below this last day under 2^62, so a value here can only be a wrapped
    // negative one.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    return DateTime(ticks + Calendar::Current().LocalOffsetTicks(), DateTimeKind::Local);
  }
  return DateTime(ticks, (data & kUtcFlag) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

// Pattern letters have no escape: a d or m inside a literal word is replaced too.
std::string DateTime::ToString(std::string_view format) const {
  const Date date = DatePart();
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    const char letter = format[i];
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == letter) ++run;
    switch (letter) {
      case 'y':
        // For 2005, y gives 5, yy gives 05 and yyy or longer gives the full year.
        AppendPadded(out, run <= 2 ? date.year % 100 : date.year, run);
        break;
      case 'M':
        AppendPadded(out, date.month, run);
        break;
      case 'd':
        AppendPadded(out, date.day, run);
        break;
      case 'H':
        AppendPadded(out, Hour(), run);
        break;
      case 'm':
        AppendPadded(out, Minute(), run);
        break;
      case 's':
        AppendPadded(out, Second(), run);
        break;
      case 'f': {
        std::string fraction;
        // Padded to seven digits before cutting, to keep leading zeros: 50 ms is 0500000, so ff
        // gives 05. Digits are cut off, not rounded.
        AppendPadded(fraction, ticks_ % kTicksPerSecond, 7);
        out += fraction.substr(0, std::min<std::size_t>(run, 7));
        break;
      }
      default:
        out.append(run, letter);
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace engine
