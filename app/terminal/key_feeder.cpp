/*
 * Spreads presses and mouse events over frames, so that the input sees them one at a time. Key
 * presses and mouse events have separate queues, each with its own mark of the frame last used.
 * What arrives goes straight through when its queue and the frame are free, and otherwise waits
 * for BeginFrame, which advances the frame count that all the holds are measured by.
 */
#include "app/terminal/key_feeder.h"

#include <algorithm>

namespace wx {

bool KeyFeeder::CanGoDown(const KeyPress& press) const {
  if (downFrame_ == frame_) return false;
  // Down in the frame of its release would read as held on: it waits for the next one.
  const auto it = keys_.find(press.key);
  return it == keys_.end() || (!it->second.held && it->second.upFrame < frame_);
}

void KeyFeeder::Down(const KeyPress& press) {
  // The mouse moves before the button goes down, so the press happens at its point.
  if (press.point) MouseTo(*press.point);
  input_.PressKey(press.key);
  KeyState& state = keys_[press.key];
  state.held = true;
  // A press in frame 5 is released as frame 7 begins, and the same key can go down again in frame
  // 8 at the earliest.
  state.releaseFrame = frame_ + kHeldFrames;
  downFrame_ = frame_;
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
    }
    // The entry outlives its release by a frame, since CanGoDown needs upFrame to refuse the key
    // in that frame.
    if (!state.held && frame_ > state.upFrame)
      it = keys_.erase(it);
    else
      ++it;
  }
  if (!waiting_.empty() && CanGoDown(waiting_.front())) {
    Down(waiting_.front());
    waiting_.pop_front();
  }
}

void KeyFeeder::Enqueue(KeyPress press) {
  // A free key still queues behind presses that wait, which keeps the order of typing.
  if (waiting_.empty() && CanGoDown(press)) {
    Down(press);
    return;
  }
  const auto same = std::count_if(waiting_.begin(), waiting_.end(),
                                  [&](const KeyPress& waiting) { return waiting.key == press.key; });
  if (static_cast<size_t>(same) < kMaxWaiting && waiting_.size() < kMaxBurst) waiting_.push_back(press);
}

void KeyFeeder::Press(engine::KeyCode key) {
  if (key != engine::KeyCode::None) Enqueue({key, std::nullopt});
}

void KeyFeeder::MouseTo(engine::Vector2 point) {
  if (mouseFound_) {
    input_.MoveMouseTo(point);
    return;
  }
  input_.PlaceMouseAt(point);
  mouseFound_ = true;
}

void KeyFeeder::PressMouseAt(engine::Vector2 point) { Enqueue({engine::MouseButtonKey(0), point}); }

void KeyFeeder::MouseDownAt(engine::Vector2 point) { Queue({MouseEvent::Kind::Down, point}); }

void KeyFeeder::MouseMoveTo(engine::Vector2 point) { Queue({MouseEvent::Kind::Move, point}); }

void KeyFeeder::MouseUpAt(engine::Vector2 point) { Queue({MouseEvent::Kind::Up, point}); }

void KeyFeeder::Queue(MouseEvent event) {
  // Only a move at the very end of the queue is replaced, so a move never crosses a button event.
  if (event.kind == MouseEvent::Kind::Move && !mouseEvents_.empty() &&
      mouseEvents_.back().kind == MouseEvent::Kind::Move) {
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
  // The mouse has moved by now even when the button already is in the state asked for; a repeated
  // down or up does no more than that.
  if (event.kind == MouseEvent::Kind::Move || down == mouseHeld_) return;
  mouseHeld_ = down;
  if (down)
    input_.PressMouseButton(0);
  else
    input_.ReleaseMouseButton(0);
}

}  // namespace wx
