#pragma once
// The game's one save file: it owns the root save document, offers named slot documents nested
// in it, keeps a meta data record (time of the last save, total play time) inside it, and saves
// and loads the whole root document as one JSON text through the hybrid save engine. Nothing
// reaches storage until Save runs.
//
// Stored data is never overwritten by a document that failed to load: Save is refused until a
// load has completed, and a stored copy that could not be read is kept aside before the save
// file starts over with a fresh document.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/date_time.h"
#include "engine/event.h"
#include "engine/json.h"
#include "engine/resources.h"
#include "engine/text_asset.h"
#include "persistence/document/save_data.h"
#include "persistence/document/save_engine.h"
#include "persistence/document/save_file_values_protector.h"

namespace wx {

class HybridSaveEngine;

class SaveFile : public engine::Asset {
 public:
  // The key of the meta data record among the root document's JSON objects.
  static constexpr std::string_view MetaDataSaveKey = "meta_data";

  // Stored as a JSON object in the root document: {"lastSaveUtcDateTimeBinaryString":"...",
  // "playTimeInSeconds":0}.
  struct MetaData {
    // The decimal text of the 64-bit date-time value of the last save; empty: never saved.
    std::string lastSaveUtcDateTimeBinaryString;
    int playTimeInSeconds = 0;

    // 1985-05-09 00:00 for an empty text (or one that is not a 64-bit number).
    engine::DateTime LastSaveUtcDateTime() const;
    void SetLastSaveUtcDateTime(engine::DateTime value);
    int PlayTimeInSeconds() const { return playTimeInSeconds; }
    // A negative number stores 0.
    void SetPlayTimeInSeconds(int seconds) { playTimeInSeconds = seconds < 0 ? 0 : seconds; }
    // "(lastSaveLocalTime = 2024-01-01 08:00:00, playTime = 30s / 0.008h)"
    std::string ToString() const;
  };

  explicit SaveFile(std::string name = "save");
  ~SaveFile() override;
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // What a document from outside storage must pass before it replaces the current one: each check
  // names what is wrong with the document, or passes it. The entries that others keep in the
  // document as JSON texts (saved matches) are checked this way.
  using DocumentCheck = std::function<engine::Status(SaveData& document)>;

  // Set in the asset.
  SaveFileValuesProtector valuesProtector;
  bool logInfo = false;
  std::vector<DocumentCheck> externalDocumentChecks;

  // The one save file: the asset at "Save/save" (or a legacy path), else a default one.
  static SaveFile* Instance();

  // The root document; empty until a load.
  std::shared_ptr<SaveData> RootData();
  // The current document: the root, or the active slot's.
  std::shared_ptr<SaveData> Data();
  const std::string& ActiveSlotName() const { return activeSlotName_; }
  // A different name is stored and raises DataRefreshed; "" returns to the root.
  void SetActiveSlotName(std::string slotName);
  // The slot document under "slot-" + name in the root's JSON objects, made when there is none.
  std::shared_ptr<SaveData> GetSaveDataAtSlot(std::string_view slotName);

  MetaData RootMetaData() { return GetMetaDataFromSaveData(RootData().get()); }
  // A copy of the document's meta data; the all-zero record for none or when there is none.
  static MetaData GetMetaDataFromSaveData(SaveData* saveData);

  // Completed loads, successful or not.
  int LoadedTimes() const { return loadedTimes_; }
  // The text last saved successfully, loaded, cleared or reverted.
  const std::string& LastJson() const { return lastJson_; }

  // Stores the root document (with fresh meta data) through the hybrid engine; SaveCompleted
  // follows, now or later. Refused (reported as failed, nothing written) before the first
  // completed load, while the engine is not installed, or while unreadable stored data could not
  // be kept aside.
  void Save();
  // Replaces the root document with the stored one; LoadCompleted follows. A failed load keeps
  // whatever is stored but unreadable aside, then starts over with a cleared document.
  void Load();
  // Empties the root document (slots and meta data included) except the protected values.
  void Clear();
  void ClearAndSave();
  // Back to the text last saved or loaded, except the protected values.
  void RevertUnsavedChanges();
  void CopyToClipboard();
  // The clipboard's text as the root document. Text that is not a document, or a document that
  // fails one of the external document checks, changes nothing and reports a failed load.
  void PasteFromClipboard();
  // The asset's text as the root document, saved, then the active scene reloaded; refused as a
  // paste is.
  void LoadFromTextAsset(const engine::TextAsset* textAsset);

  // (save file, success, message)
  engine::Event<SaveFile*, bool, std::string> LoadCompleted;
  engine::Event<SaveFile*, bool, std::string> SaveCompleted;
  // The current document was replaced: load, clear, revert, paste, import, slot change.
  engine::Event<SaveFile*> DataRefreshed;

 private:
  struct PendingRequest {
    std::uint64_t id = 0;
    std::string text;  // what a save stores; becomes lastJson when it succeeds
  };
  using Result = SaveEngine::SaveFileOperationResult;

  // A pending request that the result completes (by id; an id-less result completes the oldest);
  // taken out of the list. False when none matches.
  static bool TakePending(std::vector<PendingRequest>& pending, const Result& result, PendingRequest& taken);
  void AddPending(std::vector<PendingRequest>& pending, PendingRequest request);
  // Listens to the engine's completions while requests are pending.
  void UpdateListening();
  void OnEngineSaveCompleted(SaveEngine* engine, const Result& result);
  void OnEngineLoadCompleted(SaveEngine* engine, const Result& result, const std::string& text);
  void RefuseSave(const std::string& message);
  // Tells the player's front end, through the world's storage notices.
  void ReportFailedSave(const std::string& reason);
  // Asks the engine to move unreadable stored data aside; false while it is still in the way.
  bool KeepUnreadableDataAside();
  // Replaces the root document with a text from outside storage (clipboard, import).
  bool ReadExternalText(std::string_view text);

  std::shared_ptr<SaveData> data_;
  std::string activeSlotName_;
  std::string lastJson_;
  int loadedTimes_ = 0;
  float lastSaveUnscaledTime_ = 0;
  bool unreadableDataInPlace_ = false;
  std::vector<PendingRequest> pendingSaves_;
  std::vector<PendingRequest> pendingLoads_;
  engine::Ref<HybridSaveEngine> listenedEngine_;
};

ENGINE_JSON_FIELDS(SaveFile::MetaData, lastSaveUtcDateTimeBinaryString, playTimeInSeconds);

}  // namespace wx
