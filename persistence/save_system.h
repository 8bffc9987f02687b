#pragma once
// The save system's start-up: before the world's first scene loads, the hybrid save engine picks
// and installs its engine, which then loads the save file.
#include "engine/world.h"

namespace wx {

// Registers the start-up on the world; once per world (later calls do nothing).
void InstallSaveSystem(engine::World& world);

}  // namespace wx
