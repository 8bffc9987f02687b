#pragma once
// Captures what the current world logs, for exact-line assertions.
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
  void Clear() { entries_.clear(); }

 private:
  int sink_ = 0;
  std::vector<LogEntry> entries_;
};

}  // namespace engine::testing
