/*
 * Converts between date-times and the text that the string savable stores, so storage, comparison
 * and change events all work on text. Both constructors that take a date convert it up front.
 */
#include "persistence/values/savable_date_time.h"

#include <utility>

#include "persistence/document/date_time_text.h"

namespace wx {

// Setting the date that empty text stands for still stores an entry here, because its number text
// differs from the empty default.
SavableDateTime::SavableDateTime(std::string saveKey_, wx::SaveLocation saveLocation_)
    : SavableString(std::move(saveKey_), std::string(), saveLocation_) {}

SavableDateTime::SavableDateTime(std::string saveKey_, std::shared_ptr<wx::SaveData> saveData_)
    : SavableString(std::move(saveKey_), std::string(), std::move(saveData_)) {}

SavableDateTime::SavableDateTime(std::string saveKey_, engine::DateTime defaultValue_, wx::SaveLocation saveLocation_)
    : SavableString(std::move(saveKey_), ConvertDateTimeToString(defaultValue_), saveLocation_) {}

SavableDateTime::SavableDateTime(std::string saveKey_, engine::DateTime defaultValue_,
                                 std::shared_ptr<wx::SaveData> saveData_)
    : SavableString(std::move(saveKey_), ConvertDateTimeToString(defaultValue_), std::move(saveData_)) {}

engine::DateTime SavableDateTime::EmptyTextDateTime() { return DateTimeOfEmptyText(); }

// A none text reads the same as an empty one.
engine::DateTime SavableDateTime::ConvertStringToDateTime(const std::optional<std::string>& text) {
  return text ? DateTimeFromBinaryText(*text) : DateTimeOfEmptyText();
}

std::string SavableDateTime::ConvertDateTimeToString(engine::DateTime dateTime) {
  return DateTimeToBinaryText(dateTime);
}

}  // namespace wx
