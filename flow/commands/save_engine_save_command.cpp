/*
 * Saves the save file, first running a temporary load command when the save engine is not
 * installed. The routine resets the result fields, subscribes and calls Save; HandleSaveCompleted
 * fills the fields, during that call or later. Both waits share one time limit, counted from the
 * start of the run.
 */
#include "flow/commands/save_engine_save_command.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "flow/commands/save_engine_load_command.h"
#include "persistence/document/hybrid_save_engine.h"
#include "persistence/document/save_file.h"

namespace wx {

namespace {
using StateTypes = SaveEngine::StateTypes;
constexpr const char* kNotInstalled = "SaveEngine is not installed. Save failed.";
}  // namespace

SaveEngineSaveCommand::~SaveEngineSaveCommand() { StopListening(); }

engine::Routine SaveEngineSaveCommand::RoutineCommand() {
  hasCompleted = false;
  success = false;
  message.clear();
  HybridSaveEngine* engine = HybridSaveEngine::Instance();
  if (engine->State() != StateTypes::Installed) {
    engine::Log::Info("Try to save while SaveEngine is not installed. Auto install SaveEngine", this);
    engine::Ref<engine::GameObject> loaderObject(
        engine::World::Current().CreateGameObject("SaveEngineSaveCommand: Load before save"));
    // The loader keeps its default of no time limit, so this command's own limit is what ends the
    // wait.
    engine::Ref<SaveEngineLoadCommand> loader(loaderObject->AddComponent<SaveEngineLoadCommand>());
    loader->Execute();
    while (loader && loader->IsExecuting() && !IsTimeOut()) co_await engine::NextFrame();
    // The loader's result is not read; the engine state tested next decides whether the save goes
    // ahead.
    if (loaderObject) engine::Destroy(loaderObject.get());
  }
  if (engine->State() != StateTypes::Installed) {
    engine::Log::Warning(kNotInstalled, this);
    message = kNotInstalled;
    Report();
    co_return;
  }
  // Listened to in every run: an engine that completes at once does so inside Save.
  StopListening();
  SaveFile* saveFile = SaveFile::Instance();
  listened_ = saveFile;
  saveFile->SaveCompleted.Add(this, &SaveEngineSaveCommand::HandleSaveCompleted);
  saveFile->Save();
  if (waitSavingComplete)
    while (!hasCompleted && !IsTimeOut()) co_await engine::NextFrame();
  // A run that does not wait still reports an outcome that arrived inside Save. Otherwise it ends
  // silently and stays subscribed, so the handler can record the late result.
  if (!hasCompleted && !waitSavingComplete) co_return;
  // Only a wait that ran out gets here without a result; success is still false from the reset, so
  // Report raises onFail.
  if (!hasCompleted) message = "Time Out";
  Report();
}

void SaveEngineSaveCommand::Report() {
  if (success)
    onSuccess.Invoke();
  else
    onFail.Invoke(message);
}

void SaveEngineSaveCommand::HandleSaveCompleted(SaveFile*, bool saved, std::string saveMessage) {
  hasCompleted = true;
  success = saved;
  message = std::move(saveMessage);
  StopListening();
}

void SaveEngineSaveCommand::StopListening() {
  if (listened_) listened_->SaveCompleted.Remove(this, &SaveEngineSaveCommand::HandleSaveCompleted);
  listened_ = nullptr;
}

}  // namespace wx
