#pragma once
// Date-times as saved: the decimal text of the 64-bit binary form; the empty text (or a damaged
// one) stands for 1985-05-09 00:00.
#include <string>
#include <string_view>

#include "engine/date_time.h"

namespace wx {

engine::DateTime DateTimeOfEmptyText();
engine::DateTime DateTimeFromBinaryText(std::string_view text);
std::string DateTimeToBinaryText(engine::DateTime value);

}  // namespace wx
