#pragma once
// The keys a terminal adds to a duel: `r` shows the rules screen (and hides it again), `q` leaves
// the duel for the home screen; and to any rules screen shown: Escape closes it. The other keys go
// to the game as they are.
#include "engine/input/key_code.h"
#include "engine/world.h"

namespace wx {

// The scene `q` leads to.
inline constexpr const char* kLeaveDuelScene = "Home";

// Acts on the key when the world holds a duel and the key is one of the duel's; whether it did.
bool HandleDuelShortcut(engine::World& world, engine::KeyCode key);

// Escape or Backspace closes the rules screen where one is shown, in a duel or at home; whether
// it did.
bool HandleRulesShortcut(engine::World& world, engine::KeyCode key);

}  // namespace wx
