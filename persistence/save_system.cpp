#include "persistence/save_system.h"

#include "engine/scene.h"
#include "persistence/document/hybrid_save_engine.h"

namespace wx {

namespace {
engine::PerWorld<bool> gInstalled;
}  // namespace

void InstallSaveSystem(engine::World& world) {
  engine::WorldScope scope(world);
  if (*gInstalled) return;
  *gInstalled = true;
  world.scenes().AddBeforeFirstSceneLoad([] { HybridSaveEngine::InitializeOnLoad(); });
}

}  // namespace wx
