#include "persistence/save_system.h"

#include "engine/scene.h"
#include "persistence/document/hybrid_save_engine.h"
#include "persistence/values/randomizer_memory_store.h"

namespace wx {

namespace {
engine::PerWorld<bool> gInstalled;
}  // namespace

void InstallSaveSystem(engine::World& world) {
  engine::WorldScope scope(world);
  if (*gInstalled) return;
  *gInstalled = true;
  // Randomizer memories kept in save documents and the preferences store go through persistence.
  InstallRandomizerMemoryStore(world);
  world.scenes().AddBeforeFirstSceneLoad([] { HybridSaveEngine::InitializeOnLoad(); });
}

}  // namespace wx
