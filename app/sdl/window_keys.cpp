/*
 * Stateless translation of SDL's key, button and axis numbers into the engine's, so calls may come
 * in any order. A key without a counterpart becomes KeyCode::None, while a pad control without one
 * gives an empty optional, on which FeedPadButton and FeedPadAxis return without feeding anything.
 * An axis event needs two calls with the same SDL number: PadAxisForWindow picks the control and
 * PadAxisValue scales the reading by that axis's own sign and range.
 */
#include "app/sdl/window_keys.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <algorithm>

namespace wx {

// The ranges are tried before the switch. A function key keeps its distance from F1, so SDLK_F5
// gives F1 + 4; this holds only while the engine's F1 to F12 stay consecutive.
engine::KeyCode KeyForWindow(int sdlKey) {
  using engine::KeyCode;
  // SDL numbers the keys that type characters by those characters, as the engine does.
  if ((sdlKey >= 'a' && sdlKey <= 'z') || (sdlKey >= '0' && sdlKey <= '9')) return static_cast<KeyCode>(sdlKey);
  // The function keys follow one another in both.
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1));
  switch (sdlKey) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    default:
      return KeyCode::None;
  }
}

std::optional<engine::PadButton> PadButtonForWindow(int sdlButton) {
  using engine::PadButton;
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DPadRight;
    default:
      return std::nullopt;
  }
}

// Each axis accepted here needs its sign and range to be right in PadAxisValue too, whose default
// case treats it as a sideways stick.
std::optional<engine::PadAxis> PadAxisForWindow(int sdlAxis) {
  using engine::PadAxis;
  switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return PadAxis::RightTrigger;
    default:
      return std::nullopt;
  }
}

float PadAxisValue(int sdlAxis, int value) {
  // The negative side reaches one step further than the positive: -32768 / 32767 is just below -1,
  // and the clamp brings it back to -1.
  const float scaled = std::clamp(static_cast<float>(value) / 32767.f, -1.f, 1.f);
  switch (sdlAxis) {
    // SDL's sticks point down for positive values.
    case SDL_CONTROLLER_AXIS_LEFTY:
    case SDL_CONTROLLER_AXIS_RIGHTY:
      // A stick pushed fully up reads -32768, is clamped to -1 and comes out as 1.
      return -scaled;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      // A negative trigger reading counts as released.
      return std::max(scaled, 0.f);
    default:
      return scaled;
  }
}

}  // namespace wx
