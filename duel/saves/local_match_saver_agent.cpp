/*
 * Lets a scene button drop the stored match by message; only the document changes here, and the
 * file follows at its next write.
 */
#include "duel/saves/local_match_saver_agent.h"

#include "duel/game_context.h"
#include "duel/saves/local_match_saver.h"

namespace wx {

LocalMatchSaverAgent::LocalMatchSaverAgent() {
  RegisterMessage("DeleteMatchSaveDataOfCurrentGameMode", &LocalMatchSaverAgent::DeleteMatchSaveDataOfCurrentGameMode);
}

void LocalMatchSaverAgent::DeleteMatchSaveDataOfCurrentGameMode() {
  LocalMatchSaver::DeleteMatchSaveData(GameContext::LocalMatchName());
}

}  // namespace wx
