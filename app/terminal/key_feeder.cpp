#include "app/terminal/key_feeder.h"

namespace wx {

void KeyFeeder::Down(engine::KeyCode key, KeyState& state) {
  input_.PressKey(key);
  state.held = true;
  state.releaseFrame = frame_ + kHeldFrames;
}

void KeyFeeder::BeginFrame() {
  ++frame_;
  if (!mouseEvents_.empty()) {
    Apply(mouseEvents_.front());
    mouseEvents_.pop_front();
  }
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

void KeyFeeder::MouseTo(engine::Vector2 point) {
  if (mouseFound_) {
    input_.MoveMouseTo(point);
    return;
  }
  input_.PlaceMouseAt(point);
  mouseFound_ = true;
}

void KeyFeeder::PressMouseAt(engine::Vector2 point) {
  MouseTo(point);
  Press(engine::MouseButtonKey(0));
}

void KeyFeeder::MouseDownAt(engine::Vector2 point) { Queue({MouseEvent::Kind::Down, point}); }

void KeyFeeder::MouseMoveTo(engine::Vector2 point) { Queue({MouseEvent::Kind::Move, point}); }

void KeyFeeder::MouseUpAt(engine::Vector2 point) { Queue({MouseEvent::Kind::Up, point}); }

void KeyFeeder::Queue(MouseEvent event) {
  if (event.kind == MouseEvent::Kind::Move && !mouseEvents_.empty() && mouseEvents_.back().kind == MouseEvent::Kind::Move) {
    mouseEvents_.back() = event;
  } else if (mouseEvents_.empty() && mouseFrame_ != frame_) {
    Apply(event);
  } else {
    mouseEvents_.push_back(event);
  }
}

void KeyFeeder::Apply(const MouseEvent& event) {
  mouseFrame_ = frame_;
  MouseTo(event.point);
  const bool down = event.kind == MouseEvent::Kind::Down;
  if (event.kind == MouseEvent::Kind::Move || down == mouseHeld_) return;
  mouseHeld_ = down;
  if (down)
    input_.PressMouseButton(0);
  else
    input_.ReleaseMouseButton(0);
}

}  // namespace wx
