/*
 * Reads and writes plain values by key in the save file's current document, which is fetched again
 * for each operation so that a change of document takes effect at once. Dates are reduced to a
 * number counted from the reference date and go through the int and float operations. Reading them
 * back treats the number 0 as no date and answers with the present instead.
 */
#include "persistence/values/basic_data_type_storage.h"

#include <memory>
#include <utility>

#include "engine/calendar.h"
#include "engine/math/mathf.h"
#include "persistence/document/save_data.h"
#include "persistence/document/save_file.h"

namespace wx {

namespace {

// Neither the save file instance nor, in the callers, its document is checked for null, so both
// must exist before any operation here.
std::shared_ptr<SaveData> Data() { return SaveFile::Instance()->Data(); }

// A tick is 100 ns, so an hour of 3600 s has this many.
constexpr double kTicksPerHour = 36'000'000'000.0;

engine::DateTime Now() { return engine::Calendar::Current().Now(); }

}  // namespace

void BasicDataTypeStorage::SetInt(std::string_view key, int value) { Data()->SetInt(key, value); }
int BasicDataTypeStorage::GetInt(std::string_view key) { return Data()->GetInt(key); }
void BasicDataTypeStorage::DeleteInt(std::string_view key) { Data()->DeleteInt(key); }

bool BasicDataTypeStorage::UpdateIntMax(std::string_view key, int value) {
  // HasKey comes first because an absent number reads as 0: without it a first value of -5 would
  // lose to that 0. An equal value is not written again and returns false.
  if (HasKey(key) && GetInt(key) >= value) return false;
  SetInt(key, value);
  return true;
}

void BasicDataTypeStorage::SetFloat(std::string_view key, float value) { Data()->SetFloat(key, value); }
float BasicDataTypeStorage::GetFloat(std::string_view key) { return Data()->GetFloat(key); }
void BasicDataTypeStorage::DeleteFloat(std::string_view key) { Data()->DeleteFloat(key); }

void BasicDataTypeStorage::SetString(std::string_view key, std::string value) {
  Data()->SetString(key, std::move(value));
}
std::string BasicDataTypeStorage::GetString(std::string_view key) {
  return Data()->GetString(key).value_or(std::string());
}
void BasicDataTypeStorage::DeleteString(std::string_view key) { Data()->DeleteString(key); }

bool BasicDataTypeStorage::HasKey(std::string_view key) {
  // Held once so that all three tables belong to the same document.
  const std::shared_ptr<SaveData> data = Data();
  return data->HasInt(key) || data->HasFloat(key) || data->HasString(key);
}

void BasicDataTypeStorage::SetDateTimeWithFloatPrecision(std::string_view key, engine::DateTime dateTime) {
  SetFloat(key, DateTimeToFloatHours(dateTime));
}

engine::DateTime BasicDataTypeStorage::GetDateTimeWithFloatPrecision(std::string_view key) {
  return FloatHoursToDateTime(GetFloat(key));
}

void BasicDataTypeStorage::DeleteDateTimeWithFlotPrecision(std::string_view key) { DeleteFloat(key); }

int BasicDataTypeStorage::DaysToRef(engine::DateTime dateTime) {
  // Rounding down, not towards zero, puts noon of 2012-12-31 at -0.5 and so on day -1.
  const double days = (dateTime - DateTimeReference()).TotalDays();
  return engine::Mathf::FloorToInt(static_cast<float>(days));
}

void BasicDataTypeStorage::SetDateTimeDay(std::string_view key, engine::DateTime dateTime) {
  SetInt(key, DaysToRef(dateTime));
}

int BasicDataTypeStorage::GetDateTimeDaysToRef(std::string_view key) {
  const int days = GetInt(key);
  // The reference day itself has the count 0, so it also reads as today.
  return days != 0 ? days : DaysToRef(Now());
}

engine::DateTime BasicDataTypeStorage::GetDateTimeDay(std::string_view key) {
  const int days = GetInt(key);
  if (days != 0) return DateTimeReference().AddDays(days);
  const engine::DateTime now = Now();
  return engine::DateTime(now.Year(), now.Month(), now.Day());
}

engine::DateTime BasicDataTypeStorage::FloatHoursToDateTime(float hours) {
  if (hours == 0) return Now();
  // Widened before the multiplication, so turning hours into seconds adds no float rounding.
  return DateTimeReference().AddSeconds(static_cast<double>(hours) * 3600.0);
}

float BasicDataTypeStorage::DateTimeToFloatHours(engine::DateTime dateTime) {
  // Between 65536 and 131072 hours neighbouring floats are 1/128 hour apart, so a date there can
  // shift by about 14 s.
  return static_cast<float>(DateTimeToDoubleHours(dateTime));
}

double BasicDataTypeStorage::DateTimeToDoubleHours(engine::DateTime dateTime) {
  return static_cast<double>((dateTime - DateTimeReference()).ticks) / kTicksPerHour;
}

}  // namespace wx
