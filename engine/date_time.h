#pragma once
// Calendar dates and times of day as ticks of 100 ns since 0001-01-01 00:00 (proleptic
// Gregorian), from 0001-01-01 to 9999-12-31 23:59:59.9999999, with the kind of clock they belong
// to. Every operation saturates at the ends of that range instead of overflowing.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

struct TimeSpan {
  std::int64_t ticks = 0;

  double TotalSeconds() const;
  double TotalDays() const;
  auto operator<=>(const TimeSpan&) const = default;
};

class DateTime {
 public:
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = 864'000'000'000;
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

  // 0001-01-01 00:00, unspecified.
  DateTime() = default;
  // Ticks outside the range are clamped into it.
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Each part out of its range (month 13, day 31 of April...) is clamped into it.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
      : DateTime(year, month, day, hour, minute, second, 0, kind) {}

  std::int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;

  // Same kind; NaN adds nothing; the result is rounded to the nearest tick.
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const;

  // The 64-bit form that saves keep: the ticks in bits 0-61 and the kind in bits 62-63. A local
  // time is stored as the ticks of the same instant in universal time (with the current
  // calendar's offset) and read back as local time with the offset current then.
  std::int64_t ToBinary() const;
  static DateTime FromBinary(std::int64_t data);

  // Custom patterns: runs of y (yyyy: the year in four digits, yy: the last two), M, d, H
  // (24-hour), m, s (one letter: no leading zero) and f (fractions of a second, one to seven
  // digits); any other character is copied.
  std::string ToString(std::string_view format = "yyyy-MM-dd HH:mm:ss") const;

  // Instants compare by their ticks whatever their kinds.
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }
  friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan{a.ticks_ - b.ticks_}; }

 private:
  struct Date {
    int year;
    int month;
    int day;
  };
  Date DatePart() const;

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
