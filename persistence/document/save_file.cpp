/*
 * Keeps the root document and its stored text in step. Save and Load note a pending request,
 * listen to the hybrid engine and then start the request; the completion handler finds the
 * matching entry, updates the document or lastJson_ and raises the file's own event. Completions
 * may arrive inside the starting call or later, so the entry has to exist first. loadedTimes_ and
 * unreadableDataInPlace_ decide whether Save may write. Clipboard and asset texts skip the engine
 * and go straight into the root document.
 */
#include "persistence/document/save_file.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "engine/calendar.h"
#include "engine/clipboard.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/scene.h"
#include "engine/storage_notices.h"
#include "engine/world.h"
#include "persistence/document/date_time_text.h"
#include "persistence/document/hybrid_save_engine.h"

namespace wx {

namespace {

using StateTypes = SaveEngine::StateTypes;

engine::PerWorld<engine::Ref<SaveFile>> gInstance;

// Tried in this order; the first is the suggested place, and a find at either of the others logs a
// warning.
constexpr const char* kResourcePaths[] = {"Save/save", "Save/Files/save", "Save/Slots/save"};
constexpr std::string_view kSlotPrefix = "slot-";
// Requests of an engine that never completes are forgotten beyond this many, oldest first.
constexpr std::size_t kMaxPendingRequests = 16;

float UnscaledNow() { return engine::Time().unscaledTime(); }

}  // namespace

// ---- MetaData -----------------------------------------------------------------------------

engine::DateTime SaveFile::MetaData::LastSaveUtcDateTime() const {
  return DateTimeFromBinaryText(lastSaveUtcDateTimeBinaryString);
}

void SaveFile::MetaData::SetLastSaveUtcDateTime(engine::DateTime value) {
  lastSaveUtcDateTimeBinaryString = DateTimeToBinaryText(value);
}

std::string SaveFile::MetaData::ToString() const {
  const engine::DateTime utc = LastSaveUtcDateTime();
  // The stored value is UTC, so the offset is added to the ticks and the sum is labelled Local.
  // Play time is divided by 3600.0 to keep the fraction: 5400 s gives 1.500h.
  const engine::DateTime local(utc.AddTicks(engine::Calendar::Current().LocalOffsetTicks()).Ticks(),
                               engine::DateTimeKind::Local);
  return engine::Format("(lastSaveLocalTime = {0}, playTime = {1}s / {2:0.000}h)", local.ToString(), playTimeInSeconds,
                        playTimeInSeconds / 3600.0);
}

// ---- instance and documents ---------------------------------------------------------------

SaveFile::SaveFile(std::string name) : Asset(std::move(name)) { valuesProtector.owner_ = this; }

SaveFile::~SaveFile() {
  // The engine's events hold handlers bound to this object, so they must go before it does. The
  // reference is null while nothing is pending, and then there is nothing to remove.
  if (HybridSaveEngine* engine = listenedEngine_.get()) {
    engine->SaveCompleted.Remove(this, &SaveFile::OnEngineSaveCompleted);
    engine->LoadCompleted.Remove(this, &SaveFile::OnEngineLoadCompleted);
  }
}

SaveFile* SaveFile::Instance() {
  engine::Ref<SaveFile>& held = *gInstance;
  if (held) return held.get();
  engine::Resources& resources = engine::World::Current().resources();
  for (const char* path : kResourcePaths) {
    SaveFile* found = resources.Load<SaveFile>(path);
    if (!found) continue;
    held = found;
    // Comparing pointers is enough here, since path is itself an element of kResourcePaths.
    if (path != kResourcePaths[0]) {
      engine::Log::Warning(std::string("SaveFile instance is loaded from legacy path: ") + path +
                               ". Please consider moving it to suggested path: " + kResourcePaths[0],
                           found);
    }
    return found;
  }
  engine::Log::WarningFormat("Failed to load SaveFile at Resources paths: {0}, {1}, {2}", kResourcePaths[0],
                             kResourcePaths[1], kResourcePaths[2]);
  SaveFile* created = resources.Create<SaveFile>("save");
  // Held like a loaded one, so that later calls return this same file instead of creating another
  // default.
  held = created;
  engine::Log::WarningFormat(created, "Default {0} is created: {1}", "SaveFile", created);
  return created;
}

std::shared_ptr<SaveData> SaveFile::RootData() {
  if (!data_) data_ = SaveData::Empty();
  return data_;
}

std::shared_ptr<SaveData> SaveFile::Data() {
  // With an active slot this can add to the root: a slot document that does not exist yet is
  // created by the lookup.
  return activeSlotName_.empty() ? RootData() : GetSaveDataAtSlot(activeSlotName_);
}

void SaveFile::SetActiveSlotName(std::string slotName) {
  if (slotName == activeSlotName_) return;
  // The name changes before the event, so that handlers calling Data() get the new slot's
  // document.
  activeSlotName_ = std::move(slotName);
  DataRefreshed.Invoke(this);
  if (logInfo) engine::Log::Info("ActiveSlotName changed to " + activeSlotName_ + ".", this);
}

std::shared_ptr<SaveData> SaveFile::GetSaveDataAtSlot(std::string_view slotName) {
  // The prefix keeps slots apart from the root's other objects: a slot named "meta_data" is stored
  // as "slot-meta_data" and cannot replace the meta data record.
  const std::string key = std::string(kSlotPrefix) + std::string(slotName);
  std::shared_ptr<SaveData> root = RootData();
  if (auto slot = root->GetJsonObject<SaveData>(key)) return slot;
  auto slot = std::make_shared<SaveData>();
  root->SetJsonObject(key, slot);
  return slot;
}

SaveFile::MetaData SaveFile::GetMetaDataFromSaveData(SaveData* saveData) {
  if (!saveData) return {};
  auto meta = saveData->GetJsonObject<MetaData>(MetaDataSaveKey);
  // Being a copy, the record can be changed freely; Save has to put its changed copy back with
  // SetJsonObject.
  return meta ? *meta : MetaData{};
}

// ---- requests -----------------------------------------------------------------------------

bool SaveFile::TakePending(std::vector<PendingRequest>& pending, const Result& result, PendingRequest& taken) {
  // Starting at the front makes an id-less result take the oldest entry. An id that is not in the
  // list, such as that of a forgotten request, ends at end() and the result is ignored.
  auto it = pending.begin();
  if (result.requestId != 0)
    it =
        std::find_if(pending.begin(), pending.end(), [&](const PendingRequest& p) { return p.id == result.requestId; });
  if (it == pending.end()) return false;
  taken = std::move(*it);
  pending.erase(it);
  return true;
}

void SaveFile::AddPending(std::vector<PendingRequest>& pending, PendingRequest request) {
  // Entries are appended at the back, so the front is the oldest. Dropping it before the push
  // keeps the list at 16 or fewer.
  if (pending.size() >= kMaxPendingRequests) {
    engine::Log::WarningFormat(this, "SaveFile <{0}> stops waiting for request {1}, which never completed", name(),
                               pending.front().id);
    pending.erase(pending.begin());
  }
  pending.push_back(std::move(request));
  UpdateListening();
}

// Derives the wanted engine from the two lists and moves both subscriptions when it differs from
// the current one. Repeated calls therefore never subscribe twice, and a changed hybrid instance
// is followed at the next call.
void SaveFile::UpdateListening() {
  const bool waiting = !pendingSaves_.empty() || !pendingLoads_.empty();
  HybridSaveEngine* listened = listenedEngine_.get();
  HybridSaveEngine* wanted = waiting ? HybridSaveEngine::Instance() : nullptr;
  if (listened == wanted) return;
  if (listened) {
    listened->SaveCompleted.Remove(this, &SaveFile::OnEngineSaveCompleted);
    listened->LoadCompleted.Remove(this, &SaveFile::OnEngineLoadCompleted);
  }
  if (wanted) {
    wanted->SaveCompleted.Add(this, &SaveFile::OnEngineSaveCompleted);
    wanted->LoadCompleted.Add(this, &SaveFile::OnEngineLoadCompleted);
  }
  listenedEngine_ = wanted;
}

// ---- save ---------------------------------------------------------------------------------

void SaveFile::ReportFailedSave(const std::string& reason) {
  engine::StorageNotices::Current().ReportSaveFailed(HybridSaveEngine::Instance()->StoredName(this), reason);
}

// No request is pending at this point, so the file raises its own SaveCompleted, before Save
// returns.
void SaveFile::RefuseSave(const std::string& message) {
  engine::Log::Warning(message, this);
  ReportFailedSave(message);
  SaveCompleted.Invoke(this, false, message);
}

bool SaveFile::KeepUnreadableDataAside() {
  auto kept = HybridSaveEngine::Instance()->KeepUnreadableDataAside(this);
  // Remembered so that Save can try the move again; a later success clears the flag.
  unreadableDataInPlace_ = !kept.ok();
  if (!kept) {
    engine::Log::Warning(
        "SaveFile <" + name() + "> will not be saved while its unreadable stored data is in the way: " + kept.error(),
        this);
  }
  return kept.ok();
}

void SaveFile::Save() {
  HybridSaveEngine* hybrid = HybridSaveEngine::Instance();
  const std::string refused = "Cannot save SaveFile <" + name() + "> ";
  // Failed loads count as well, so a game with nothing stored yet can save once its first load has
  // completed.
  if (loadedTimes_ == 0) return RefuseSave(refused + "before it has been loaded.");
  if (hybrid->State() != StateTypes::Installed) return RefuseSave(refused + "while SaveEngine is not installed.");
  // The move is retried on each save while the flag is set; if it works now, this same save goes
  // on.
  if (unreadableDataInPlace_ && !KeepUnreadableDataAside())
    return RefuseSave(refused + "over stored data that could not be read.");

  std::shared_ptr<SaveData> root = RootData();
  MetaData meta = GetMetaDataFromSaveData(root.get());
  meta.SetLastSaveUtcDateTime(engine::Calendar::Current().UtcNow());
  const float now = UnscaledNow();
  // Seconds since the last Save that got this far or the last Clear, in unscaled time.
  const float elapsed = now - lastSaveUnscaledTime_;
  // Added in 64 bits, because the sum may not fit an int: 2147483640 + 30 is clamped to 2147483647
  // below.
  const std::int64_t playTime = std::int64_t{meta.playTimeInSeconds} + engine::Mathf::RoundToInt(elapsed);
  meta.SetPlayTimeInSeconds(static_cast<int>(std::clamp<std::int64_t>(playTime, 0, std::numeric_limits<int>::max())));
  // Moved on without waiting for the outcome: the elapsed time is already in the root's meta data,
  // and a retry after a failed save must not add it twice.
  lastSaveUnscaledTime_ = now;
  root->SetJsonObject(MetaDataSaveKey, std::make_shared<MetaData>(meta));
  if (logInfo) engine::Log::InfoFormat(this, "Save SaveFile: <{0}>, meta = {1}, ", name(), meta.ToString());

  // The text is taken after the meta data went into the root, so that the stored document carries
  // its own save time.
  PendingRequest request{SaveEngine::NewRequestId(), root->Json()};
  const std::uint64_t id = request.id;
  // A copy of its own, because the completion may take the pending entry away while the engine is
  // still reading the text through its view.
  const std::string text = request.text;
  AddPending(pendingSaves_, std::move(request));
  hybrid->RequestSave(this, text, id);
}

void SaveFile::OnEngineSaveCompleted(SaveEngine*, const Result& result) {
  PendingRequest request;
  // The engine's event also reports other save files. That test comes first, so that a foreign
  // result without an id cannot use up one of our entries.
  if (result.saveFile != this || !TakePending(pendingSaves_, result, request)) return;
  UpdateListening();
  if (result.success) {
    // The text that was sent, not the current document, which may have changed while the save was
    // under way.
    lastJson_ = std::move(request.text);
    engine::StorageNotices::Current().ReportSaved(HybridSaveEngine::Instance()->StoredName(this));
  } else {
    ReportFailedSave(result.message);
  }
  if (logInfo) {
    engine::Log::InfoFormat(this, "SaveFile <{0}> {1} completed. Success = {2}{3}", name(), "save", result.success,
                            result.message.empty() ? std::string() : ", Message = " + result.message);
  }
  SaveCompleted.Invoke(this, result.success, result.message);
}

void SaveFile::ClearAndSave() {
  // If Save is then refused, the document in memory stays cleared and the stored one is untouched.
  Clear();
  Save();
}

// ---- load ---------------------------------------------------------------------------------

void SaveFile::Load() {
  if (logInfo) engine::Log::Info("Load SaveFile: <" + name() + ">", this);
  HybridSaveEngine* hybrid = HybridSaveEngine::Instance();
  if (hybrid->State() != StateTypes::Installed) {
    // Not a load: nothing is counted or cleared, but whoever waits hears of it.
    const std::string message = "Cannot load SaveFile <" + name() + "> while SaveEngine is not installed.";
    engine::Log::Warning(message, this);
    LoadCompleted.Invoke(this, false, message);
    return;
  }
  const std::uint64_t id = SaveEngine::NewRequestId();
  // Added before the request starts, since the engine may complete within RequestLoad. A load has
  // no text to remember.
  AddPending(pendingLoads_, PendingRequest{id, {}});
  hybrid->RequestLoad(this, id);
}

void SaveFile::OnEngineLoadCompleted(SaveEngine*, const Result& result, const std::string& text) {
  PendingRequest request;
  if (result.saveFile != this || !TakePending(pendingLoads_, result, request)) return;
  UpdateListening();
  // Counted before any event, so that a LoadCompleted handler may already call Save. Stopping at
  // the maximum avoids an overflow.
  if (loadedTimes_ < std::numeric_limits<int>::max()) ++loadedTimes_;
  std::string message = result.message;
  if (result.success) {
    // The engine's success means that a text was fetched; it may still fail to parse, and then it
    // is handled like a failed load.
    auto read = RootData()->SetJson(text);
    if (read) {
      lastJson_ = text;
      DataRefreshed.Invoke(this);
      if (logInfo) {
        engine::Log::InfoFormat(this, "SaveFile <{0}> updated with successfully loaded save data string. meta = {1}",
                                name(), RootMetaData().ToString());
      }
      LoadCompleted.Invoke(this, true, message);
      return;
    }
    message = "The stored save data cannot be read: " + read.error();
  }
  // Whatever is stored but could not be read goes aside before anything can overwrite it.
  KeepUnreadableDataAside();
  if (logInfo) engine::Log::Info("Clear SaveFile <" + name() + "> because loading failed.", this);
  // Clear raises DataRefreshed, so here too it precedes LoadCompleted, whose handlers find the
  // fresh document.
  Clear();
  LoadCompleted.Invoke(this, false, message);
}

// ---- clear, revert, clipboard, import ----------------------------------------------------

void SaveFile::Clear() {
  if (logInfo) engine::Log::Info("Clear SaveFile: <" + name() + ">", this);
  // Must run before the document is emptied, or there would be no values left to restore.
  valuesProtector.SaveProtectedValues();
  RootData()->Clear();
  valuesProtector.RestoreProtectedValues();
  // Taken after the restore, so that a later revert returns to a text that includes the protected
  // values.
  lastJson_ = RootData()->Json();
  // The play time record was emptied with the document, so counting starts again from now.
  lastSaveUnscaledTime_ = UnscaledNow();
  DataRefreshed.Invoke(this);
}

void SaveFile::RevertUnsavedChanges() {
  if (lastJson_.empty()) {
    if (logInfo) engine::Log::Info("Cannot revert unsaved changes, lastJson is empty.", this);
    return;
  }
  if (logInfo) engine::Log::Info("SaveFile <" + name() + "> RevertUnsavedChanges", this);
  valuesProtector.SaveProtectedValues();
  (void)RootData()->SetJson(lastJson_);  // our own text: it reads
  valuesProtector.RestoreProtectedValues();
  // Written out again because the restored values may differ from those in the old text.
  lastJson_ = RootData()->Json();
  DataRefreshed.Invoke(this);
}

void SaveFile::CopyToClipboard() {
  // The document as it is now, unsaved changes included. The logged size counts bytes: 1536 gives
  // 1.50 KB.
  const std::string text = RootData()->Json();
  engine::Clipboard::SetText(text);
  engine::Log::InfoFormat(this, "SaveFile <{0}> json data copied to clipboard. Size = {1:0.00} KB", name(),
                          static_cast<float>(SaveDataUtils::GetByteCount(text)) / 1024.f);
}

// Puts an outside text through the checks on a trial document, then parses it again into the root,
// so whatever a check changes in its candidate is discarded. Each outcome raises LoadCompleted,
// but loadedTimes_ stays as it is: a paste does not unlock Save before the first load.
bool SaveFile::ReadExternalText(std::string_view text) {
  if (!externalDocumentChecks.empty()) {
    // Checked as a document of its own, so that a refused text leaves the current one untouched.
    SaveData candidate;
    if (auto read = candidate.SetJson(text); !read) {
      LoadCompleted.Invoke(this, false, "The text cannot be read as save data: " + read.error());
      return false;
    }
    for (const DocumentCheck& check : externalDocumentChecks) {
      // Calling an empty std::function would throw, so an unset entry is passed over.
      if (!check) continue;
      if (auto checked = check(candidate); !checked) {
        const std::string message = "The text is refused as save data: " + checked.error();
        engine::Log::Warning(message, this);
        LoadCompleted.Invoke(this, false, message);
        return false;
      }
    }
  }
  if (auto read = RootData()->SetJson(text); !read) {
    LoadCompleted.Invoke(this, false, "The text cannot be read as save data: " + read.error());
    return false;
  }
  // Becomes the revert target although nothing has been stored yet.
  lastJson_ = std::string(text);
  DataRefreshed.Invoke(this);
  LoadCompleted.Invoke(this, true, "");
  return true;
}

void SaveFile::PasteFromClipboard() { ReadExternalText(engine::Clipboard::GetText()); }

void SaveFile::LoadFromTextAsset(const engine::TextAsset* textAsset) {
  if (!engine::IsAlive(textAsset) || !ReadExternalText(textAsset->text)) return;
  // The save is started before the scene reload, but its completion may still come later.
  Save();
  engine::SceneManager& scenes = engine::World::Current().scenes();
  const std::string active = scenes.GetActiveScene().name();
  // Without a name there is no scene to ask for, and the reload is left out.
  if (!active.empty()) (void)scenes.LoadScene(active);
}

}  // namespace wx
