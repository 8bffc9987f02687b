#include "app/terminal/key_feeder.h"

namespace wx {

void KeyFeeder::Down(engine::KeyCode key, KeyState& state) {
  input_.PressKey(key);
  state.held = true;
  state.releaseFrame = frame_ + kHeldFrames;
}

void KeyFeeder::BeginFrame() {
  ++frame_;
  for (auto it = keys_.begin(); it != keys_.end();) {
    KeyState& state = it->second;
    if (state.held && frame_ >= state.releaseFrame) {
      input_.ReleaseKey(it->first);
      state.held = false;
      state.upFrame = frame_;
    } else if (!state.held && state.waiting && frame_ > state.upFrame) {
      state.waiting = false;
      Down(it->first, state);
    }
    if (!state.held && !state.waiting && frame_ > state.upFrame)
      it = keys_.erase(it);
    else
      ++it;
  }
}

void KeyFeeder::Press(engine::KeyCode key) {
  if (key == engine::KeyCode::None) return;
  KeyState& state = keys_[key];
  // Down in the frame of its release would read as held on: it waits for the next one.
  if (state.held || state.waiting || state.upFrame >= frame_)
    state.waiting = true;
  else
    Down(key, state);
}

void KeyFeeder::PressMouseAt(engine::Vector2 point) {
  input_.MoveMouseTo(point);
  Press(engine::MouseButtonKey(0));
}

}  // namespace wx
