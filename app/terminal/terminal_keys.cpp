/*
 * Turns one read of the terminal into an engine key by lookup alone, keeping no state:
 * function-key codes are matched first, plain characters by range and then by value. A separate
 * step defines two named axes on the input devices, so Space and Backspace work as buttons too.
 */
#include "app/terminal/terminal_keys.h"

// Last: curses defines macros with common names. Only its key codes are used here.
#include <curses.h>

namespace wx {

engine::KeyCode KeyForTerminal(TerminalKey key) {
  using engine::KeyCode;
  // Each case here returns, so a curses key code never reaches the character tests below.
  if (key.functionKey) {
    switch (key.code) {
      case KEY_UP:
        return KeyCode::UpArrow;
      case KEY_DOWN:
        return KeyCode::DownArrow;
      case KEY_LEFT:
        return KeyCode::LeftArrow;
      case KEY_RIGHT:
        return KeyCode::RightArrow;
      case KEY_ENTER:
        return KeyCode::Return;
      case KEY_BACKSPACE:
        return KeyCode::Backspace;
      default:
        return KeyCode::None;
    }
  }
  const int c = key.code;
  if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(c);
  // Either case gives the lower-case key: 'Q' is 81 - 65 + 97 = 113, which is 'q'.
  if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(c - 'A' + 'a');
  // The digits type codes (the online match's invite code).
  if (c >= '0' && c <= '9') return static_cast<KeyCode>(c);
  switch (c) {
    case '\n':
    case '\r':
      return KeyCode::Return;
    case ' ':
      return KeyCode::Space;
    case 27:
      return KeyCode::Escape;
    case 8:
    case 127:
      return KeyCode::Backspace;
    default:
      return KeyCode::None;
  }
}

void AddTerminalBindings(engine::InputDevices& input) {
  engine::InputAxis submit;
  submit.name = "Submit";
  submit.positiveKey = engine::KeyCode::Space;
  input.DefineAxis(submit);
  engine::InputAxis cancel;
  cancel.name = "Cancel";
  cancel.positiveKey = engine::KeyCode::Backspace;
  input.DefineAxis(cancel);
}

}  // namespace wx
