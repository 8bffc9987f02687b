#pragma once
// The command line of wuxing, and which front end it asks for.
#include <optional>
#include <string>
#include <vector>

#include "engine/result.h"

namespace wx {

struct Options {
  bool help = false;
  bool version = false;
  // Runs this many frames as fast as they go, headless, then exits; none: until the game quits.
  std::optional<long> frames;
  // Headless even on a terminal.
  bool headless = false;
  // In a window of its own.
  bool window = false;
  // Plays this many whole matches between two computer opponents, headless, one line each.
  std::optional<int> aiVsAi;
  // The seed of the world's random source: of the game, or of the first headless match (each
  // further match takes the next one). None: the game takes one from the machine's source of
  // entropy, and headless matches start from 1.
  std::optional<int> seed;
  // The lobby server of online play (ws://HOST:PORT); none: the game's own service, in the process.
  std::optional<std::string> online;
  // Runs as the build that ships through the HaoYou store: the player signs in to the store's
  // account (on the store SDK's stand-in) and the medals reach the store's achievements.
  bool store = false;
  // Runs as the build of another store or console (--store=NAME): engine::Platform::store.
  std::string otherStore;
  // The scene the game starts in ("yard"); none: the game's start scene.
  std::optional<std::string> scene;
  // A development start: the debug tools are in every scene (game/debug_start.h).
  bool dev = false;
};

// The help text: every option.
extern const char* const kUsage;

// The options of the arguments after the program's name, or what is wrong with them.
engine::Result<Options> ParseOptions(const std::vector<std::string>& arguments);

enum class FrontEndKind { Headless = 0, Terminal = 1, Window = 2 };

// The window when asked for (unless a headless run is); the terminal when standard input and
// output both are one and nothing asks for a headless run.
FrontEndKind ChooseFrontEnd(const Options& options, bool inputIsTerminal, bool outputIsTerminal);

}  // namespace wx
