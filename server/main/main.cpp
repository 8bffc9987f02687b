// wuxing-lobby: the game's lobby server.
//   wuxing-lobby [--port N] [--bind ADDR] [--redis redis://HOST:PORT] [--presence-timeout MS]
// The first line on standard output says where it listens ("listening on 127.0.0.1:PORT").
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "engine/log.h"
#include "server/lobby_server.h"

namespace {

constexpr const char* kUsage =
    "usage: wuxing-lobby [--port N] [--bind ADDR] [--redis redis://HOST:PORT[/DB]] [--season ID:STAT]...\n"
    "                    [--presence-timeout MS]\n"
    "  --port N     the port to listen on (0, the default: a free one)\n"
    "  --bind ADDR  the address to listen on (default 127.0.0.1)\n"
    "  --redis URL  keep the state in Redis, shared with other servers (default: in memory)\n"
    "  --season ID:STAT  a season: its leaderboard's id and the stat it ranks (ids sort in time order)\n"
    "  --presence-timeout MS  with Redis: how soon the members of a server that stopped leave their\n"
    "               lobbies (default 10000)\n";

// Takes the whole text or nothing: "80a", "", "-1" and "65536" are refused and leave port
// untouched, while "0" passes and asks for a free port.
bool ParsePort(std::string_view text, std::uint16_t& port) {
  unsigned value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > 65535) return false;
  port = static_cast<std::uint16_t>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  lobby::ServerOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // An option given last, without its value, matches no branch below except the final one, so it
    // is reported as unknown and the program ends with 2.
    bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--port" && hasValue) {
      if (!ParsePort(argv[++i], options.port)) {
        std::fprintf(stderr, "wuxing-lobby: not a port: %s\n", argv[i]);
        return 2;
      }
    } else if (arg == "--bind" && hasValue) {
      options.bind = argv[++i];
    } else if (arg == "--redis" && hasValue) {
      options.redisUrl = argv[++i];
    } else if (arg == "--presence-timeout" && hasValue) {
      std::string_view text = argv[++i];
      int value = 0;
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      // The timeout must be a whole number within the bounds; "500ms" stops the parse before the
      // end of the text and is refused like 39 is.
      if (error != std::errc() || end != text.data() + text.size() || value < 40 || value > 3600000) {
        std::fprintf(stderr, "wuxing-lobby: not a timeout of 40 to 3600000 ms: %s\n", argv[i]);
        return 2;
      }
      options.presenceTimeoutMs = value;
    } else if (arg == "--season" && hasValue) {
      std::string_view season = argv[++i];
      // The first colon splits the two halves, and neither may be empty: "s1:wins" gives the id
      // "s1" and the stat "wins", while "a:b:c" gives "a" and "b:c".
      const std::size_t colon = season.find(':');
      if (colon == std::string_view::npos || colon == 0 || colon + 1 == season.size()) {
        std::fprintf(stderr, "wuxing-lobby: not a season ID:STAT: %s\n", argv[i]);
        return 2;
      }
      options.seasons.push_back({std::string(season.substr(0, colon)), std::string(season.substr(colon + 1))});
    } else {
      std::fprintf(stderr, "wuxing-lobby: unknown option %s\n%s", argv[i], kUsage);
      return 2;
    }
  }
  // The sink is added before the server is made, so that what is logged while it starts reaches
  // the console.
  engine::Log::Hub().AddSink(engine::ConsoleSink);
  lobby::LobbyServer server(options);
  // A failed start ends with 1; a bad command line has already ended with 2.
  if (auto started = server.Start(); !started) {
    std::fprintf(stderr, "wuxing-lobby: %s\n", started.error().c_str());
    return 1;
  }
  std::printf("listening on %s\n", server.Address().c_str());
  // Output to a pipe is buffered, and Run holds this thread until the server stops: without the
  // flush a parent process waiting for the address would not see it.
  std::fflush(stdout);
  // Interrupt and terminate stop the server; they are awaited on a thread of their own.
  boost::asio::io_context signals;
  boost::asio::signal_set stops(signals, SIGINT, SIGTERM);
  // Stop may be called from any thread, which lets this handler run on the waiter while Run holds
  // the main thread.
  stops.async_wait([&server](const boost::system::error_code&, int) { server.Stop(); });
  std::thread waiter([&signals] { signals.run(); });
  server.Run();
  // When Run returns without a signal the wait above is still pending; stopping its loop lets the
  // waiter end, or join would block.
  signals.stop();
  waiter.join();
  return 0;
}
