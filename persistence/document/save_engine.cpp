/*
 * Carries out what storage engines share: install transitions, request ids and completion events.
 * A request puts its id on a stack, runs the derived Save or Load and takes the id off again; a
 * completion raised in between picks the id up there, while a later one has to bring its own.
 * Install and Uninstall set a transitional state and hand over to the derived engine, which ends
 * the move through OnInstallationCompleted or OnUninstallationCompleted.
 */
#include "persistence/document/save_engine.h"

#include <utility>

#include "engine/files.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/storage_notices.h"
#include "engine/world.h"
#include "persistence/document/save_file.h"

namespace wx {

namespace {

engine::PerWorld<std::uint64_t> gLastRequestId;

// Characters as a reader counts them: UTF-8 continuation bytes do not count.
std::size_t CharacterCount(std::string_view text) {
  // "é" is the two bytes C3 A9: A9 & C0 gives 80 and is skipped, C3 counts, so the result is 1.
  std::size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

SaveEngine::SaveFileOperationResult::SaveFileOperationResult(SaveFile* saveFile, bool success, std::string message)
    : saveFile(saveFile), success(success), message(std::move(message)) {}

std::string SaveEngine::SaveFileOperationResult::ToString() const {
  std::string text = success ? "Success" : "Fail";
  if (!message.empty()) text += " (message = " + message + ")";
  return text;
}

void SaveEngine::SetState(StateTypes state) {
  if (state == state_) return;
  const StateTypes previous = state_;
  // Stored before the event, so that a handler reading State() sees the new state.
  state_ = state;
  StateChanged.Invoke(this, state, previous);
}

void SaveEngine::Install() {
  if (state_ != StateTypes::NotInstalled) {
    engine::Log::WarningFormat(this, "Cannot install SaveEngine on State: {0}", state_);
    return;
  }
  if (logInfo) engine::Log::Info("Install SaveEngine " + name(), this);
  // Must come before DoInstall: an engine may complete inside that call, and setting Installing
  // afterwards would overwrite the final state.
  SetState(StateTypes::Installing);
  DoInstall();
}

void SaveEngine::Uninstall() {
  if (state_ != StateTypes::Installed) {
    engine::Log::WarningFormat(this, "Cannot uninstall SaveEngine on State: {0}", state_);
    return;
  }
  if (logInfo) engine::Log::Info("Uninstall SaveEngine " + name(), this);
  SetState(StateTypes::Uninstalling);
  DoUninstall();
}

void SaveEngine::OnInstallationCompleted(bool success) {
  // A failed install returns to NotInstalled, from where Install is allowed again.
  SetState(success ? StateTypes::Installed : StateTypes::NotInstalled);
  if (logInfo) engine::Log::InfoFormat(this, "Install {0} completed: success = {1}", name(), success);
}

void SaveEngine::OnUninstallationCompleted(bool success) {
  // A failed uninstall falls back to Installed, so that it can be tried again.
  SetState(success ? StateTypes::NotInstalled : StateTypes::Installed);
  if (logInfo) engine::Log::InfoFormat(this, "Uninstall {0} completed: success = {1}", name(), success);
}

void SaveEngine::OnSaveStarted() {
  if (logInfo) engine::Log::Info("OnSaveStarted", this);
  SaveStarted.Invoke(this);
}

void SaveEngine::OnSaveCompleted(SaveFileOperationResult result) {
  // An id set by the engine wins. Outside a running request CurrentRequestId() is 0 too, and the
  // result stays tied to none.
  if (result.requestId == 0) result.requestId = CurrentRequestId();
  if (logInfo) engine::Log::InfoFormat(this, "{0}: result = {1}", "OnSaveCompleted", result.ToString());
  SaveCompleted.Invoke(this, result);
}

void SaveEngine::OnLoadCompleted(SaveFileOperationResult result, std::string_view loadedSaveDataString) {
  if (result.requestId == 0) result.requestId = CurrentRequestId();
  if (logInfo) {
    engine::Log::InfoFormat(this, "{0}: result = {1}, data length = {2}", "OnLoadCompleted", result.ToString(),
                            CharacterCount(loadedSaveDataString));
  }
  LoadCompleted.Invoke(this, result, std::string(loadedSaveDataString));
}

std::uint64_t SaveEngine::NewRequestId() { return ++*gLastRequestId; }

template <class F>
std::uint64_t SaveEngine::RunRequest(std::uint64_t requestId, F&& start) {
  // A caller may bring an id it took from NewRequestId beforehand, to note the request before a
  // completion can arrive.
  if (requestId == 0) requestId = NewRequestId();
  // A stack, because a handler may start another request on this engine during the call: with 5
  // running and 6 nested, completions get 6, then 5 again once 6 is popped.
  requestsInCall_.push_back(requestId);
  start();
  requestsInCall_.pop_back();
  return requestId;
}

std::uint64_t SaveEngine::RequestSave(SaveFile* saveFile, std::string_view saveDataString, std::uint64_t requestId) {
  return RunRequest(requestId, [&] { Save(saveFile, saveDataString); });
}

std::uint64_t SaveEngine::RequestLoad(SaveFile* saveFile, std::uint64_t requestId) {
  return RunRequest(requestId, [&] { Load(saveFile); });
}

engine::Status SaveEngine::KeepUnreadableDataAside(SaveFile* saveFile) {
  return engine::Error{engine::Format("{0} cannot keep the stored data of {1} aside", this, saveFile)};
}

std::string SaveEngine::StoredName(const SaveFile* saveFile) const {
  return saveFile ? saveFile->name() : std::string();
}

engine::Status SaveEngine::KeepAside(
    const SaveFile* saveFile, const std::string& name, const std::function<bool(const std::string&)>& exists,
    const std::function<engine::Status(const std::string&, const std::string&)>& move) {
  auto aside = engine::KeepAside(name, exists, move);
  if (!aside) return engine::Error{aside.error()};
  // An empty name means nothing was stored, which is a success without a warning or notice.
  if (!aside->empty()) {
    engine::Log::WarningFormat(saveFile, "Unreadable save data of {0} is kept aside as {1}", saveFile, *aside);
    engine::StorageNotices::Current().ReportKeptAside(name, *aside);
  }
  return {};
}

}  // namespace wx
