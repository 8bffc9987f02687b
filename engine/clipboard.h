#pragma once
// The system clipboard's text. The headless layer has no system clipboard, so each world keeps
// its own text (empty at first), which front ends may mirror.
#include <string>

namespace engine {

class Clipboard {
 public:
  static std::string GetText();
  static void SetText(std::string text);
};

}  // namespace engine
