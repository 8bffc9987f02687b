#pragma once
// Loose whole numbers, floats, texts and dates under a name, for code that keeps no savable: each
// operation works on the save file's current document (never on the preferences store), looked
// up anew at every call. Every operation also takes an enumeration value as its key, turned into
// "FullTypeName_Member" first. Dates count from DateTimeReference: with float precision as a
// float of hours, by day as a whole number of days. A stored count of 0 counts as nothing stored.
#include <string>
#include <string_view>

#include "engine/date_time.h"
#include "engine/enum_names.h"
#include "framework/extensions/enum_helper.h"

namespace wx {

class BasicDataTypeStorage {
 public:
  // 2013-01-01 00:00, kind unspecified.
  static engine::DateTime DateTimeReference() { return engine::DateTime(2013, 1, 1); }

  static void SetInt(std::string_view key, int value);
  // 0 when absent.
  static int GetInt(std::string_view key);
  static void DeleteInt(std::string_view key);
  // Stores the value unless the key is there with a stored number at least as large; whether it
  // stored.
  static bool UpdateIntMax(std::string_view key, int value);

  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key);
  static void DeleteFloat(std::string_view key);

  static void SetString(std::string_view key, std::string value);
  // The empty text when absent.
  static std::string GetString(std::string_view key);
  static void DeleteString(std::string_view key);

  // In the int, float or string table (JSON objects are not looked at).
  static bool HasKey(std::string_view key);

  static void SetDateTimeWithFloatPrecision(std::string_view key, engine::DateTime dateTime);
  // Now (local time) when nothing is stored.
  static engine::DateTime GetDateTimeWithFloatPrecision(std::string_view key);
  static void DeleteDateTimeWithFlotPrecision(std::string_view key);

  // The whole days from the reference, rounded down (the day before it is -1).
  static void SetDateTimeDay(std::string_view key, engine::DateTime dateTime);
  // Today's day count when nothing is stored.
  static int GetDateTimeDaysToRef(std::string_view key);
  // Today at 00:00 when nothing is stored.
  static engine::DateTime GetDateTimeDay(std::string_view key);

  // The reference plus the hours; now for 0 hours.
  static engine::DateTime FloatHoursToDateTime(float hours);
  static float DateTimeToFloatHours(engine::DateTime dateTime);
  // Differences of dates ignore their kinds.
  static double DateTimeToDoubleHours(engine::DateTime dateTime);

  // The table's full type name (as declared, "Outer+Inner" for a nested type), "_", and the
  // member's name (empty for a value without one).
  template <engine::HasEnumNames E>
  static std::string ConvertEnumToStringIdentifier(E value) {
    return std::string(engine::EnumTypeName<E>()) + "_" + EnumHelper::EnumToString(value);
  }

  template <engine::HasEnumNames E>
  static void SetInt(E key, int value) {
    SetInt(Key(key), value);
  }
  template <engine::HasEnumNames E>
  static int GetInt(E key) {
    return GetInt(Key(key));
  }
  template <engine::HasEnumNames E>
  static void DeleteInt(E key) {
    DeleteInt(Key(key));
  }
  template <engine::HasEnumNames E>
  static bool UpdateIntMax(E key, int value) {
    return UpdateIntMax(Key(key), value);
  }
  template <engine::HasEnumNames E>
  static void SetFloat(E key, float value) {
    SetFloat(Key(key), value);
  }
  template <engine::HasEnumNames E>
  static float GetFloat(E key) {
    return GetFloat(Key(key));
  }
  template <engine::HasEnumNames E>
  static void DeleteFloat(E key) {
    DeleteFloat(Key(key));
  }
  template <engine::HasEnumNames E>
  static void SetString(E key, std::string value) {
    SetString(Key(key), std::move(value));
  }
  template <engine::HasEnumNames E>
  static std::string GetString(E key) {
    return GetString(Key(key));
  }
  template <engine::HasEnumNames E>
  static void DeleteString(E key) {
    DeleteString(Key(key));
  }
  template <engine::HasEnumNames E>
  static bool HasKey(E key) {
    return HasKey(Key(key));
  }
  template <engine::HasEnumNames E>
  static void SetDateTimeWithFloatPrecision(E key, engine::DateTime dateTime) {
    SetDateTimeWithFloatPrecision(Key(key), dateTime);
  }
  template <engine::HasEnumNames E>
  static engine::DateTime GetDateTimeWithFloatPrecision(E key) {
    return GetDateTimeWithFloatPrecision(Key(key));
  }
  template <engine::HasEnumNames E>
  static void DeleteDateTimeWithFlotPrecision(E key) {
    DeleteDateTimeWithFlotPrecision(Key(key));
  }
  template <engine::HasEnumNames E>
  static void SetDateTimeDay(E key, engine::DateTime dateTime) {
    SetDateTimeDay(Key(key), dateTime);
  }
  template <engine::HasEnumNames E>
  static int GetDateTimeDaysToRef(E key) {
    return GetDateTimeDaysToRef(Key(key));
  }
  template <engine::HasEnumNames E>
  static engine::DateTime GetDateTimeDay(E key) {
    return GetDateTimeDay(Key(key));
  }

 private:
  template <engine::HasEnumNames E>
  static std::string Key(E value) {
    return ConvertEnumToStringIdentifier(value);
  }
  // The day count of a date, as SetDateTimeDay stores it.
  static int DaysToRef(engine::DateTime dateTime);
};

}  // namespace wx
