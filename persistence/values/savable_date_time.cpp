#include "persistence/values/savable_date_time.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace wx {

SavableDateTime::SavableDateTime(std::string saveKey_, wx::SaveLocation saveLocation_)
    : SavableString(std::move(saveKey_), std::string(), saveLocation_) {}

SavableDateTime::SavableDateTime(std::string saveKey_, std::shared_ptr<wx::SaveData> saveData_)
    : SavableString(std::move(saveKey_), std::string(), std::move(saveData_)) {}

SavableDateTime::SavableDateTime(std::string saveKey_, engine::DateTime defaultValue_, wx::SaveLocation saveLocation_)
    : SavableString(std::move(saveKey_), ConvertDateTimeToString(defaultValue_), saveLocation_) {}

SavableDateTime::SavableDateTime(std::string saveKey_, engine::DateTime defaultValue_,
                                 std::shared_ptr<wx::SaveData> saveData_)
    : SavableString(std::move(saveKey_), ConvertDateTimeToString(defaultValue_), std::move(saveData_)) {}

engine::DateTime SavableDateTime::ConvertStringToDateTime(const std::optional<std::string>& text) {
  if (!text || text->empty()) return EmptyTextDateTime();
  std::int64_t binary = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, binary);
  // A damaged text reads like the empty one rather than as some other date.
  if (error != std::errc() || stop != end) return EmptyTextDateTime();
  return engine::DateTime::FromBinary(binary);
}

std::string SavableDateTime::ConvertDateTimeToString(engine::DateTime dateTime) {
  return std::to_string(dateTime.ToBinary());
}

}  // namespace wx
