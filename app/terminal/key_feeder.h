#pragma once
// Feeds the presses a terminal reports into the world's input. A terminal reports presses but
// no releases, so each press is held for a couple of frames and released then. A key pressed
// again while it is held is pressed anew once it has been up for a frame, so that every press
// shows as a press of its own; one such press waits at most (a key held down repeats faster
// than that, and the presses beyond would go on after it is let go).
#include <map>

#include "engine/input/input_devices.h"
#include "engine/input/key_code.h"
#include "engine/math/vector.h"

namespace wx {

class KeyFeeder {
 public:
  // The frames a press stays down.
  static constexpr int kHeldFrames = 2;

  explicit KeyFeeder(engine::InputDevices& input) : input_(input) {}

  // Before each frame, ahead of that frame's presses: the holds that are over end, and the
  // waiting presses go down.
  void BeginFrame();
  // The key goes down in the coming frame (or after its hold, when it is held).
  void Press(engine::KeyCode key);
  // The mouse moves to the screen point and its left button is pressed there.
  void PressMouseAt(engine::Vector2 point);

 private:
  struct KeyState {
    bool held = false;
    long releaseFrame = 0;
    long upFrame = -1;  // the frame of the last release
    bool waiting = false;
  };
  void Down(engine::KeyCode key, KeyState& state);

  engine::InputDevices& input_;
  long frame_ = 0;  // the coming frame
  std::map<engine::KeyCode, KeyState> keys_;
};

}  // namespace wx
