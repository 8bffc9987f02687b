/*
 * Counts units of time from a saved start moment instead of keeping a running counter. Each
 * question reads the start from the document, subtracts it from the current universal time and
 * divides by the interval. Starting writes the start, harvesting moves it later, and stopping
 * removes it. Two stored forms are read, but only the text form is written, so any write also
 * converts an older entry.
 */
#include "persistence/values/time_generated_value.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/calendar.h"
#include "engine/math/mathf.h"
#include "persistence/document/date_time_text.h"
#include "persistence/values/basic_data_type_storage.h"

namespace wx {

namespace {

engine::DateTime UtcNow() { return engine::Calendar::Current().UtcNow(); }

// Converts seconds to ticks; a count beyond 64 bits saturates instead of overflowing.
engine::TimeSpan SecondsSpan(double seconds) {
  return {engine::Mathf::ToInt64Saturating(seconds * static_cast<double>(engine::DateTime::kTicksPerSecond))};
}

}  // namespace

TimeGeneratedValue::TimeGeneratedValue(float generationInterval, std::string key_)
    : key(std::move(key_)), generationInterval_(std::max(generationInterval, 1.f)) {}

// The floor keeps a zero or negative interval out of the divisions below.
void TimeGeneratedValue::SetGenerationInterval(float seconds) { generationInterval_ = std::max(seconds, 0.01f); }

bool TimeGeneratedValue::IsGenerating() const { return BasicDataTypeStorage::HasKey(key); }

engine::DateTime TimeGeneratedValue::GenerateStartDateTime() const {
  const std::string text = BasicDataTypeStorage::GetString(key);
  if (!text.empty()) {
    const engine::DateTime start = DateTimeFromBinaryText(text);
    // Relabels the ticks as universal without shifting them.
    return engine::DateTime(start.Ticks(), engine::DateTimeKind::Utc);
  }
  // The older form: local hours since the reference date (now when there is none).
  if (BasicDataTypeStorage::GetFloat(key) == 0) return UtcNow();
  // The ticks are local here, so the current offset is taken off: at two hours ahead, 10:00
  // becomes 08:00 universal.
  const engine::DateTime local = BasicDataTypeStorage::GetDateTimeWithFloatPrecision(key);
  return engine::DateTime(local.Ticks(), engine::DateTimeKind::Utc)
      .AddTicks(-engine::Calendar::Current().LocalOffsetTicks());
}

void TimeGeneratedValue::SetGenerateStartDateTime(engine::DateTime start) {
  // A local time is turned into universal time; an unspecified one is taken as universal.
  if (start.Kind() == engine::DateTimeKind::Local)
    start = start.AddTicks(-engine::Calendar::Current().LocalOffsetTicks());
  // The float form goes first, so the key is left with the text form alone.
  BasicDataTypeStorage::DeleteDateTimeWithFlotPrecision(key);
  BasicDataTypeStorage::SetString(key,
                                  DateTimeToBinaryText(engine::DateTime(start.Ticks(), engine::DateTimeKind::Utc)));
}

double TimeGeneratedValue::ElapsedSeconds() const {
  return std::max(0.0, (UtcNow() - GenerateStartDateTime()).TotalSeconds());
}

// Keeps the fraction: 4500 seconds at an interval of 1800 give 2.5 units.
double TimeGeneratedValue::GeneratedUnits() const {
  return IsGenerating() ? ElapsedSeconds() / generationInterval_ : 0.0;
}

float TimeGeneratedValue::GeneratedValue() const { return static_cast<float>(GeneratedUnits()); }

engine::TimeSpan TimeGeneratedValue::TimeSpanToNextIntegerValue() const {
  // With 2.5 units the target is 3, so 3 * 1800 - 4500 leaves 900 seconds. With 0 units the
  // ceiling would be 0, so the minimum of 1 gives a full interval.
  const double next = std::max(1.0, std::ceil(GeneratedUnits()));
  return SecondsSpan(next * generationInterval_ - ElapsedSeconds());
}

float TimeGeneratedValue::ProgressToNextIntegerValue() const {
  const double r = TimeSpanToNextIntegerValue().TotalSeconds() / generationInterval_;
  // The clock is read twice for the remaining time, so just at a whole unit it can come out
  // slightly negative; that counts as complete.
  if (r < 0) return 1;
  return static_cast<float>(1 - std::min(r, 1.0));
}

void TimeGeneratedValue::StartGenerating() {
  if (!IsGenerating()) SetGenerateStartDateTime(UtcNow());
}

void TimeGeneratedValue::StopGenerating() {
  // The start may be stored in either form, so both are removed.
  BasicDataTypeStorage::DeleteDateTimeWithFlotPrecision(key);
  BasicDataTypeStorage::DeleteString(key);
}

void TimeGeneratedValue::HarvestGeneratedValue(float harvestValue) {
  if (!IsGenerating()) return;
  // A negative or NaN harvest counts as 0. Harvesting 2 of 2.5 units moves the start 3600 seconds
  // at an interval of 1800 and leaves 0.5; asking for 5 takes just 2.5.
  const double units = std::clamp(harvestValue > 0 ? static_cast<double>(harvestValue) : 0.0, 0.0, GeneratedUnits());
  SetGenerateStartDateTime(GenerateStartDateTime().AddSeconds(units * generationInterval_));
}

}  // namespace wx
