#pragma once
// How typed text grows: one character (code point) at a time, never splitting a UTF-8 sequence,
// and a rich-text tag ("<color=#FF0000FF>", "</b>") written whole together with the character
// after it (tags at the end come with the last character).
#include <cstddef>
#include <string_view>
#include <vector>

namespace wx {

// The byte lengths of the typed prefixes, one per step, in order; the last is the whole text.
// The empty text has no steps.
std::vector<std::size_t> TypewriterSteps(std::string_view text);

// Keeps the typing on time whatever the frame rate: each character is due a fixed interval after
// the one before, counted from when typing began, not from the frame that showed it.
class TypewriterClock {
 public:
  TypewriterClock(float charsPerSecond, bool realtime);
  // The wait until the next character is due.
  float NextWait();

 private:
  double Now() const;

  double interval_;
  bool realtime_;
  double due_;
};

}  // namespace wx
