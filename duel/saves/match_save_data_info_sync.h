#pragma once
// Shows a snapshot (a saved match, or the coming match that a set-up pushes in as a preview): its
// round number, its arena, and the creature record of each id.
#include <vector>

#include "duel/saves/match_save_data.h"
#include "framework/agents/agent_info_sync_base.h"
#include "framework/typed_events.h"

namespace wx {

class MatchSaveDataInfoSync : public AgentInfoSyncBase<MatchSaveData> {
 public:
  IntEvent roundNumber;
  IntEvent envType;
  // Event i receives the record of the creature whose id is i (none when there is none).
  std::vector<CreatureSaveDataEvent> creatureSaveDatas;

 protected:
  void SyncInfo() override;
};

}  // namespace wx
