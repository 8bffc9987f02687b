#pragma once
// The screen where the player chooses the game's language: a button per offered language, each
// named in its own language and script, the device's language first, and a way back. The choice
// shows at once on every text and is kept with the player's other choices.
#include "engine/game_object.h"
#include "engine/math/vector.h"
#include "engine/resources.h"
#include "game/scene_building.h"

namespace engine {
class Button;
}

namespace wx {

void RegisterLanguageScreenTexts(engine::Resources& resources);

// The screen on the canvas, hidden, and the button on `covered` (at that place and size) that shows
// it in place of `covered`; the screen's back button shows `covered` again. Gives the button.
engine::Button* BuildLanguageScreen(SceneBuilding& scene, engine::GameObject* canvas, engine::GameObject* covered,
                                    engine::Vector2 position, engine::Vector2 size);

}  // namespace wx
