#pragma once
// Where the date and time of day come from, injectable so that tests can set the day: the
// system clock by default, a ManualCalendar in tests. Each world has its own current calendar.
#include <cstdint>
#include <memory>

#include "engine/date_time.h"

namespace engine {

class Calendar {
 public:
  virtual ~Calendar() = default;

  virtual DateTime UtcNow() = 0;
  // Seconds to add to universal time to get local time.
  virtual std::int64_t LocalOffsetSeconds() = 0;
  // Local time: universal time moved by the offset.
  virtual DateTime Now();
  // The offset in ticks, bounded so that applying it to any date-time cannot overflow.
  std::int64_t LocalOffsetTicks();

  // The current world's calendar; the system one until another is set.
  static Calendar& Current();
  // Null puts back the system calendar.
  static void SetCurrent(std::shared_ptr<Calendar> calendar);
};

class SystemCalendar : public Calendar {
 public:
  DateTime UtcNow() override;
  std::int64_t LocalOffsetSeconds() override;
};

// A calendar that stands still until told otherwise.
class ManualCalendar : public Calendar {
 public:
  // 2020-01-01 00:00 UTC, offset 0.
  ManualCalendar() = default;
  explicit ManualCalendar(DateTime utcNow, std::int64_t localOffsetSeconds = 0)
      : utcNow_(DateTime(utcNow.Ticks(), DateTimeKind::Utc)), offset_(localOffsetSeconds) {}

  DateTime UtcNow() override { return utcNow_; }
  std::int64_t LocalOffsetSeconds() override { return offset_; }

  // The ticks are taken as universal time whatever the given kind.
  void SetUtcNow(DateTime utcNow) { utcNow_ = DateTime(utcNow.Ticks(), DateTimeKind::Utc); }
  void SetLocalOffsetSeconds(std::int64_t seconds) { offset_ = seconds; }
  void AdvanceSeconds(double seconds) { utcNow_ = utcNow_.AddSeconds(seconds); }

 private:
  DateTime utcNow_{2020, 1, 1, 0, 0, 0, DateTimeKind::Utc};
  std::int64_t offset_ = 0;
};

}  // namespace engine
