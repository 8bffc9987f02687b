/*
 * Looks up the save of the current match name and reports it through two events, the yes or no
 * first and the snapshot, possibly null, second.
 */
#include "duel/saves/local_match_save_data_finder.h"

#include "duel/game_context.h"
#include "duel/saves/local_match_saver.h"

namespace wx {

LocalMatchSaveDataFinder::LocalMatchSaveDataFinder() { RegisterMessage("Find", &LocalMatchSaveDataFinder::Find); }

void LocalMatchSaveDataFinder::Find() {
  std::shared_ptr<MatchSaveData> snapshot = LocalMatchSaver::GetMatchSaveData(GameContext::LocalMatchName());
  hasSaveData.Invoke(snapshot != nullptr);
  matchSaveData.Invoke(snapshot);
}

void LocalMatchSaveDataFinder::OnEnable() {
  if (findOnAwake) Find();
}

}  // namespace wx
