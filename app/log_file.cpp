/*
 * Routes the world's log to a file, to standard error or to a held list while a LogFile lives, and
 * separately catches what a call writes on standard error. The constructor adds one sink; the
 * destructor takes it out and puts a console sink in its place, with the same threshold if there
 * was one.
 */
#include "app/log_file.h"

#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "engine/files.h"

namespace wx {

namespace {
bool AtLeast(engine::LogType type, std::optional<engine::LogType> least) {
  return least && static_cast<int>(type) >= static_cast<int>(*least);
}
}  // namespace

LogFile::LogFile(engine::World& world, std::optional<engine::LogType> echoed) : world_(world), echoed_(echoed) {
  engine::WorldScope scope(world_);
  const engine::Files::Path folder = engine::Files::PersistentDataPath();
  if (engine::Files::CreateDirectory(folder).ok()) file_ = std::fopen((folder / "wuxing.log").c_str(), "w");
  sink_ = world_.log().AddSink([this](const engine::LogEntry& entry) {
    const std::string line = engine::ConsoleLine(entry) + "\n";
    if (AtLeast(entry.type, echoed_)) {
      std::fputs(line.c_str(), stderr);
      std::fflush(stderr);
    }
    if (file_) {
      std::fputs(line.c_str(), file_);
      std::fflush(file_);
    } else if (!echoed_) {
      held_.push_back(line);
    }
  });
}

LogFile::~LogFile() {
  // The sink captures this object, so it goes before the file is closed; an entry logged in
  // between would be written to a closed file.
  world_.log().RemoveSink(sink_);
  if (file_) std::fclose(file_);
  for (const std::string& line : held_) std::fputs(line.c_str(), stderr);
  if (!echoed_) {
    world_.log().AddSink(engine::ConsoleSink);
    return;
  }
  world_.log().AddSink([least = *echoed_](const engine::LogEntry& entry) {
    if (AtLeast(entry.type, least)) engine::ConsoleSink(entry);
  });
}

std::vector<std::string> CatchStandardError(const std::function<void()>& call) {
  std::vector<std::string> lines;
  // Text already buffered has to leave before the descriptor is redirected, or it would be caught
  // with the call's own.
  std::fflush(stderr);
  std::FILE* caught = std::tmpfile();
  const int shown = caught ? ::dup(STDERR_FILENO) : -1;
  // Without a temporary file or a spare descriptor the call still runs, uncaught, and the result
  // is empty.
  if (shown < 0 || ::dup2(::fileno(caught), STDERR_FILENO) < 0) {
    if (shown >= 0) ::close(shown);
    if (caught) std::fclose(caught);
    call();
    return lines;
  }
  call();
  std::fflush(stderr);
  ::dup2(shown, STDERR_FILENO);
  ::close(shown);
  // What was written went to the descriptor (the file's own buffer holds none of it); at most
  // this much of it is read back.
  constexpr off_t kLargest = 64 * 1024;
  const int descriptor = ::fileno(caught);
  // A failed seek gives -1, which becomes 0; an output of 100 KiB is cut to its first 64 KiB.
  const off_t size = std::clamp(::lseek(descriptor, 0, SEEK_END), off_t{0}, kLargest);
  std::string text(static_cast<size_t>(size), '\0');
  const ssize_t read = ::pread(descriptor, text.data(), text.size(), 0);
  text.resize(static_cast<size_t>(std::max(read, ssize_t{0})));
  std::fclose(caught);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace wx
