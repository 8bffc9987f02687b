#pragma once
// A saved date and time, kept as the decimal text of its 64-bit binary form (ticks in bits 0-61,
// the kind in bits 62-63). The empty text stands for 1985-05-09 00:00. Values are compared as
// texts, so the same instant given in another kind counts as a change.
#include <memory>
#include <optional>
#include <string>

#include "engine/date_time.h"
#include "persistence/values/savable_string.h"

namespace wx {

class SavableDateTime : public SavableString {
 public:
  // What the empty text (and any text that is not a 64-bit decimal number) reads as.
  static engine::DateTime EmptyTextDateTime();

  // The empty text as the default.
  SavableDateTime(std::string saveKey_, wx::SaveLocation saveLocation_);
  SavableDateTime(std::string saveKey_, std::shared_ptr<wx::SaveData> saveData_);
  // The default's binary text as the default.
  SavableDateTime(std::string saveKey_, engine::DateTime defaultValue_, wx::SaveLocation saveLocation_);
  SavableDateTime(std::string saveKey_, engine::DateTime defaultValue_, std::shared_ptr<wx::SaveData> saveData_);

  engine::DateTime DateTime() const { return ConvertStringToDateTime(Value()); }
  void SetDateTime(engine::DateTime dateTime) { SetValue(ConvertDateTimeToString(dateTime)); }

  static engine::DateTime ConvertStringToDateTime(const std::optional<std::string>& text);
  static std::string ConvertDateTimeToString(engine::DateTime dateTime);
};

}  // namespace wx
