/*
 * Gives each world its calendar and builds local time from universal time plus an offset. The
 * system calendar reads the clock and the machine's time zone afresh on each call.
 */
#include "engine/calendar.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/world.h"

namespace engine {

namespace {

PerWorld<std::shared_ptr<Calendar>> gCurrentCalendar;

// Days from 0001-01-01 to 1970-01-01, where the system clock counts from.
constexpr std::int64_t kUnixEpochTicks = 719162 * DateTime::kTicksPerDay;

}  // namespace

DateTime Calendar::Now() { return DateTime(UtcNow().Ticks(), DateTimeKind::Local).AddTicks(LocalOffsetTicks()); }

std::int64_t Calendar::LocalOffsetTicks() {
  // Bounding the seconds before multiplying keeps the product within kMaxTicks, so it cannot
  // overflow.
  constexpr std::int64_t kLimit = DateTime::kMaxTicks / DateTime::kTicksPerSecond;
  return std::clamp<std::int64_t>(LocalOffsetSeconds(), -kLimit, kLimit) * DateTime::kTicksPerSecond;
}

Calendar& Calendar::Current() {
  std::shared_ptr<Calendar>& current = *gCurrentCalendar;
  // Made on first use, and again after SetCurrent was given null.
  if (!current) current = std::make_shared<SystemCalendar>();
  return *current;
}

void Calendar::SetCurrent(std::shared_ptr<Calendar> calendar) { *gCurrentCalendar = std::move(calendar); }

DateTime SystemCalendar::UtcNow() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // One tick is a ten-millionth of a second.
  const auto ticks =
      std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
  return DateTime(kUnixEpochTicks, DateTimeKind::Utc).AddTicks(ticks.count());
}

std::int64_t SystemCalendar::LocalOffsetSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // When the conversion fails, local time equals universal time.
  if (localtime_r(&now, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

}  // namespace engine
