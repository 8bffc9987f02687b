#pragma once
// Shows one restart point (a listed cache entry): its round and the turns left of the creature in
// its round, and plays it again or copies it for the buttons beside it.
#include "duel/saves/game_mode_save_data.h"
#include "framework/agents/agent_info_sync_base.h"
#include "framework/typed_events.h"

namespace wx {

class GameModeSaveDataInfoSync : public AgentInfoSyncBase<GameModeSaveData> {
 public:
  IntEvent roundNumber;
  IntEvent currentCreatureTurnsLeft;

  GameModeSaveDataInfoSync();

  // Forwarded to the restart point; nothing without one.
  void LoadGame();
  void CopyToClipboard();

 protected:
  // The match's round number and the current creature's turns left; 0 for what is missing.
  void SyncInfo() override;
};

}  // namespace wx
