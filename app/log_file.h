#pragma once
// The game's log while a front end is on the screen: every entry goes to "wuxing.log" in the data
// folder, and those at least as grave as `echoed` also to standard error (none: the terminal's
// screen is the game's own). Without the file (a folder that cannot be made or written), a log
// that shows nothing on standard error holds its entries and prints them there when it closes.
// Closed, the world's log goes to the console again (those at least as grave as `echoed` only).
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"

namespace wx {

class LogFile {
 public:
  // `echoed`: the least grave entries shown on standard error as well; none, none of them.
  LogFile(engine::World& world, std::optional<engine::LogType> echoed);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

 private:
  engine::World& world_;
  std::optional<engine::LogType> echoed_;
  std::FILE* file_ = nullptr;
  int sink_ = 0;
  std::vector<std::string> held_;
};

// What the call writes on standard error (by the C library or straight to the descriptor), caught
// instead of shown, line by line: the libraries under SDL write their complaints there, such as
// the sound library's about each device it tries and cannot open.
std::vector<std::string> CatchStandardError(const std::function<void()>& call);

}  // namespace wx
