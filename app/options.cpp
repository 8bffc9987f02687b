#include "app/options.h"

#include <charconv>
#include <string_view>

namespace wx {

const char* const kUsage =
    "Usage: wuxing [options]\n"
    "\n"
    "Wuxing Duel: a duel of mages who fight with the five elements.\n"
    "On a terminal the game is drawn in it; otherwise it runs headless.\n"
    "\n"
    "Options:\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "  --headless    run without drawing, even on a terminal\n"
    "  --frames N    run the start scene headless for N frames, as fast as they go, then exit\n";

namespace {

bool ParseCount(std::string_view text, long& out) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return false;
  out = value;
  return true;
}

}  // namespace

engine::Result<Options> ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      long frames = 0;
      if (i + 1 >= arguments.size() || !ParseCount(arguments[i + 1], frames))
        return engine::Error{"--frames needs a whole number of frames"};
      options.frames = frames;
      ++i;
    } else {
      return engine::Error{"unknown option '" + arg + "'"};
    }
  }
  return options;
}

FrontEndKind ChooseFrontEnd(const Options& options, bool inputIsTerminal, bool outputIsTerminal) {
  if (options.headless || options.frames || !inputIsTerminal || !outputIsTerminal) return FrontEndKind::Headless;
  return FrontEndKind::Terminal;
}

}  // namespace wx
