#pragma once
// Captures what the current world logs, for exact-line assertions. Entries may come from other
// threads (a store SDK's listeners); the readers below take the capture's lock, entries() does not.
#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"

namespace engine::testing {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  // Every entry as its console line: "[Warning] text" ("[Log] text" for plain lines).
  std::vector<std::string> Lines() const;
  // The texts of the entries of one level, in order.
  std::vector<std::string> Texts(LogType type) const;
  bool Has(LogType type, const std::string& text) const;
  int Count(LogType type) const;
  void Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

 private:
  int sink_ = 0;
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine::testing
