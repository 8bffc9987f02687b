/*
 * Turns the command line into an Options value or one error text, then picks the front end from
 * it. ParseOptions walks the arguments once from left to right, stops at the first bad one, and
 * checks combinations after the loop, so those checks do not depend on the order of the options.
 * ChooseFrontEnd works on the finished options and on what its caller found out about the
 * terminal.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <iterator>
#include <string>
#include <string_view>

#include "app/lobby_server.h"

namespace wx {

// The text is written by hand: its 1000 rounds repeat kHeadlessRoundLimit, and its options and
// store names repeat those ParseOptions accepts, so they have to change together.
const char* const kUsage =
    "Usage: wuxing [options]\n"
    "\n"
    "Wuxing Duel: a duel of mages who fight with the five elements.\n"
    "On a terminal the game is drawn in it; otherwise it runs headless.\n"
    "\n"
    "Options:\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "  --headless    run without drawing, even on a terminal (as without a terminal)\n"
    "  --window      play in a window of its own (mouse, touch, keys and pads; with sound)\n"
    "  --frames N    run the start scene headless (or in the window) for N frames, as fast as they\n"
    "                go, then exit\n"
    "  --ai-vs-ai N  play N matches between two computer opponents, headless: one line per match\n"
    "                (winner, rounds, operations, final hit points), then the wins and mean rounds\n"
    "  --seed S      the seed of the game's random source (a new one at every start by default),\n"
    "                or of the first headless match (1 by default; match k plays seed S+k-1);\n"
    "                the same seed deals the same matches\n"
    "  --online URL  play online through the lobby server at URL (ws://HOST:PORT); without it,\n"
    "                online play runs on the game's own service, where no other player can join\n"
    "  --store       run as the build that ships through the HaoYou store (on its SDK's stand-in):\n"
    "                sign in to the store account on Home, medals reach the store's achievements\n"
    "  --store=NAME  run as the build of another store or console: taptap (on its platform's\n"
    "                stand-in: sign-in with the anti-addiction check), huawei-game-service,\n"
    "                huawei-id, xbox, playstation, switch, steam or wegame (absent here: their\n"
    "                services answer as an absent platform does); haoyou is --store\n"
    "  --scene NAME  start in that scene instead of the game's start: \"yard\", where a character\n"
    "                walks, jumps, pushes a crate and rides a platform (it needs the window)\n"
    "  --dev         a development start: debug buttons at the right edge of every scene open the\n"
    "                log console, the save file, the medals, the store's sign-in test, the\n"
    "                collider drawing and each scene\n"
    "\n"
    "Without a terminal, wuxing plays one match between two computer opponents and prints each\n"
    "operation and the result. A headless match still running after 1000 rounds stops unfinished.\n";

namespace {

// Names that go into otherStore as they stand; haoyou is not among them because it sets the store
// flag instead. A name added here also belongs in the error text of ParseOptions and in the usage.
constexpr std::string_view kOtherStores[] = {
    "taptap", "huawei-game-service", "huawei-id", "xbox", "playstation", "switch", "steam", "wegame"};

// Reads a decimal number that must fill the whole text, and writes `out` only on success.
// from_chars takes no leading space or plus sign and reports a number too large for the type, so
// "12" passes while "", "12x", "+5" and "-1" fail.
template <typename Number>
bool ParseCount(std::string_view text, Number& out) {
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return false;
  out = value;
  return true;
}

}  // namespace

// A repeated option keeps its last value, and --help does not cut the parsing short, so a bad
// argument after it still gives an error. The final check keeps the last match's seed within int:
// with a 32-bit int and 3 matches the largest first seed is 2147483645, and the matches use it,
// 2147483646 and 2147483647.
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
    } else if (arg == "--window") {
      options.window = true;
    } else if (arg == "--frames") {
      long frames = 0;
      // The bounds are tested first, so a trailing --frames is an error and not a read past the
      // end; 0 frames are allowed.
      if (i + 1 >= arguments.size() || !ParseCount(arguments[i + 1], frames))
        return engine::Error{"--frames needs a whole number of frames, from 0 to " + std::to_string(LONG_MAX)};
      options.frames = frames;
      // Steps over the value, which the loop would otherwise take for an option.
      ++i;
    } else if (arg == "--ai-vs-ai") {
      int count = 0;
      if (i + 1 >= arguments.size() || !ParseCount(arguments[i + 1], count) || count < 1)
        return engine::Error{"--ai-vs-ai needs a whole number of matches, from 1 to " + std::to_string(INT_MAX)};
      options.aiVsAi = count;
      ++i;
    } else if (arg == "--seed") {
      int seed = 0;
      if (i + 1 >= arguments.size() || !ParseCount(arguments[i + 1], seed))
        return engine::Error{"--seed needs a whole number, from 0 to " + std::to_string(INT_MAX)};
      options.seed = seed;
      ++i;
    } else if (arg == "--scene") {
      if (i + 1 >= arguments.size() || arguments[i + 1] != "yard")
        return engine::Error{"--scene needs the name of a scene that starts on its own: yard"};
      options.scene = arguments[i + 1];
      ++i;
    } else if (arg == "--online") {
      if (i + 1 >= arguments.size() || !IsLobbyServerUrl(arguments[i + 1]))
        return engine::Error{"--online needs a lobby server's address: ws://HOST:PORT, with a port from 1 to 65535"};
      options.online = arguments[i + 1];
      ++i;
    } else if (arg == "--store") {
      options.store = true;
    } else if (arg.starts_with("--store=")) {
      // Whatever follows the prefix: "--store=xbox" gives "xbox", and a bare "--store=" gives an
      // empty name, which ends in the error below.
      const std::string name = arg.substr(std::string_view("--store=").size());
      if (name == "haoyou") {
        options.store = true;
      } else if (std::find(std::begin(kOtherStores), std::end(kOtherStores), name) != std::end(kOtherStores)) {
        options.otherStore = name;
      } else {
        return engine::Error{
            "--store= needs the name of a store or console: haoyou, taptap, huawei-game-service, "
            "huawei-id, xbox, playstation, switch, steam or wegame"};
      }
    } else if (arg == "--dev") {
      options.dev = true;
    } else {
      return engine::Error{"unknown option '" + arg + "'"};
    }
  }
  // --store beside --store=haoyou passes, since both set the same flag, while --store beside
  // --store=xbox is refused. Two names from the list do not clash here: the later one stands.
  if (options.store && !options.otherStore.empty())
    return engine::Error{"--store and --store=" + options.otherStore + " name two stores: give one"};
  // Every match has a seed of its own.
  if (options.aiVsAi && options.seed && *options.seed > INT_MAX - (*options.aiVsAi - 1))
    return engine::Error{"--seed leaves too few seeds for the matches: with --ai-vs-ai " +
                         std::to_string(*options.aiVsAi) + " it may be at most " +
                         std::to_string(INT_MAX - (*options.aiVsAi - 1))};
  return options;
}

// The order of the tests is the precedence: --headless and --ai-vs-ai beat --window, while
// --window beats --frames and needs no terminal. So --window --frames 60 gives the window, and
// --frames 60 alone is headless even on a terminal.
FrontEndKind ChooseFrontEnd(const Options& options, bool inputIsTerminal, bool outputIsTerminal) {
  if (options.window && !options.headless && !options.aiVsAi) return FrontEndKind::Window;
  if (options.headless || options.frames || options.aiVsAi || !inputIsTerminal || !outputIsTerminal)
    return FrontEndKind::Headless;
  return FrontEndKind::Terminal;
}

}  // namespace wx
