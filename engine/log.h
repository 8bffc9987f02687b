#pragma once
// The engine log: entries with a level, the text exactly as given and an optional context object,
// dispatched to the sinks of the current world's hub (the console for the app, a capture for
// tests, callbacks for in-game consoles).
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/enum_names.h"
#include "engine/format.h"

namespace engine {

class Object;

enum class LogType { Log = 0, Warning = 1, Error = 2, Exception = 3 };
ENGINE_NAMESPACE_ENUM_NAMES(LogType, "LogType", Log, Warning, Error, Exception)

struct LogEntry {
  LogType type = LogType::Log;
  std::string message;
  int contextId = 0;    // the context object's instance id; 0 without one
  std::string context;  // the context object's "Name (Type)"; empty without one
};

using LogSink = std::function<void(const LogEntry&)>;

// The sinks of one world. Safe to use from any thread. Entries reach the sinks one at a time, so
// a sink needs no lock of its own; a sink may log, add sinks or remove sinks (itself included)
// while it runs.
class LogHub {
 public:
  // Sinks are called in the order they were added; one added while an entry is being dispatched
  // gets the entries after it.
  int AddSink(LogSink sink);
  // Once this returns the sink is not called again; a call running on another thread finishes
  // first. False when no sink has that id.
  bool RemoveSink(int id);
  void Write(const LogEntry& entry);

 private:
  struct Slot {
    int id = 0;
    LogSink sink;
    bool removed = false;  // read and written under dispatch_
  };
  // Lock order: dispatch_, then mutex_.
  std::recursive_mutex dispatch_;  // held while the sinks run; recursive so that sinks may log
  std::mutex mutex_;               // guards sinks_ and lastId_
  std::vector<std::shared_ptr<Slot>> sinks_;
  int lastId_ = 0;
};

// "[Warning] text": one line of the console sink (without the line end).
std::string ConsoleLine(const LogEntry& entry);
// The app's sink: writes the entry's console line to stderr.
void ConsoleSink(const LogEntry& entry);

// The front door: Log::Warning("text", context), Log::WarningFormat(context, "{0} is null", x).
// Entries go to the current world's hub. World::Current() is per thread and a thread without a
// WorldScope has a default world of its own, so code on other threads either holds a WorldScope
// of the game's world or posts its messages to the main thread.
class Log {
 public:
  static LogHub& Hub();

  static void Write(LogType type, std::string_view text, const Object* context = nullptr);

  static void Info(std::string_view text, const Object* context = nullptr) { Write(LogType::Log, text, context); }
  static void Warning(std::string_view text, const Object* context = nullptr) {
    Write(LogType::Warning, text, context);
  }
  static void Error(std::string_view text, const Object* context = nullptr) { Write(LogType::Error, text, context); }
  static void Exception(std::string_view text, const Object* context = nullptr) {
    Write(LogType::Exception, text, context);
  }

  // The formatted forms log the pattern as it is when it cannot be formatted.
  template <FormatArgSource... A>
  static void InfoFormat(std::string_view pattern, const A&... args) {
    Write(LogType::Log, Format(pattern, args...));
  }
  template <FormatArgSource... A>
  static void InfoFormat(const Object* context, std::string_view pattern, const A&... args) {
    Write(LogType::Log, Format(pattern, args...), context);
  }
  template <FormatArgSource... A>
  static void WarningFormat(std::string_view pattern, const A&... args) {
    Write(LogType::Warning, Format(pattern, args...));
  }
  template <FormatArgSource... A>
  static void WarningFormat(const Object* context, std::string_view pattern, const A&... args) {
    Write(LogType::Warning, Format(pattern, args...), context);
  }
  template <FormatArgSource... A>
  static void ErrorFormat(std::string_view pattern, const A&... args) {
    Write(LogType::Error, Format(pattern, args...));
  }
  template <FormatArgSource... A>
  static void ErrorFormat(const Object* context, std::string_view pattern, const A&... args) {
    Write(LogType::Error, Format(pattern, args...), context);
  }
  template <FormatArgSource... A>
  static void ExceptionFormat(std::string_view pattern, const A&... args) {
    Write(LogType::Exception, Format(pattern, args...));
  }
  template <FormatArgSource... A>
  static void ExceptionFormat(const Object* context, std::string_view pattern, const A&... args) {
    Write(LogType::Exception, Format(pattern, args...), context);
  }
};

}  // namespace engine
