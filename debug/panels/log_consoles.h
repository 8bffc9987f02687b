#pragma once
// On-screen views of the log, for devices without another console: GuiLogConsole lists the last
// lines in colour in the GUI pass; UiLogConsole keeps the last entries and publishes them as one
// text for a text displayer of the regular UI. DebugLogSpeaker writes a fixed line to the log.
// Both consoles take the log lines of any thread through their LogLineQueue.
#include <string>
#include <vector>

#include "debug/panels/easy_debug_gui.h"
#include "debug/panels/log_line_queue.h"
#include "engine/component.h"
#include "engine/log.h"
#include "engine/math/color.h"
#include "framework/typed_events.h"

namespace wx {

class GuiLogConsole : public EasyDebugGui {
 public:
  int historyCount = 20;
  std::string defaultColorCode = "white";
  std::string warningColorCode = "yellow";
  std::string errorColorCode = "red";
  // Oldest first.
  std::vector<std::string> logStrings;
  float defaultLabelWidth = 300;

  void Awake() override { defaultLabelWidth = labelWidth; }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void DrawDebugGUI() override;

  void Clear() { logStrings.clear(); }
  // One log line as the console shows it.
  std::string Formatted(const std::string& text, engine::LogType type) const;

 private:
  void TakeLines();
  void Add(const std::string& text, engine::LogType type);
  LogLineQueue queue_;
};

class UiLogConsole : public engine::Behaviour {
 public:
  struct LogData {
    std::string logString;
    engine::LogType logType = engine::LogType::Log;
  };

  int historyCount = 50;
  bool tintText = false;
  engine::Color warningColor{1, 0.92156863f, 0.015686275f, 1};
  engine::Color errorColor{1, 0, 0, 1};
  StringEvent onConsoleTextUpdated;
  std::vector<LogData> logDatas;

  bool Paused() const { return paused_; }
  void SetPaused(bool paused);
  void SetPaused(float value) { SetPaused(value > 0); }
  bool Reversed() const { return reversed_; }
  void SetReversed(bool reversed);
  void UpdateConsoleText() { consoleTextIsDirty_ = true; }
  void RemoveOldestLog();
  void RemoveAllLogs();
  void CopyToClipboard();

  std::string ConsoleLine(const LogData& data) const;
  std::string ClipboardLine(const LogData& data) const;

  void OnEnable() override { queue_.Subscribe(world()); }
  void OnDisable() override { queue_.Unsubscribe(); }
  void Update() override;

 private:
  void TakeLines();
  void Add(LogData data);
  bool paused_ = false;
  bool reversed_ = false;
  bool consoleTextIsDirty_ = false;
  LogLineQueue queue_;
};

class DebugLogSpeaker : public engine::Behaviour {
 public:
  std::string SpeakContent = "测试专用";
  void Speak();
};

}  // namespace wx
