#pragma once
// The scenes around the duel, built in code from the components a scene file would hold:
// "Initialization" (the start: the global services, then the way home when the game starts with
// it), "Home" (the home menu) and "Game Preloader" (the step that picks the duel of the game
// mode). Every change of scene goes behind the global screen cover.
#include "engine/world.h"

namespace wx {

inline constexpr const char* kInitializationScene = "Initialization";
inline constexpr const char* kHomeScene = "Home";
inline constexpr const char* kGamePreloaderScene = "Game Preloader";

// Each builds into the scene being loaded.
void BuildInitializationScene();
void BuildHomeScene();
void BuildGamePreloaderScene();

// Registers the texts of the menus and the three scenes, in this order of build index.
void RegisterMenuScenes(engine::World& world);

}  // namespace wx
