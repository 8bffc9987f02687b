/*
 * Cuts and cleans UTF-8 text without decoding it: a byte of the form 10xxxxxx continues a
 * character and any other byte starts one.
 */
#include "online/protocol/names.h"

namespace online {
namespace {
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char byte : text)
    if (!IsContinuation(byte)) ++count;
  return count;
}

std::string FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
    // This is the start byte of the first character too many, so the cut falls between characters:
    // "éa" with count 1 is cut at byte 2.
    if (seen == count) return std::string(text.substr(0, i));
    ++seen;
  }
  return std::string(text);
}

std::string CleanDisplayName(std::string_view name) {
  std::string cleaned;
  for (unsigned char byte : name) {
    if (byte < 0x20 || byte == 0x7F) continue;
    if (byte == '<')
      cleaned += "\xEF\xBC\x9C";  // U+FF1C
    else
      cleaned += static_cast<char>(byte);
  }
  return FirstCharacters(cleaned, kMaxDisplayNameCharacters);
}

}  // namespace online
