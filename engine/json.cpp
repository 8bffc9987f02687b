#include "engine/json.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace engine {

namespace {

// The deepest nesting of arrays and objects in the text, stopping early past the limit.
// Brackets inside strings do not count.
int NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size() && deepest <= kMaxJsonDepth; ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

Result<Json> ParseJson(std::string_view text) {
  if (text.size() > kMaxJsonTextBytes) {
    return Error{"JSON text is larger than " + std::to_string(kMaxJsonTextBytes) + " bytes"};
  }
  if (NestingDepth(text) > kMaxJsonDepth) {
    return Error{"JSON nesting is deeper than " + std::to_string(kMaxJsonDepth)};
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    return Error{std::string("bad JSON text: ") + e.what()};
  }
}

std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

namespace json_detail {

namespace {

// Whether the text is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF), which the JSON library writes as it is.
bool IsUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size;) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (size - i < length) return false;
    if (bytes[i + 1] < low || bytes[i + 1] > high) return false;
    for (std::size_t k = 2; k < length; ++k)
      if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) return false;
    i += length;
  }
  return true;
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
  // Text that is not UTF-8 is written by the library, which replaces what it cannot write.
  if (!IsUtf8(text)) {
    out += Dump(Json(std::string(text)));
    return;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t plain = 0;  // the start of the run not yet written
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.data() + plain, i - plain);
    plain = i + 1;
    out += '\\';
    switch (c) {
      case '\b':
        out += 'b';
        break;
      case '\t':
        out += 't';
        break;
      case '\n':
        out += 'n';
        break;
      case '\f':
        out += 'f';
        break;
      case '\r':
        out += 'r';
        break;
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        out += "u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out.append(text.data() + plain, text.size() - plain);
  out += '"';
}

void AppendDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[64];
  char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

}  // namespace json_detail

namespace json_detail {

double ShortestDouble(float value) {
  if (!std::isfinite(value)) return value;  // written as null: JSON has no such numbers
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shortest = 0;
  const auto read = std::from_chars(buffer, written.ptr, shortest);
  // The decimal text could in theory round to a neighbouring float through the double; the
  // exact value is always safe.
  if (written.ec != std::errc() || read.ec != std::errc() || static_cast<float>(shortest) != value) {
    return value;
  }
  return shortest;
}

ReadOutcome WrongKind(const char* expected, const Json& json) {
  return ReadError{"", std::string("expected ") + expected + ", got " + json.type_name()};
}

namespace {

ReadOutcome OutOfRange(const Json& json) { return ReadError{"", "number " + Dump(json) + " is out of range"}; }

}  // namespace

ReadOutcome ReadFloat(const Json& json, float& out) {
  if (!json.is_number()) return WrongKind("a number", json);
  const double value = json.get<double>();
  constexpr double kLargest = std::numeric_limits<float>::max();
  // Values up to half a step above the largest float still round to it.
  constexpr double kRoundsToLargest = 0x1.ffffffp127;
  if (!std::isfinite(value) || std::fabs(value) >= kRoundsToLargest) return OutOfRange(json);
  if (std::fabs(value) > kLargest) {
    out = value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
  } else {
    out = static_cast<float>(value);
  }
  return std::nullopt;
}

ReadOutcome ReadDouble(const Json& json, double& out) {
  if (!json.is_number()) return WrongKind("a number", json);
  out = json.get<double>();
  return std::nullopt;
}

namespace {

// A whole JSON number as a signed or an unsigned 64-bit value; false when it is fractional or
// beyond both.
struct Whole {
  bool negative = false;
  std::uint64_t magnitude = 0;  // for negative values: the two's complement bits of the value
  bool beyond = false;          // beyond every 64-bit integer: out of range of every field
};

std::optional<Whole> ReadWhole(const Json& json) {
  if (json.is_number_unsigned()) return Whole{false, json.get<std::uint64_t>()};
  if (json.is_number_integer()) {
    const auto value = json.get<std::int64_t>();
    return Whole{value < 0, static_cast<std::uint64_t>(value)};
  }
  const double value = json.get<double>();
  if (!std::isfinite(value) || value != std::trunc(value)) return std::nullopt;
  if (value >= -0x1p63 && value < 0) {
    const auto whole = static_cast<std::int64_t>(value);  // in range: checked above
    return Whole{true, static_cast<std::uint64_t>(whole)};
  }
  if (value >= 0 && value < 0x1p64) return Whole{false, static_cast<std::uint64_t>(value)};
  return Whole{value < 0, 0, true};
}

}  // namespace

ReadOutcome ReadSigned(const Json& json, std::int64_t min, std::int64_t max, std::int64_t& out) {
  if (!json.is_number()) return WrongKind("an integer", json);
  const auto whole = ReadWhole(json);
  if (!whole) return ReadError{"", "expected an integer, got " + Dump(json)};
  if (whole->beyond) return OutOfRange(json);
  if (!whole->negative && whole->magnitude > static_cast<std::uint64_t>(max)) return OutOfRange(json);
  const auto value = static_cast<std::int64_t>(whole->magnitude);  // two's complement, C++20
  if (whole->negative && value < min) return OutOfRange(json);
  out = value;
  return std::nullopt;
}

ReadOutcome ReadUnsigned(const Json& json, std::uint64_t max, std::uint64_t& out) {
  if (!json.is_number()) return WrongKind("an integer", json);
  const auto whole = ReadWhole(json);
  if (!whole) return ReadError{"", "expected an integer, got " + Dump(json)};
  if (whole->beyond || whole->negative || whole->magnitude > max) return OutOfRange(json);
  out = whole->magnitude;
  return std::nullopt;
}

std::string Describe(const ReadError& error) {
  if (error.path.empty()) return error.reason;
  const std::string_view path =
      error.path.front() == '.' ? std::string_view(error.path).substr(1) : std::string_view(error.path);
  return std::string(path) + ": " + error.reason;
}

namespace {
constexpr std::pair<const char*, float> kSpecialFloats[] = {
    {"NaN", std::numeric_limits<float>::quiet_NaN()},
    {"Infinity", std::numeric_limits<float>::infinity()},
    {"-Infinity", -std::numeric_limits<float>::infinity()},
};
}  // namespace

Json WriteFloatOrSpecial(float value) {
  if (std::isnan(value)) return kSpecialFloats[0].first;
  if (std::isinf(value)) return value > 0 ? kSpecialFloats[1].first : kSpecialFloats[2].first;
  return WriteValue(value);
}

ReadOutcome ReadFloatOrSpecial(const Json& json, float& out) {
  if (json.is_string()) {
    for (const auto& [text, value] : kSpecialFloats) {
      if (json.get_ref<const std::string&>() == text) {
        out = value;
        return std::nullopt;
      }
    }
  }
  return ReadValue(json, out);
}

}  // namespace json_detail

}  // namespace engine
