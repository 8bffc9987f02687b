/*
 * Gives keyboard keys, mouse buttons and pad buttons one shared number space, so a single KeyCode
 * can index the held, down and up bits in InputDevices. Those sets have 512 slots, so every value
 * has to stay below 512; the highest here is 349. The two constexpr functions turn a button index
 * into its code by adding it to the first code of its block, and InputDevices sends its mouse
 * button calls through one of them to the key functions.
 */
#pragma once
// Physical keys and buttons, numbered as engines commonly number them: mouse buttons 0 to 6 are
// Mouse0..Mouse6 (323-329) and the buttons 0 to 19 of any pad JoystickButton0..19 (330-349).
#include "engine/enum_names.h"

namespace engine {

enum class KeyCode {
  // Also the result of the button functions below for an index out of range.
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Pause = 19,
  Escape = 27,
  Space = 32,
  Quote = 39,
  Comma = 44,
  Minus = 45,
  Period = 46,
  Slash = 47,
  Alpha0 = 48, Alpha1 = 49, Alpha2 = 50, Alpha3 = 51, Alpha4 = 52,
  Alpha5 = 53, Alpha6 = 54, Alpha7 = 55, Alpha8 = 56, Alpha9 = 57,
  Semicolon = 59,
  Equals = 61,
  LeftBracket = 91,
  Backslash = 92,
  RightBracket = 93,
  BackQuote = 96,
  // Letters have the ASCII codes of their lower case forms, as digits have theirs: A is 97, the
  // code of 'a', not 65.
  A = 97, B = 98, C = 99, D = 100, E = 101, F = 102, G = 103, H = 104, I = 105, J = 106,
  K = 107, L = 108, M = 109, N = 110, O = 111, P = 112, Q = 113, R = 114, S = 115, T = 116,
  U = 117, V = 118, W = 119, X = 120, Y = 121, Z = 122,
  Delete = 127,
  // From here on the values lie above the one-byte range, so a keypad digit stays distinct from
  // the digit row: Keypad1 is 257, Alpha1 is 49.
  Keypad0 = 256, Keypad1 = 257, Keypad2 = 258, Keypad3 = 259, Keypad4 = 260,
  Keypad5 = 261, Keypad6 = 262, Keypad7 = 263, Keypad8 = 264, Keypad9 = 265,
  KeypadPeriod = 266,
  KeypadDivide = 267,
  KeypadMultiply = 268,
  KeypadMinus = 269,
  KeypadPlus = 270,
  KeypadEnter = 271,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Insert = 277,
  Home = 278,
  End = 279,
  PageUp = 280,
  PageDown = 281,
  F1 = 282, F2 = 283, F3 = 284, F4 = 285, F5 = 286, F6 = 287, F7 = 288, F8 = 289,
  F9 = 290, F10 = 291, F11 = 292, F12 = 293,
  Numlock = 300,
  CapsLock = 301,
  ScrollLock = 302,
  RightShift = 303,
  LeftShift = 304,
  RightControl = 305,
  LeftControl = 306,
  RightAlt = 307,
  LeftAlt = 308,
  RightCommand = 309,
  LeftCommand = 310,
  Print = 316,
  Menu = 319,
  // The mouse and pad blocks must each stay gapless and in order, because the functions below
  // compute codes by addition.
  Mouse0 = 323, Mouse1 = 324, Mouse2 = 325, Mouse3 = 326, Mouse4 = 327, Mouse5 = 328, Mouse6 = 329,
  JoystickButton0 = 330, JoystickButton1 = 331, JoystickButton2 = 332, JoystickButton3 = 333,
  JoystickButton4 = 334, JoystickButton5 = 335, JoystickButton6 = 336, JoystickButton7 = 337,
  JoystickButton8 = 338, JoystickButton9 = 339, JoystickButton10 = 340, JoystickButton11 = 341,
  JoystickButton12 = 342, JoystickButton13 = 343, JoystickButton14 = 344, JoystickButton15 = 345,
  JoystickButton16 = 346, JoystickButton17 = 347, JoystickButton18 = 348, JoystickButton19 = 349,
};
// Repeats the enumerators by hand, so a key added above has to be added here too.
ENGINE_NAMESPACE_ENUM_NAMES(
    KeyCode, "KeyCode", None, Backspace, Tab, Return, Pause, Escape, Space, Quote, Comma, Minus, Period,
    Slash, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Semicolon, Equals,
    LeftBracket, Backslash, RightBracket, BackQuote, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S,
    T, U, V, W, X, Y, Z, Delete, Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7,
    Keypad8, Keypad9, KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
    UpArrow, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown, F1, F2, F3, F4, F5, F6,
    F7, F8, F9, F10, F11, F12, Numlock, CapsLock, ScrollLock, RightShift, LeftShift, RightControl,
    LeftControl, RightAlt, LeftAlt, RightCommand, LeftCommand, Print, Menu, Mouse0, Mouse1, Mouse2, Mouse3,
    Mouse4, Mouse5, Mouse6, JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3,
    JoystickButton4, JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
    JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
    JoystickButton15, JoystickButton16, JoystickButton17, JoystickButton18, JoystickButton19)

// The key code of mouse button 0..6, and of button 0..19 of any pad; None outside those ranges.
constexpr KeyCode MouseButtonKey(int button) {
  // Button 2 gives 323 + 2 = 325, Mouse2. Without the upper bound, 7 would give 330, which is
  // JoystickButton0.
  return button >= 0 && button <= 6 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)
                                    : KeyCode::None;
}
constexpr KeyCode JoystickButtonKey(int button) {
  // Button 19 gives 330 + 19 = 349. Without the lower bound, -1 would give 329, which is Mouse6.
  return button >= 0 && button <= 19
             ? static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + button)
             : KeyCode::None;
}

}  // namespace engine
