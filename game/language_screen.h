#pragma once
// The page where the player chooses the game's language: a button per offered language, each
// named in its own language and script, the device's language first, and a way back. The choice
// shows at once on every text and is kept with the player's other choices.
#include "engine/game_object.h"
#include "engine/resources.h"
#include "game/scene_building.h"

namespace wx {

class TreeTransitionElement;

void RegisterLanguageScreenTexts(engine::Resources& resources);

// The page on the canvas, below `parent` in the menu tree; its back button goes back to it.
TreeTransitionElement* BuildLanguagePage(SceneBuilding& scene, engine::GameObject* canvas,
                                         TreeTransitionElement* parent);

}  // namespace wx
