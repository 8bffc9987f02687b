#include "app/sdl/window_keys.h"

#include <SDL_keycode.h>

namespace wx {

engine::KeyCode KeyForWindow(int sdlKey) {
  using engine::KeyCode;
  // SDL numbers the keys that type characters by those characters, as the engine does.
  if ((sdlKey >= 'a' && sdlKey <= 'z') || (sdlKey >= '0' && sdlKey <= '9')) return static_cast<KeyCode>(sdlKey);
  switch (sdlKey) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
  }
}

}  // namespace wx
