#pragma once
// The keys a terminal reports, as the engine's keys and named buttons.
#include "engine/input/input_devices.h"
#include "engine/input/key_code.h"

namespace wx {

// One read of curses' wide-character input: a character, or the code of a function key
// (KEY_UP, KEY_BACKSPACE...).
struct TerminalKey {
  bool functionKey = false;
  int code = 0;
};

// The engine key a terminal key stands for, None for those the game does not read: the arrows,
// Enter (the keypad's too) as Return, Space, Escape, Backspace (in each of the forms terminals
// send it), the letters in either case and the digits as their keys.
engine::KeyCode KeyForTerminal(TerminalKey key);

// The terminal's additions to the engine's named buttons: Space submits as Enter does, and
// Backspace cancels as Escape does.
void AddTerminalBindings(engine::InputDevices& input);

}  // namespace wx
