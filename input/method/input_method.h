#pragma once
// The kinds of input the player can be using, and the features each kind has.
#include "engine/enum_names.h"

namespace wx {

// "Unkown" is the member's name as saved and shown.
enum class InputMethod {
  Unkown = -1,  // not determined yet, or no override
  KeyboardMouse = 0,
  Keyboard = 1,
  Mouse = 2,
  Joystick = 10,  // a pad of no known family
  JoystickXbox = 11,
  JoystickPS4 = 12,
  JoystickSwitch = 13,
  JoystickPS5 = 14,
  Touch = 20,
};
ENGINE_NAMESPACE_ENUM_NAMES(InputMethod, "InputMethod", Unkown, KeyboardMouse, Keyboard, Mouse, Joystick, JoystickXbox,
                            JoystickPS4, JoystickSwitch, JoystickPS5, Touch)

enum class InputMethodFeature { UseMouse = 0, UseKeyboard = 1, IsJoystick = 10, UsePointer = 20 };
ENGINE_NAMESPACE_ENUM_NAMES(InputMethodFeature, "InputMethodFeature", UseMouse, UseKeyboard, IsJoystick, UsePointer)

// False for Unkown and for a feature that is not one of the members.
constexpr bool InputMethodHasFeature(InputMethod method, InputMethodFeature feature) {
  using enum InputMethod;
  switch (feature) {
    case InputMethodFeature::UseMouse:
      return method == KeyboardMouse || method == Mouse;
    case InputMethodFeature::UseKeyboard:
      return method == KeyboardMouse || method == Keyboard;
    case InputMethodFeature::IsJoystick:
      return method == Joystick || method == JoystickXbox || method == JoystickPS4 || method == JoystickSwitch ||
             method == JoystickPS5;
    case InputMethodFeature::UsePointer:
      return method == KeyboardMouse || method == Mouse || method == Touch;
  }
  return false;
}

}  // namespace wx
