#include "engine/text/utf8.h"

#include <utility>

namespace engine {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length announced by a lead byte, 0 for a byte that cannot start a character.
std::size_t LeadLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The sequence at `at` decoded, with its length; a malformed one is (U+FFFD, 1).
std::pair<char32_t, std::size_t> Decode(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = LeadLength(lead);
  if (length == 0 || at + length > text.size()) return {kReplacementCharacter, 1};
  if (length == 1) return {lead, 1};
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) return {kReplacementCharacter, 1};
    value = (value << 6) | (byte & 0x3F);
  }
  // Overlong forms, surrogates and values past the last code point are not characters.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kLeast[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
    return {kReplacementCharacter, 1};
  return {value, length};
}

}  // namespace

std::size_t Utf8CharLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  return Decode(text, at).second;
}

char32_t DecodeUtf8At(std::string_view text, std::size_t at) { return Decode(text, at).first; }

void DecodeUtf8(std::string_view text, std::u32string& out) {
  for (std::size_t at = 0; at < text.size();) {
    auto [value, length] = Decode(text, at);
    out.push_back(value);
    at += length;
  }
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) codePoint = kReplacementCharacter;
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

namespace {

// The bytes of the character that starts at `at` when it is well formed, else the length of its
// longest valid start (at least 1) with `valid` false.
std::size_t Sequence(std::string_view text, std::size_t at, bool& valid) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = LeadLength(lead);
  valid = length != 0;
  if (length <= 1) return 1;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead == 0xE0) low = 0xA0;           // no overlong forms
  if (lead == 0xED) high = 0x9F;          // no surrogates
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  std::size_t good = 1;
  while (good < length && at + good < text.size()) {
    const auto next = static_cast<unsigned char>(text[at + good]);
    if (good == 1 ? (next < low || next > high) : !IsContinuation(next)) break;
    ++good;
  }
  valid = good == length;
  return good;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    bool valid = false;
    at += Sequence(text, at, valid);
    if (!valid) return false;
  }
  return true;
}

std::string ToValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    bool valid = false;
    const std::size_t length = Sequence(text, at, valid);
    if (valid)
      out.append(text.substr(at, length));
    else
      AppendUtf8(out, kReplacementCharacter);
    at += length;
  }
  return out;
}

}  // namespace engine
