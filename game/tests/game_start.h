#pragma once

#include "engine/scene.h"
#include "engine/world.h"
#include "game/game_content.h"
#include "localization/localization.h"
#include "motion/scene/initialization_scenes_loader.h"
#include "persistence/save_system.h"

namespace wx {

// What the game installs in its world before the first scene: its content, the save system, the
// languages and the start-up scenes' loader (as the app's start does, without its clock, debug
// tools and save on quit).
inline void InstallGame(engine::World& world) {
  RegisterGameContent(world);
  InstallSaveSystem(world);
  InstallLocalization(world);
  InstallInitializationScenesLoader(world);
}

// The game installed and its first scene loaded, then `seconds` of frames of a tenth of a second.
inline bool StartGame(engine::World& world, int seconds = 1) {
  InstallGame(world);
  if (!world.scenes().LoadScene(kStartScene).ok()) return false;
  for (int i = 0; i < seconds * 10; ++i) world.Tick(0.1f);
  return true;
}

}  // namespace wx
