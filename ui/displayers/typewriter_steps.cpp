#include "ui/displayers/typewriter_steps.h"

#include "engine/text/utf8.h"
#include "engine/world.h"

namespace wx {
namespace {

bool IsTagNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The length of the rich-text tag that starts at `at`, or 0 when none starts there.
std::size_t TagLength(std::string_view text, std::size_t at) {
  if (text[at] != '<') return 0;
  std::size_t i = at + 1;
  if (i < text.size() && text[i] == '/') ++i;
  if (i >= text.size() || !IsTagNameStart(text[i])) return 0;
  for (; i < text.size(); ++i) {
    if (text[i] == '<') return 0;
    if (text[i] == '>') return i + 1 - at;
  }
  return 0;
}

}  // namespace

std::vector<std::size_t> TypewriterSteps(std::string_view text) {
  std::vector<std::size_t> steps;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size()) {
      const std::size_t tag = TagLength(text, at);
      if (tag == 0) break;
      at += tag;
    }
    if (at < text.size()) {
      at += engine::Utf8CharLength(text, at);
      steps.push_back(at);
    } else if (!steps.empty()) {
      steps.back() = at;  // trailing tags join the last character
    } else {
      steps.push_back(at);  // a text of tags alone is one step
    }
  }
  return steps;
}

TypewriterClock::TypewriterClock(float charsPerSecond, bool realtime)
    : interval_(1.0 / static_cast<double>(charsPerSecond)), realtime_(realtime), due_(Now()) {}

double TypewriterClock::Now() const {
  engine::Clock& clock = engine::Time();
  return realtime_ ? clock.realtimeSinceStartup() : static_cast<double>(clock.time());
}

float TypewriterClock::NextWait() {
  due_ += interval_;
  return static_cast<float>(due_ - Now());
}

}  // namespace wx
