#pragma once
// The save engine of the build that ships through the HaoYou store: the save document goes to the
// signed-in player's cloud archive, with a copy in the preferences store as a local backup.
// Saving writes the backup, then uploads; loading reads the archive, falls back on the backup when
// the cloud cannot be read or sends text that is not a save document, and takes the backup when
// its meta data says it was saved later (uploading it again). The store answers on its own thread;
// each request's answer is recorded under a lock and handed to the game's thread by a waiter
// object before any engine state is touched.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/platform/haoyou_sdk.h"
#include "engine/routine.h"
#include "framework/containers/serializable_dictionary.h"
#include "persistence/document/preferences_save_engine.h"

namespace wx {

class SaveFile;

class HaoYouSaveEngine : public PreferencesSaveEngine {
 public:
  class ArchivesIdBySaveFileDict : public SerializableDictionary<engine::Ref<SaveFile>, int> {};

  // What the store's thread records of one answer, read on the game's thread; every member under
  // `mutex`, `completed` set last.
  struct ArchivesAnswer {
    bool success = false;
    int code = 0;
    std::string errorMessage;
    std::optional<engine::HaoYouArchivesBean> bean;
  };
  struct ArchivesOutcome {
    std::mutex mutex;
    bool completed = false;
    ArchivesAnswer answer;
  };

  // The listener of one upload (on the store's thread: it only logs and records).
  class ArchivesSaveListener : public engine::HykbV2ArchivesListener {
   public:
    enum class InvokeEventType { None = 0, SaveCompleted = 1 };
    ENGINE_ENUM_NAMES(InvokeEventType, "HaoYouSaveEngine.ArchivesSaveListener.InvokeEventType", None, SaveCompleted)

    // Waits on the game's thread, on its own object kept across scene loads, for the upload's
    // answer; raises the save completion for the engine, the save file and the request it holds.
    class MainThreadEventInvoker : public engine::Behaviour {
     public:
      std::shared_ptr<ArchivesSaveListener> saveListener;
      engine::Ref<HaoYouSaveEngine> engine;
      engine::Ref<SaveFile> saveFile;
      InvokeEventType invokeEventType = InvokeEventType::None;
      std::uint64_t requestId = 0;
      bool hasCompleted = false;
      bool success = false;
      // The store's failure, for the save's message.
      std::string failure;

      void Start() override;

     private:
      engine::Routine Wait();
    };

    explicit ArchivesSaveListener(std::shared_ptr<ArchivesOutcome> outcome) : outcome(std::move(outcome)) {}
    void OnSuccess(const engine::HaoYouArchivesBean& bean) override;
    void OnFailed(int code, const std::string& message) override;

    const std::shared_ptr<ArchivesOutcome> outcome;
  };

  // The listener of one read (on the store's thread: it only logs and records).
  class ArchivesReadListener : public engine::HykbV2ArchivesListener {
   public:
    class MainThreadEventInvoker : public engine::Behaviour {
     public:
      std::shared_ptr<ArchivesReadListener> readListener;
      engine::Ref<HaoYouSaveEngine> engine;
      engine::Ref<SaveFile> saveFile;
      std::uint64_t requestId = 0;
      bool hasCompleted = false;
      bool success = false;
      int code = 0;
      std::string errorMessage;
      std::optional<engine::HaoYouArchivesBean> bean;

      void Start() override;

     private:
      engine::Routine Wait();
    };

    explicit ArchivesReadListener(std::shared_ptr<ArchivesOutcome> outcome) : outcome(std::move(outcome)) {}
    void OnSuccess(const engine::HaoYouArchivesBean& bean) override;
    void OnFailed(int code, const std::string& message) override;

    const std::shared_ptr<ArchivesOutcome> outcome;
  };

  // Waits, on its own object kept across scene loads, for the store SDK's start-up to end, then
  // completes the engine's installation.
  class InstallProgressWatcher : public engine::Behaviour {
   public:
    engine::Ref<HaoYouSaveEngine> engine;
    void Start() override;

   private:
    engine::Routine Wait();
  };

  using PreferencesSaveEngine::PreferencesSaveEngine;

  // The cloud slot of a save file that the map does not list; the store refuses slots below 1.
  int defaultArchivesId = 1;
  ArchivesIdBySaveFileDict archivesIdBySaveFileDict;
  std::string archivesTitle;

  bool Available() const override { return true; }
  void Save(SaveFile* saveFile, std::string_view saveDataString) override;
  void Load(SaveFile* saveFile) override;
  // Moves the backup aside (its key + ".bad"...).
  engine::Status KeepUnreadableDataAside(SaveFile* saveFile) override;

  // The backup's key: the save file's name, after the signed-in user's id and "-" once the
  // store's SDK is ready.
  std::string SaveFileToPreferencesKey(const SaveFile* saveFile) const;
  int SaveFileToArchivesId(const SaveFile* saveFile) const;

 protected:
  void DoInstall() override;

 private:
  friend class InstallProgressWatcher;
  friend class ArchivesSaveListener::MainThreadEventInvoker;
  friend class ArchivesReadListener::MainThreadEventInvoker;

  bool CheckSdkIsReady() const;
  void SaveByHaoYouArchives(SaveFile* saveFile, const std::string& text,
                            ArchivesSaveListener::InvokeEventType invokeEventType, std::uint64_t requestId);
  void LoadByPreferences(SaveFile* saveFile, std::uint64_t requestId);
  // The handling of a read's answer on the game's thread.
  void OnArchivesRead(SaveFile* saveFile, std::uint64_t requestId, const engine::HaoYouArchivesBean& bean);
  void CompleteSave(SaveFile* saveFile, std::uint64_t requestId, bool success, std::string message);
  void CompleteLoad(SaveFile* saveFile, std::uint64_t requestId, bool success, std::string message,
                    std::string_view text);
};

}  // namespace wx
