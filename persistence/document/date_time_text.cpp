#include "persistence/document/date_time_text.h"

#include <charconv>
#include <cstdint>

namespace wx {

engine::DateTime DateTimeOfEmptyText() { return engine::DateTime(1985, 5, 9); }

engine::DateTime DateTimeFromBinaryText(std::string_view text) {
  if (text.empty()) return DateTimeOfEmptyText();
  std::int64_t binary = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, binary);
  // A damaged text reads like the empty one rather than as some other date.
  if (error != std::errc() || stop != end) return DateTimeOfEmptyText();
  return engine::DateTime::FromBinary(binary);
}

std::string DateTimeToBinaryText(engine::DateTime value) { return std::to_string(value.ToBinary()); }

}  // namespace wx
