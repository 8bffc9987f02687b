/*
 * Polls once per frame until the save file counts at least one load or the time limit passes; a
 * condition that already holds costs no frame.
 */
#include "flow/commands/save_engine_wait_loaded_command.h"

#include "persistence/document/save_file.h"

namespace wx {

bool SaveEngineWaitLoadedCommand::HasMetCondition() const {
  switch (waitCondition) {
    case WaitCondition::LoadedOnce:
      return SaveFile::Instance()->LoadedTimes() > 0;
  }
  return false;
}

engine::Routine SaveEngineWaitLoadedCommand::RoutineCommand() {
  while (!HasMetCondition() && !IsTimeOut()) co_await engine::NextFrame();
}

}  // namespace wx
