#pragma once
// The keys a window reports, as the engine's keys.
#include "engine/input/key_code.h"

namespace wx {

// The engine key of an SDL key code; None for those the game does not read. Letters, digits,
// Enter (the keypad's too), Space, Escape, Backspace, Tab and the arrows.
engine::KeyCode KeyForWindow(int sdlKey);

}  // namespace wx
