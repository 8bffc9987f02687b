/*
 * Turns a message into an entry and passes it to the current world's hub, which calls its sinks in
 * turn. Entries are dropped first if the program-wide switch is off. The hub copies its sink list
 * under one lock and runs the copy under another, so the list can change during a dispatch.
 */
#include "engine/log.h"

#include <atomic>
#include <cstdio>
#include <exception>

#include "engine/log_switch.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

int LogHub::AddSink(LogSink sink) {
  std::lock_guard lock(mutex_);
  auto slot = std::make_shared<Slot>();
  slot->id = ++lastId_;
  slot->sink = std::move(sink);
  sinks_.push_back(std::move(slot));
  return lastId_;
}

bool LogHub::RemoveSink(int id) {
  std::lock_guard dispatching(dispatch_);
  std::lock_guard lock(mutex_);
  for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
    if ((*it)->id == id) {
      (*it)->removed = true;
      // A snapshot in Write may still share this slot, so a sink that removes itself is not
      // destroyed while it runs.
      sinks_.erase(it);
      return true;
    }
  }
  return false;
}

void LogHub::Write(const LogEntry& entry) {
  std::lock_guard dispatching(dispatch_);
  std::vector<std::shared_ptr<Slot>> snapshot;
  {
    // Released before the sinks run, because this mutex is not recursive and a sink may call
    // AddSink.
    std::lock_guard lock(mutex_);
    snapshot = sinks_;
  }
  for (const auto& slot : snapshot) {
    if (slot->removed || !slot->sink) continue;
    // A sink that throws must not take the log (or the game) down with it.
    try {
      slot->sink(entry);
    } catch (const std::exception&) {
    }
  }
}

std::string ConsoleLine(const LogEntry& entry) {
  std::string line(1, '[');
  line.append(EnumName(entry.type)).append("] ").append(entry.message);
  return line;
}

void ConsoleSink(const LogEntry& entry) {
  const std::string line = ConsoleLine(entry) + "\n";
  std::fputs(line.c_str(), stderr);
}

namespace {
std::atomic<bool> logEnabled{true};
}  // namespace

void SetLogEnabled(bool enabled) { logEnabled.store(enabled); }
bool LogEnabled() { return logEnabled.load(); }

LogHub& Log::Hub() { return World::Current().log(); }

void Log::Write(LogType type, std::string_view text, const Object* context) {
  if (!LogEnabled()) return;
  LogEntry entry{type, std::string(text), 0, {}};
  if (context) {
    entry.contextId = context->GetInstanceID();
    entry.context = context->ToString();
  }
  Hub().Write(entry);
}

}  // namespace engine
