/*
 * Saves a text to the HaoYou cloud archive with a local backup in Preferences, and on loading uses
 * the one saved later. The store answers on its own thread: a listener records the answer in a
 * locked ArchivesOutcome, and a waiter component on the game's thread polls it and calls back into
 * the engine. Save writes the backup before it asks the store; Load falls back to the backup when
 * the archive cannot be read. The request id is taken at the start and travels with the waiter, so
 * that the completion names the request it answers.
 */
#include "persistence/platforms/haoyou_save_engine.h"

#include <utility>

#include "engine/calendar.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/storage_notices.h"
#include "engine/world.h"
#include "persistence/document/save_data.h"
#include "persistence/document/save_file.h"
#include "platform/signin/haoyou_initializer.h"

namespace wx {

namespace {

using SdkStateType = HaoYouInitializer::SdkStateType;
using InvokeEventType = HaoYouSaveEngine::ArchivesSaveListener::InvokeEventType;

bool IsEditor() { return engine::World::Current().platform().isEditor; }

// Records the store's answer: every field first, the completed flag last, under the lock.
void Record(HaoYouSaveEngine::ArchivesOutcome& outcome, bool success, int code, std::string message,
            std::optional<engine::HaoYouArchivesBean> bean) {
  // Pairs with the lock in TakeOutcome: the game's thread sees either no answer or a whole one,
  // never half-written fields.
  std::lock_guard lock(outcome.mutex);
  outcome.answer = {success, code, std::move(message), std::move(bean)};
  outcome.completed = true;
}

// The recorded answer once there is one, else none.
std::optional<HaoYouSaveEngine::ArchivesAnswer> TakeOutcome(HaoYouSaveEngine::ArchivesOutcome& outcome) {
  std::lock_guard lock(outcome.mutex);
  if (!outcome.completed) return std::nullopt;
  // Returned as a copy, so the waiter can go on using it after the lock is released.
  return outcome.answer;
}

// A waiter object of its own, kept across scene loads.
template <class T>
T* MakeWaiter(const char* name) {
  engine::GameObject* object = engine::GameObject::Create(name);
  // The store may answer after the scene has changed. A waiter destroyed with its scene could no
  // longer complete the request, so the object outlives scene loads and each waiter destroys it
  // when done.
  object->world().DontDestroyOnLoad(object);
  return object->AddComponent<T>();
}

// A document's last save in universal time; a time after now (a clock that ran backwards since, or
// a device's clock set ahead) counts as now, so that it never outranks what was saved since.
engine::DateTime LastSave(const std::string& text) {
  SaveData document;
  // A text that cannot be read gets the save time of a default MetaData.
  if (!document.SetJson(text)) return SaveFile::MetaData{}.LastSaveUtcDateTime();
  const engine::DateTime saved = SaveFile::GetMetaDataFromSaveData(&document).LastSaveUtcDateTime();
  const engine::DateTime now = engine::Calendar::Current().UtcNow();
  // With the clock at 14:00, a document stamped 15:00 counts as saved at 14:00, and one stamped
  // 13:00 keeps its time.
  return saved > now ? now : saved;
}

// Shifts the time by the local offset for the log: 12:00 universal time at an offset of two hours
// reads 14:00. Comparisons use the unshifted times.
std::string LocalText(engine::DateTime utc) {
  return engine::DateTime(utc.AddTicks(engine::Calendar::Current().LocalOffsetTicks()).Ticks(),
                          engine::DateTimeKind::Local)
      .ToString();
}

// A text the save file can read as its document (the empty text starts a new one).
bool ReadsAsDocument(const std::string& text) {
  if (text.empty()) return true;
  SaveData document;
  return document.SetJson(text).ok();
}

}  // namespace

// ---- the store's thread ---------------------------------------------------------------------

void HaoYouSaveEngine::ArchivesSaveListener::OnSuccess(const engine::HaoYouArchivesBean& /*bean*/) {
  engine::Log::Info("Save archives success (UI thread)");
  // The answer to a save carries no bean; the waiter needs only the success, code and message.
  Record(*outcome, true, 0, {}, std::nullopt);
}

void HaoYouSaveEngine::ArchivesSaveListener::OnFailed(int code, const std::string& message) {
  engine::Log::WarningFormat("Save archives failed (UI thread): code = {0}, msg = {1}", code, message);
  Record(*outcome, false, code, message, std::nullopt);
}

void HaoYouSaveEngine::ArchivesReadListener::OnSuccess(const engine::HaoYouArchivesBean& bean) {
  engine::Log::InfoFormat("Read success (UI thread): bean = {0}", bean.ToString());
  // The bean is copied into the outcome, because the waiter reads it on another thread after this
  // call has returned.
  Record(*outcome, true, 0, {}, bean);
}

void HaoYouSaveEngine::ArchivesReadListener::OnFailed(int code, const std::string& message) {
  engine::Log::Info("Read failed (UI thread): msg = " + message);
  Record(*outcome, false, code, message, std::nullopt);
}

// ---- the game's thread: waiters -------------------------------------------------------------

void HaoYouSaveEngine::ArchivesSaveListener::MainThreadEventInvoker::Start() { StartRoutine("Wait", Wait()); }

engine::Routine HaoYouSaveEngine::ArchivesSaveListener::MainThreadEventInvoker::Wait() {
  // The outcome is checked before the first wait, so an answer that is already there is handled
  // without losing a frame. After that it is checked once a frame.
  std::optional<ArchivesAnswer> outcome;
  while (!(outcome = saveListener ? TakeOutcome(*saveListener->outcome) : std::nullopt)) co_await engine::NextFrame();
  hasCompleted = true;
  success = outcome->success;
  if (!success)
    failure = engine::Format("The cloud archive was not saved (code = {0}, msg = {1}); the local backup keeps it.",
                             outcome->code, outcome->errorMessage);
  engine::Log::InfoFormat("Invoke save completed event in main thread: success = {0}", success);
  // Only a save that was asked for is completed here. The upload started by OnArchivesRead uses
  // InvokeEventType::None, so its result reaches the log but raises no completion.
  if (engine && invokeEventType == InvokeEventType::SaveCompleted)
    engine->CompleteSave(saveFile.get(), requestId, success, failure);
  engine::Destroy(gameObject());
}

void HaoYouSaveEngine::ArchivesReadListener::MainThreadEventInvoker::Start() { StartRoutine("Wait", Wait()); }

engine::Routine HaoYouSaveEngine::ArchivesReadListener::MainThreadEventInvoker::Wait() {
  std::optional<ArchivesAnswer> outcome;
  while (!(outcome = readListener ? TakeOutcome(*readListener->outcome) : std::nullopt)) co_await engine::NextFrame();
  hasCompleted = true;
  success = outcome->success;
  code = outcome->code;
  errorMessage = outcome->errorMessage;
  bean = outcome->bean;
  engine::Log::InfoFormat("Invoke read completed event in main thread: success = {0}", success);
  if (!success) {
    engine::Log::WarningFormat("Read archives failed (code = {0}, msg = {1})! Load backup data from local Preferences.",
                               code, errorMessage);
    // The load request is still open at this point. LoadByPreferences completes it under the same
    // id, so a failed read of the archive can still end as a successful load.
    if (engine) engine->LoadByPreferences(saveFile.get(), requestId);
  } else {
    // A default bean stands in when the answer came without one, so the code below has an object
    // to read from.
    const engine::HaoYouArchivesBean read = bean.value_or(engine::HaoYouArchivesBean{});
    const engine::HykbV2GameArchives archives(read);
    engine::Log::InfoFormat("Read archives success: id = {0}, title = {1}, updateTime = {2}", archives.GetArchivesId(),
                            archives.GetArchivesTitle(), archives.GetUpdateTime());
    if (engine) engine->OnArchivesRead(saveFile.get(), requestId, read);
  }
  engine::Destroy(gameObject());
}

void HaoYouSaveEngine::InstallProgressWatcher::Start() { StartRoutine("Wait", Wait()); }

// The wait relies on the order of SdkStateType: each state below Fail counts as unfinished. Once
// the wait ends, Success alone installs the engine and any other state reports a failed
// installation.
engine::Routine HaoYouSaveEngine::InstallProgressWatcher::Wait() {
  while (HaoYouInitializer::CurrentSdkState() < SdkStateType::Fail) co_await engine::NextFrame();
  const bool success = HaoYouInitializer::CurrentSdkState() == SdkStateType::Success;
  engine::Log::InfoFormat("Haoyou save engine install waiting finished. Install success = {0}", success);
  if (engine) engine->OnInstallationCompleted(success);
  engine::Destroy(gameObject());
}

// ---- the engine -----------------------------------------------------------------------------

std::string HaoYouSaveEngine::SaveFileToPreferencesKey(const SaveFile* saveFile) const {
  // The user id goes in front of the name so that users on one device keep separate backups: user
  // "42" with the save file "main" gives "42-main". While the SDK is not ready, or without a user
  // id, the key is plain "main". The key thus depends on the SDK state at the moment of the call.
  std::string key = saveFile ? saveFile->name() : std::string();
  if (HaoYouInitializer::CurrentSdkState() == SdkStateType::Success)
    if (const std::optional<engine::HaoYouUser> user = engine::HykbLogin::GetUser(); user && !user->userId.empty())
      key = user->userId + "-" + key;
  return key;
}

int HaoYouSaveEngine::SaveFileToArchivesId(const SaveFile* saveFile) const {
  // The two lists run in parallel: entry i of the keys belongs to entry i of the values. The loop
  // ends with the shorter list, so with three keys and two values the third save file gets
  // defaultArchivesId, as does a null one. If a save file is listed twice, its first entry counts.
  for (std::size_t i = 0; i < archivesIdBySaveFileDict.keys.size() && i < archivesIdBySaveFileDict.values.size(); ++i)
    if (saveFile && archivesIdBySaveFileDict.keys[i].get() == saveFile) return archivesIdBySaveFileDict.values[i];
  return defaultArchivesId;
}

bool HaoYouSaveEngine::CheckSdkIsReady() const {
  const SdkStateType state = HaoYouInitializer::CurrentSdkState();
  if (state == SdkStateType::Success) return true;
  engine::Log::WarningFormat(this, "Haoyou sdk is not initialized ({0}), cannot call archives api.", state);
  return false;
}

void HaoYouSaveEngine::DoInstall() {
  const SdkStateType state = HaoYouInitializer::CurrentSdkState();
  // A decided SDK state is answered at once. Otherwise the watcher created below answers in a
  // later frame, so this method can return before OnInstallationCompleted has been called.
  if (state == SdkStateType::Fail) return OnInstallationCompleted(false);
  if (state == SdkStateType::Success) return OnInstallationCompleted(true);
  engine::Log::InfoFormat(this, "Install haoyou save engine while sdk state = {0}. Wait for sdk initialization.",
                          state);
  MakeWaiter<InstallProgressWatcher>("HaoYouSaveEngine install progress watcher")->engine = this;
}

void HaoYouSaveEngine::CompleteSave(SaveFile* saveFile, std::uint64_t requestId, bool success, std::string message) {
  SaveFileOperationResult result(saveFile, success, std::move(message));
  // The id is the one the request began with, not the current one, since another request may have
  // started while the store was working.
  result.requestId = requestId;
  OnSaveCompleted(result);
}

// The text is only a view, so the caller's string must live until OnLoadCompleted has returned.
void HaoYouSaveEngine::CompleteLoad(SaveFile* saveFile, std::uint64_t requestId, bool success, std::string message,
                                    std::string_view text) {
  SaveFileOperationResult result(saveFile, success, std::move(message));
  result.requestId = requestId;
  OnLoadCompleted(result, text);
}

void HaoYouSaveEngine::Save(SaveFile* saveFile, std::string_view saveDataString) {
  OnSaveStarted();
  // Read at the start, while this request is the current one; the answer may come many frames
  // later.
  const std::uint64_t requestId = CurrentRequestId();
  const std::string key = SaveFileToPreferencesKey(saveFile);
  const std::string text(saveDataString);
  engine::Log::InfoFormat(this, "Save to Preferences as local backup. Key = {0}", key);
  // The backup is written before the store is asked, so that a cloud save that fails or is never
  // answered does not keep the text from being stored on the device.
  const engine::Status backedUp = PreferencesSave(key, text);
  if (IsEditor()) {
    engine::Log::Info("Editor skip HaoYou archives save to avoid error.", this);
    // In the editor the backup is the only copy, so its status decides the result.
    return CompleteSave(saveFile, requestId, backedUp.ok(), backedUp.ok() ? "" : backedUp.error());
  }
  if (CheckSdkIsReady()) return SaveByHaoYouArchives(saveFile, text, InvokeEventType::SaveCompleted, requestId);
  // Without the store this counts as a failed save even when the backup was written, because the
  // cloud copy was not updated. The message tells whether the backup holds the text.
  CompleteSave(saveFile, requestId, false,
               engine::Format("The store is not ready ({0}): the cloud archive was not saved{1}.",
                              HaoYouInitializer::CurrentSdkState(),
                              backedUp.ok() ? "; the local backup keeps it" : ", nor the local backup"));
}

void HaoYouSaveEngine::SaveByHaoYouArchives(SaveFile* saveFile, const std::string& text,
                                            InvokeEventType invokeEventType, std::uint64_t requestId) {
  engine::HykbV2GameArchives archives;
  archives.SetArchivesId(SaveFileToArchivesId(saveFile));
  archives.SetArchivesTitle(archivesTitle);
  archives.SetArchivesContent(text);
  engine::Log::InfoFormat(this, "Save by archives: id = {0}, invokeEvent = {1}", archives.GetArchivesId(),
                          invokeEventType);
  // The store and the waiter share the listener, and with it the outcome. It therefore stays alive
  // until both have let go of it, whichever finishes first.
  auto listener = std::make_shared<ArchivesSaveListener>(std::make_shared<ArchivesOutcome>());
  auto* waiter = MakeWaiter<ArchivesSaveListener::MainThreadEventInvoker>("HaoYou archives save event invoker");
  waiter->saveListener = listener;
  waiter->engine = this;
  waiter->saveFile = saveFile;
  waiter->invokeEventType = invokeEventType;
  // The waiter hands this id back to CompleteSave, which is how the completion finds its request.
  waiter->requestId = requestId;
  // The listener is moved away here, so the waiter must have received its share before this line.
  archives.SaveArchive(std::move(listener));
}

void HaoYouSaveEngine::Load(SaveFile* saveFile) {
  const std::uint64_t requestId = CurrentRequestId();
  if (IsEditor()) {
    engine::Log::Info("Editor skip archives load to avoid error. Load by Preferences.", this);
    return LoadByPreferences(saveFile, requestId);
  }
  if (!CheckSdkIsReady()) {
    engine::Log::Info("Cannot read archives now. Load by Preferences instead.", this);
    // The request ends within this call, with the backup's text or a failure; no waiter is
    // created.
    return LoadByPreferences(saveFile, requestId);
  }
  const engine::HykbV2GameArchives archives(SaveFileToArchivesId(saveFile));
  auto listener = std::make_shared<ArchivesReadListener>(std::make_shared<ArchivesOutcome>());
  // From here the waiter carries the load: it calls OnArchivesRead after a successful read and
  // LoadByPreferences after a failed one, and either of them completes the request.
  auto* waiter = MakeWaiter<ArchivesReadListener::MainThreadEventInvoker>("HaoYou archives read event invoker");
  waiter->readListener = listener;
  waiter->engine = this;
  waiter->saveFile = saveFile;
  waiter->requestId = requestId;
  archives.ReadArchive(std::move(listener));
}

void HaoYouSaveEngine::LoadByPreferences(SaveFile* saveFile, std::uint64_t requestId) {
  // Built by the same rule as in Save, so the backup is found as long as the SDK state and the
  // user give the same key as when it was written.
  const std::string key = SaveFileToPreferencesKey(saveFile);
  const std::optional<std::string> text = PreferencesLoad(key);
  engine::Log::InfoFormat(this, "Load from Preferences. Key = {0}, Result = {1}", key, text ? "Success" : "Fail");
  // A missing backup is a failed load with an empty text, while a backup that exists but is empty
  // is a successful one.
  CompleteLoad(saveFile, requestId, text.has_value(), text ? "" : "Preferences loading faild. Key = " + key,
               text ? *text : std::string());
}

void HaoYouSaveEngine::OnArchivesRead(SaveFile* saveFile, std::uint64_t requestId,
                                      const engine::HaoYouArchivesBean& bean) {
  std::string chosen = bean.content;
  // Text that is no save document (damaged on its way, or stored so) never replaces the backup.
  if (!ReadsAsDocument(chosen)) {
    const std::string name = saveFile ? saveFile->name() : std::string();
    engine::Log::WarningFormat(this,
                               "The cloud archive {0} is not a save document. Load backup data from local "
                               "Preferences instead.",
                               bean.archivesId);
    engine::StorageNotices::Current().ReportRefused(name, "the cloud copy is damaged; the local backup is used");
    // The damaged archive does not end the load as failed; the result now depends on whether a
    // backup exists.
    return LoadByPreferences(saveFile, requestId);
  }
  const std::string key = SaveFileToPreferencesKey(saveFile);
  const std::optional<std::string> backup = PreferencesLoad(key);
  engine::Log::InfoFormat(this, "Load from Preferences to compare last save DateTime. Key = {0}, Result = {1}", key,
                          backup ? "Success" : "Fail");
  // Without a backup there is nothing to compare, and the cloud text is used as it is.
  if (backup) {
    const engine::DateTime backupSaved = LastSave(*backup);
    const engine::DateTime cloudSaved = LastSave(chosen);
    // The backup must be strictly later to win. Saved at 10:05 against 10:00 in the cloud, it is
    // loaded and also sent up; with both at 10:05 the cloud text is used and nothing is uploaded.
    if (backupSaved > cloudSaved) {
      engine::Log::WarningFormat(this, "Preferences last save date {0} > cloud {1}. Use Preferences data instead.",
                                 LocalText(backupSaved), LocalText(cloudSaved));
      engine::Log::Warning("Save latest Preferences data to remote to keep cloud save data updated.", this);
      chosen = *backup;
      // This upload belongs to no request, hence the id 0 and InvokeEventType::None. The load is
      // completed below without waiting for it, so a failed upload does not affect the loaded
      // text.
      SaveByHaoYouArchives(saveFile, chosen, InvokeEventType::None, 0);
    }
  }
  CompleteLoad(saveFile, requestId, true, "", chosen);
}

engine::Status HaoYouSaveEngine::KeepUnreadableDataAside(SaveFile* saveFile) {
  // Without a save file there is nothing to set aside, and that counts as success.
  if (!saveFile) return {};
  // Works on the Preferences key that Save and LoadByPreferences use, so it is the local backup
  // that is set aside.
  return KeepKeyAside(saveFile, SaveFileToPreferencesKey(saveFile));
}

}  // namespace wx
