/*
 * Keeps the last historyCount log lines and shows them in two ways. Both consoles subscribe a
 * queue while enabled and move its lines into their own list on the game's side, so the lists
 * themselves need no lock. The GUI console stores lines already wrapped in colour tags and draws
 * them newest first. The UI console stores raw entries, marks its text dirty on a change, and
 * joins and publishes the text at most once per Update.
 */
#include "debug/panels/log_consoles.h"

#include <algorithm>

#include "debug/development_start.h"
#include "engine/clipboard.h"
#include "engine/editing.h"
#include "engine/enum_names.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace wx {

namespace {
bool IsErrorType(engine::LogType type) { return type == engine::LogType::Error || type == engine::LogType::Exception; }
}  // namespace

void GuiLogConsole::OnEnable() {
  EasyDebugGui::OnEnable();
  queue_.Subscribe(world());
}

void GuiLogConsole::OnDisable() {
  queue_.Unsubscribe();
  EasyDebugGui::OnDisable();
}

// The colour is baked in when the line is added, so changing a colour code later affects new lines
// only.
std::string GuiLogConsole::Formatted(const std::string& text, engine::LogType type) const {
  const std::string& code = IsErrorType(type)                  ? errorColorCode
                            : type == engine::LogType::Warning ? warningColorCode
                                                               : defaultColorCode;
  return "<color=" + code + ">" + text + "</color>";
}

void GuiLogConsole::Add(const std::string& text, engine::LogType type) {
  logStrings.push_back(Formatted(text, type));
  const size_t keep = static_cast<size_t>(std::max(historyCount, 0));
  // With 20 to keep and 21 stored, the range from begin to end - 20 holds just the oldest line. A
  // negative historyCount counts as 0 and empties the list.
  if (logStrings.size() > keep) logStrings.erase(logStrings.begin(), logStrings.end() - static_cast<long>(keep));
}

void GuiLogConsole::TakeLines() {
  for (const auto& [text, type] : queue_.Take()) Add(text, type);
}

void GuiLogConsole::Update() {
  TakeLines();
  EasyDebugGui::Update();
}

void GuiLogConsole::DrawDebugGUI() {
  // Lines logged since Update are taken here too, so this pass already shows them.
  TakeLines();
  if (Button("Clear")) Clear();
  if (labelWidth != defaultLabelWidth) {
    if (Button("Default Width")) labelWidth = defaultLabelWidth;
  } else if (Button("Max Width")) {
    // Widens the lines from the panel's left edge to the right edge of the screen.
    labelWidth = gui().screenSize().x - topLeft.x;
  }
  // While scenes are edited, the samples replace the list on every pass, whatever was logged or
  // cleared.
  if (engine::Editing::EditingScenes(world())) {
    logStrings = {
        Formatted("This is a sample log message to demostrate the layout. So this message needs to be long enough.",
                  engine::LogType::Log),
        Formatted("This is a sample warning message to demostrate the layout. So this message needs to be long enough.",
                  engine::LogType::Warning),
        Formatted("This is a sample error message to demostrate the layout. So this message needs to be long enough.",
                  engine::LogType::Error)};
  }
  for (auto line = logStrings.rbegin(); line != logStrings.rend(); ++line) {
    NewLine();
    Label(*line, labelWidth);
  }
}

void UiLogConsole::SetPaused(bool paused) {
  // Resuming forces a publish on the next Update, even if nothing was logged during the pause.
  if (paused_ && !paused) consoleTextIsDirty_ = true;
  paused_ = paused;
}

void UiLogConsole::SetReversed(bool reversed) {
  // The list order and the flag must change together: reversing again for an unchanged flag would
  // make Add and RemoveOldestLog work at the wrong ends.
  if (reversed_ == reversed) return;
  reversed_ = reversed;
  std::reverse(logDatas.begin(), logDatas.end());
  consoleTextIsDirty_ = true;
}

void UiLogConsole::RemoveOldestLog() {
  if (logDatas.empty()) return;
  // Reversed keeps the newest entry first, so the oldest is at the back.
  if (reversed_)
    logDatas.pop_back();
  else
    logDatas.erase(logDatas.begin());
  consoleTextIsDirty_ = true;
}

void UiLogConsole::RemoveAllLogs() {
  logDatas.clear();
  consoleTextIsDirty_ = true;
}

std::string UiLogConsole::ConsoleLine(const LogData& data) const {
  if (!tintText || data.logType == engine::LogType::Log) return data.logString;
  // Every type other than Log and Warning takes the error colour; the default red gives the tag
  // <color=#FF0000FF>.
  const engine::Color tint = data.logType == engine::LogType::Warning ? warningColor : errorColor;
  return "<color=#" + engine::ColorUtility::ToHtmlStringRGBA(tint) + ">" + data.logString + "</color>";
}

std::string UiLogConsole::ClipboardLine(const LogData& data) const {
  if (!tintText || data.logType == engine::LogType::Log) return data.logString;
  // Plain text cannot carry the tint, so the type's name in brackets stands in for it.
  return engine::Format("[{0}] {1}", std::string(engine::EnumName(data.logType)), data.logString);
}

void UiLogConsole::CopyToClipboard() {
  // The log may hold what a player should not hand on: only a development start copies it.
  if (!IsDevelopmentStart(world())) {
    engine::Log::Warning("The log is copied to the clipboard only in a development start", this);
    return;
  }
  std::string text;
  for (size_t i = 0; i < logDatas.size(); ++i) {
    if (i > 0) text += '\n';
    text += ClipboardLine(logDatas[i]);
  }
  engine::Clipboard::SetText(std::move(text));
}

void UiLogConsole::Add(LogData data) {
  if (reversed_)
    logDatas.insert(logDatas.begin(), std::move(data));
  else
    logDatas.push_back(std::move(data));
  const size_t keep = static_cast<size_t>(std::max(historyCount, 0));
  while (logDatas.size() > keep) RemoveOldestLog();
  consoleTextIsDirty_ = true;
}

void UiLogConsole::TakeLines() {
  // The vector returned by Take lives until the loop ends, so its strings can be moved out.
  for (auto& [text, type] : queue_.Take()) Add(LogData{std::move(text), type});
}

void UiLogConsole::Update() {
  TakeLines();
  // A paused console still takes and trims lines; the dirty flag stays set until it may publish.
  if (!consoleTextIsDirty_ || paused_) return;
  std::string text;
  for (size_t i = 0; i < logDatas.size(); ++i) {
    if (i > 0) text += '\n';
    text += ConsoleLine(logDatas[i]);
  }
  // Cleared before the event, so a listener that changes the log or asks for a refresh gets
  // another publish on the next Update.
  consoleTextIsDirty_ = false;
  onConsoleTextUpdated.Invoke(text);
}

void DebugLogSpeaker::Speak() { engine::Log::Info(gameObject()->name() + "Says:" + SpeakContent, this); }

}  // namespace wx
