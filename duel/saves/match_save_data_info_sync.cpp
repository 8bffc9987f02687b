/*
 * Sends the shown snapshot's round number, arena and creature records to scene events, with 0 or
 * an empty record where there is nothing to show.
 */
#include "duel/saves/match_save_data_info_sync.h"

#include <memory>

namespace wx {

void MatchSaveDataInfoSync::SyncInfo() {
  const ActorType match = Actor();
  roundNumber.Invoke(match ? match->roundNumber : 0);
  envType.Invoke(match ? static_cast<int>(match->envType) : 0);
  for (std::size_t i = 0; i < creatureSaveDatas.size(); ++i) {
    // Made anew for each id, so an id without a record sends null and not the previous creature's
    // record.
    std::shared_ptr<CreatureSaveData> record;
    if (match) {
      for (CreatureSaveData& creature : match->creatureSaveDatas) {
        if (creature.id != static_cast<int>(i)) continue;
        // Shares the snapshot's life.
        record = std::shared_ptr<CreatureSaveData>(match, &creature);
        break;
      }
    }
    creatureSaveDatas[i].Invoke(record);
  }
}

}  // namespace wx
