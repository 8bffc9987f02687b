/*
 * Passes the shared list of restart points to the AgentsSpawner on the same object, on enable and
 * on the "Spawn" message; nothing here spawns again when the cache changes in between.
 */
#include "duel/saves/local_match_saver_cache_datas_agents_spawner.h"

#include "duel/saves/local_match_saver_cache.h"
#include "ui/agents/agents_spawner.h"

namespace wx {

LocalMatchSaverCacheDatasAgentsSpawner::LocalMatchSaverCacheDatasAgentsSpawner() {
  RegisterMessage("Spawn", &LocalMatchSaverCacheDatasAgentsSpawner::Spawn);
}

void LocalMatchSaverCacheDatasAgentsSpawner::Spawn() {
  if (AgentsSpawner* spawner = GetComponent<AgentsSpawner>())
    spawner->Spawn<GameModeSaveData>(LocalMatchSaverCache::CachedGameMatchSaveDatas());
}

void LocalMatchSaverCacheDatasAgentsSpawner::OnEnable() { Spawn(); }

}  // namespace wx
