#pragma once
// A save engine stores and fetches the JSON text of a save file somewhere (a text file, the
// preferences store, memory, a platform's cloud). SaveEngine is the settings asset every engine
// derives from: it owns the install state machine and the completion events, and leaves the
// storage to the virtual operations.
//
// Every save and load is a request with an id that its completion carries, so that callers with
// several requests in flight can tell which one completed. Start them through RequestSave and
// RequestLoad; an engine that completes during its Save or Load gets the id filled in by the
// base, and one that completes later reads CurrentRequestId() while starting and puts it into
// its result.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/enum_names.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/result.h"

namespace wx {

class SaveFile;

class SaveEngine : public engine::Asset {
 public:
  enum class StateTypes { NotInstalled = 0, Installing = 1, Installed = 2, Uninstalling = 3 };
  ENGINE_ENUM_NAMES(StateTypes, "SaveEngine.StateTypes", NotInstalled, Installing, Installed, Uninstalling)

  // What every completion passes on.
  struct SaveFileOperationResult {
    SaveFileOperationResult() = default;
    SaveFileOperationResult(SaveFile* saveFile, bool success, std::string message);

    engine::Ref<SaveFile> saveFile;
    bool success = false;
    std::string message;  // a failure text, or empty
    std::uint64_t requestId = 0;  // the request this completes; 0 when not tied to one

    void Succeed() {
      success = true;
      message.clear();
    }
    void FailWithMessage(std::string text) {
      success = false;
      message = std::move(text);
    }
    void FailWithMessageOfNullSaveFile() { FailWithMessage("SaveFile is null."); }
    // "Success", or "Fail", then " (message = ...)" when there is a message.
    std::string ToString() const;
  };

  using Asset::Asset;

  bool logInfo = false;

  StateTypes State() const { return state_; }
  // Allowed only when NotInstalled: Installing, then DoInstall.
  void Install();
  // Allowed only when Installed: Uninstalling, then DoUninstall.
  void Uninstall();

  // Whether this engine can work in the running build and platform.
  virtual bool Available() const = 0;
  // Store the text for the save file; ends with one OnSaveCompleted for that save file. Save and
  // Load do not test the state: callers do.
  virtual void Save(SaveFile* saveFile, std::string_view saveDataString) = 0;
  // Fetch the text for the save file; ends with one OnLoadCompleted (an empty text on failure).
  virtual void Load(SaveFile* saveFile) = 0;

  // A new request id, unique in the world.
  static std::uint64_t NewRequestId();
  // Save or Load as the request with this id (a new one when 0), which their completion carries.
  std::uint64_t RequestSave(SaveFile* saveFile, std::string_view saveDataString, std::uint64_t requestId = 0);
  std::uint64_t RequestLoad(SaveFile* saveFile, std::uint64_t requestId = 0);

  // After a load failed or gave text that is not a document: moves what is stored for the save
  // file aside, kept beside it under another name, so that the next save cannot overwrite it,
  // and warns with that name. Fine when nothing is stored; an error when the data is still in
  // the way. The base engine cannot move anything, so it always reports an error.
  virtual engine::Status KeepUnreadableDataAside(SaveFile* saveFile);
  // The name the player would know the save file's data by (a file's name); the save file's own
  // name by default.
  virtual std::string StoredName(const SaveFile* saveFile) const;

  engine::Event<SaveEngine*> SaveStarted;
  // (engine, current state, previous state)
  engine::Event<SaveEngine*, StateTypes, StateTypes> StateChanged;
  engine::Event<SaveEngine*, SaveFileOperationResult> SaveCompleted;
  // (engine, result, loaded text)
  engine::Event<SaveEngine*, SaveFileOperationResult, std::string> LoadCompleted;

 protected:
  // A different state is stored and announced; the same state does nothing.
  void SetState(StateTypes state);
  virtual void DoInstall() = 0;
  virtual void DoUninstall() = 0;

  void OnInstallationCompleted(bool success);
  void OnUninstallationCompleted(bool success);
  void OnSaveStarted();
  void OnSaveCompleted(SaveFileOperationResult result);
  void OnLoadCompleted(SaveFileOperationResult result, std::string_view loadedSaveDataString);

  // The id of the request whose Save or Load is running; 0 outside one.
  std::uint64_t CurrentRequestId() const { return requestsInCall_.empty() ? 0 : requestsInCall_.back(); }

  // The engine's keep-aside step (engine::KeepAside: name + ".bad", name + ".bad.1"...), with a
  // warning that says where the data went; fine when nothing is stored under `name`.
  static engine::Status KeepAside(
      const SaveFile* saveFile, const std::string& name, const std::function<bool(const std::string&)>& exists,
      const std::function<engine::Status(const std::string& from, const std::string& to)>& move);

 private:
  template <class F>
  std::uint64_t RunRequest(std::uint64_t requestId, F&& start);

  StateTypes state_ = StateTypes::NotInstalled;
  std::vector<std::uint64_t> requestsInCall_;
};

}  // namespace wx
