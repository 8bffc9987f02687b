#pragma once
// Whether the game was started for development (`wuxing --dev`): only then do its scenes hold
// the debug panels that change saved progress, delete saves, sign the store user in and out and
// show the user's id, and only then may the log be copied to the clipboard. Off unless set.
namespace engine {
class World;
}

namespace wx {

bool IsDevelopmentStart(engine::World& world);
void SetDevelopmentStart(engine::World& world, bool development);

}  // namespace wx
