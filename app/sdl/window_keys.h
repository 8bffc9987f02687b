#pragma once
// The keys a window reports, as the engine's keys.
#include <optional>

#include "engine/input/gamepad_devices.h"
#include "engine/input/key_code.h"

namespace wx {

// The engine key of an SDL key code; None for those the game does not read. Letters, digits,
// Enter (the keypad's too), Space, Escape, Backspace, Tab and the arrows.
engine::KeyCode KeyForWindow(int sdlKey);

// The gamepad devices' control of an SDL game-controller button or axis; none for those it has
// not (the extra buttons, paddles and touch pads).
std::optional<engine::PadButton> PadButtonForWindow(int sdlButton);
std::optional<engine::PadAxis> PadAxisForWindow(int sdlAxis);
// An SDL axis value (-32768..32767) as the devices read it: sticks -1..1 with up positive,
// triggers 0..1.
float PadAxisValue(int sdlAxis, int value);

}  // namespace wx
