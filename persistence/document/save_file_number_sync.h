#pragma once
// A number of the save file for scenes: how many loads have completed, successful or not.
#include "engine/enum_names.h"
#include "framework/agents/agent_number_sync_base.h"
#include "persistence/document/save_file.h"

namespace wx {

class SaveFileNumberSync : public AgentNumberSyncBase<SaveFile> {
 public:
  enum class NumberType { LoadedTimes = 0 };
  ENGINE_ENUM_NAMES(NumberType, "SaveFileNumberSync.NumberType", LoadedTimes)

  NumberType numberType = NumberType::LoadedTimes;

  // 2^31 for LoadedTimes, else 1; the range cannot be set.
  float MaxValueAsFloat() const override;
  // The save file.
  ActorType DefaultActor() const override { return SaveFile::Instance(); }

 protected:
  // The actor's LoadedTimes; 0 without an actor.
  float SyncValue() override;
};

}  // namespace wx
