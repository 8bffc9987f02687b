#pragma once
// The game's content: the settings assets it finds by resource path, and its scenes.
#include "engine/world.h"

namespace wx {

// The scene the game starts in.
inline constexpr const char* kStartScene = "Initialization";

// Registers every settings asset and scene of the game in the world.
void RegisterGameContent(engine::World& world);

}  // namespace wx
