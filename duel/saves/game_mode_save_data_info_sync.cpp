/*
 * Feeds a restart point's numbers to the displays of its list entry and passes button messages on
 * to it; both directions allow for an absent actor.
 */
#include "duel/saves/game_mode_save_data_info_sync.h"

namespace wx {

GameModeSaveDataInfoSync::GameModeSaveDataInfoSync() {
  RegisterMessage("LoadGame", &GameModeSaveDataInfoSync::LoadGame);
  RegisterMessage("CopyToClipboard", &GameModeSaveDataInfoSync::CopyToClipboard);
}

void GameModeSaveDataInfoSync::SyncInfo() {
  const ActorType restartPoint = Actor();
  // A restart point without a snapshot, or a snapshot without a current creature, leads to a null
  // here and so to a 0 below, which replaces the number shown before.
  const MatchSaveData* match = restartPoint && restartPoint->matchSaveData ? &*restartPoint->matchSaveData : nullptr;
  const CreatureSaveData* current = match ? match->CurrentCreatureSaveData() : nullptr;
  roundNumber.Invoke(match ? match->roundNumber : 0);
  currentCreatureTurnsLeft.Invoke(current ? current->TurnsLeft() : 0);
}

void GameModeSaveDataInfoSync::LoadGame() {
  if (const ActorType restartPoint = Actor()) restartPoint->LoadGame();
}

void GameModeSaveDataInfoSync::CopyToClipboard() {
  if (const ActorType restartPoint = Actor()) restartPoint->CopyToClipboard();
}

}  // namespace wx
