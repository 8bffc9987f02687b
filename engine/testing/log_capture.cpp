/*
 * Registers a sink with the log hub for the capture's lifetime and keeps a copy of each entry it
 * receives. The queries build their answers from that list under the mutex the sink also takes, so
 * an entry logged on another thread cannot change the list halfway through a read.
 */
#include "engine/testing/log_capture.h"

#include <algorithm>

namespace engine::testing {

LogCapture::LogCapture() {
  sink_ = Log::Hub().AddSink([this](const LogEntry& e) {
    std::lock_guard lock(mutex_);
    entries_.push_back(e);
  });
}

// The sink holds a raw this, so it must leave the hub before the mutex and the list are destroyed.
LogCapture::~LogCapture() { Log::Hub().RemoveSink(sink_); }

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(ConsoleLine(e));
  return out;
}

std::vector<std::string> LogCapture::Texts(LogType type) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.type == type) out.push_back(e.message);
  return out;
}

bool LogCapture::Has(LogType type, const std::string& text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.type == type && e.message == text; });
}

int LogCapture::Count(LogType type) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.type == type; }));
}

}  // namespace engine::testing
