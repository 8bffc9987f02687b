#pragma once
// The game's content: the settings assets it finds by resource path, and its scenes.
#include "engine/world.h"
#include "game/menu_scenes.h"

namespace wx {

// The scene the game starts in.
inline constexpr const char* kStartScene = kInitializationScene;

// Registers every settings asset and scene of the game in the world.
void RegisterGameContent(engine::World& world);

}  // namespace wx
