#pragma once
// UTF-8 text as code points, for code that must work on characters rather than bytes (shaping,
// swapping characters). Malformed bytes read as U+FFFD, one per byte, and never fail.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The byte length of the character that starts at `at` (1 for a malformed or cut-off sequence,
// 0 at or past the end).
std::size_t Utf8CharLength(std::string_view text, std::size_t at);
// The code point that starts at `at` (U+FFFD for a malformed sequence); `at` must be in range.
char32_t DecodeUtf8At(std::string_view text, std::size_t at);
// Every code point of the text, appended to `out`.
void DecodeUtf8(std::string_view text, std::u32string& out);
// Appends the UTF-8 form of the code point (U+FFFD for surrogates and values past U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// Whether every byte belongs to a well-formed character (no overlong forms, surrogates or values
// past U+10FFFF).
bool IsValidUtf8(std::string_view text);
// The text with each broken sequence replaced by one U+FFFD, the longest valid start of a
// sequence counting as one (as UTF-8 decoders and the JSON writer read it); valid text unchanged.
std::string ToValidUtf8(std::string_view text);

}  // namespace engine
