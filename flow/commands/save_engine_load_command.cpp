/*
 * Runs one load as a routine: it installs the save engine if needed, waits out the installation,
 * starts the load and polls every frame until the completion handler sets hasCompleted or the time
 * limit passes. Installing and loading share that limit, because it counts from the start of the
 * run.
 */
#include "flow/commands/save_engine_load_command.h"

#include "engine/format.h"
#include "engine/log.h"
#include "persistence/document/hybrid_save_engine.h"
#include "persistence/document/save_file.h"

namespace wx {

namespace {
using StateTypes = SaveEngine::StateTypes;
}  // namespace

// A run that timed out leaves its handler subscribed, so destruction has to take it back.
SaveEngineLoadCommand::~SaveEngineLoadCommand() { StopListening(); }

engine::Routine SaveEngineLoadCommand::RoutineCommand() {
  hasCompleted = false;
  success = false;
  message.clear();
  HybridSaveEngine* engine = HybridSaveEngine::Instance();
  if (engine->State() == StateTypes::NotInstalled) {
    engine::Log::Info("Try to load while SaveEngine not installed. Auto install.", this);
    engine->Install();
  }
  if (engine->State() == StateTypes::Installing) {
    engine::Log::Info("Wait installing SaveEngine...", this);
    while (engine->State() == StateTypes::Installing && !IsTimeOut()) co_await engine::NextFrame();
  }
  if (engine->State() != StateTypes::Installed) {
    engine::Log::Info("Cannot load save file for SaveEngine is not installed.", this);
  } else {
    SaveFile* saveFile = SaveFile::Instance();
    // One that timed out before may still be waiting for its load: it takes this one's result.
    if (!listened_) {
      listened_ = saveFile;
      // Subscribed before Load, so that a load completing inside that call is still caught.
      saveFile->LoadCompleted.Add(this, &SaveEngineLoadCommand::HandleLoadCompleted);
    }
    saveFile->Load();
    while (!hasCompleted && !IsTimeOut()) co_await engine::NextFrame();
  }
  // A limit that ran out during installation ends up here too. An installation that fails earlier
  // skips this and reports an empty message.
  if (!hasCompleted && IsTimeOut()) {
    success = false;
    message = "Time Out";
    engine::Log::InfoFormat(this, "Time out ({0}s)", timeLimit);
  }
  engine::Log::InfoFormat(this, "Loading command completed: success = {0}, message = {1}", success, message);
  if (success)
    onSuccess.Invoke();
  else
    onFail.Invoke(message);
}

void SaveEngineLoadCommand::HandleLoadCompleted(SaveFile*, bool loaded, std::string loadMessage) {
  message = std::move(loadMessage);
  hasCompleted = true;
  success = loaded;
  // One subscription takes one result; clearing listened_ lets the next run subscribe anew.
  StopListening();
}

void SaveEngineLoadCommand::StopListening() {
  if (listened_) listened_->LoadCompleted.Remove(this, &SaveEngineLoadCommand::HandleLoadCompleted);
  listened_ = nullptr;
}

}  // namespace wx
