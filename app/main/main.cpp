// wuxing: the game. On a terminal it is drawn there; otherwise, or when asked, it runs headless.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/curses/terminal_front_end.h"
#include "app/game_loop.h"
#include "app/headless_front_end.h"
#include "app/headless_match.h"
#include "app/lobby_server.h"
#include "app/options.h"
#include "app/sdl/window_front_end.h"
#include "app/stop_signals.h"
#include "debug/development_start.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/online_connection.h"
#include "platform/signin/cross_sign_in_controller.h"
#include "platform/signin/taptap_managers.h"

namespace {

// The TapTap build's client settings, read at start from the environment (or the settings file it
// names), never from the repository.
bool ReadTaptapClientSettings() {
  auto settings = wx::TaptapClientSettings::Load([](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
  });
  if (!settings.ok()) {
    std::fprintf(stderr, "wuxing: %s\n", settings.error().c_str());
    return false;
  }
  wx::TaptapClientSettings::Set(std::move(settings.value()));
  return true;
}

int Play(const wx::Options& options) {
  if (options.aiVsAi) return wx::PlayComputerMatches(*options.aiVsAi, options.seed.value_or(1), false, stdout);
  const wx::FrontEndKind kind = wx::ChooseFrontEnd(options, ::isatty(STDIN_FILENO) == 1, ::isatty(STDOUT_FILENO) == 1);
  // The yard is drawn only in a window.
  if (options.scene && kind != wx::FrontEndKind::Window) {
    std::fprintf(stderr, "wuxing: the %s needs the window: wuxing --window --scene %s\n", options.scene->c_str(),
                 options.scene->c_str());
    return 2;
  }

  // Headless, the game plays a match between two computer opponents, unless frames are asked for.
  if (kind == wx::FrontEndKind::Headless && !options.frames)
    return wx::PlayComputerMatches(1, options.seed.value_or(1), true, stdout);

  // Interrupt, terminate and hang-up end the game as its Quit does, so that what the player chose
  // is saved; a suspend pauses it.
  wx::CatchStopSignals();
  engine::World world;
  engine::WorldScope scope(world);
  if (options.otherStore == wx::kTaptapStore && !ReadTaptapClientSettings()) return 1;
  // After the world, so that it is gone (and the terminal put back) before the world goes.
  std::unique_ptr<wx::FrontEnd> frontEnd;
  if (kind == wx::FrontEndKind::Terminal) {
    std::string error;
    frontEnd = wx::TerminalFrontEnd::Open(world, error);
    if (!frontEnd) std::fprintf(stderr, "wuxing: %s; running headless\n", error.c_str());
  }
  if (kind == wx::FrontEndKind::Window) {
    std::string error;
    // The window writes the log to its file, and its warnings on the terminal.
    frontEnd = wx::WindowFrontEnd::Open(world, error);
    if (!frontEnd) {
      std::fprintf(stderr, "wuxing: %s\n", error.c_str());
      return 1;
    }
  } else if (!frontEnd) {
    world.log().AddSink(engine::ConsoleSink);
    frontEnd = std::make_unique<wx::HeadlessFrontEnd>(world, stderr);
  }

  world.platform().storeBuild = options.store;
  world.platform().store = options.otherStore;
  wx::SetDevelopmentStart(world, options.dev);
  if (options.online) wx::SetOnlineConnector([url = *options.online] { return wx::ConnectToLobbyServer(url); });
  if (!wx::StartGame(world, options.seed, options.scene)) return 1;
  wx::RunFrames(world, options.frames, frontEnd.get());
  world.Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = wx::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.ok()) {
    std::fprintf(stderr, "wuxing: %s\n%s", options.error().c_str(), wx::kUsage);
    return 2;
  }
  if (options->help) {
    std::fputs(wx::kUsage, stdout);
    return 0;
  }
  if (options->version) {
    std::printf("wuxing %s\n", WX_VERSION);
    return 0;
  }
  try {
    const int status = Play(*options);
    // A stop signal ends the game after all, of that signal.
    wx::EndOfStopSignal();
    return status;
  } catch (const std::exception& failure) {
    // The front end has put the terminal back while the exception came out.
    std::fprintf(stderr, "wuxing: %s\n", failure.what());
    return 1;
  }
}
