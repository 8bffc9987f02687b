#pragma once
// Feeds the presses a terminal reports into the world's input. A terminal reports presses but
// no releases, so each press is held for a couple of frames and released then. Presses go down
// one a frame, in the order they came: a key pressed again while it is held is pressed anew once
// it has been up for a frame, so that every press shows as a press of its own, and the presses
// that came after it wait behind it. At most kMaxWaiting presses of one key wait (a key held down
// repeats faster than presses can show, and the presses beyond would go on long after it is let
// go), and kMaxBurst presses in all (a code pasted or typed fast comes whole).
//
// A terminal that reports the mouse button's moves and its release feeds a drag as it is: the
// button down at one point, moves, up at another. The world sees one of these a frame, in order
// (moves in a row count as the last of them), so a press and release in one read still show as
// a press and then a release. The first point reported is where the mouse is found, not a move
// from wherever the world had it: a pointer that merely stands over a window as it opens does not
// read as the player taking up the mouse.
#include <deque>
#include <map>
#include <optional>

#include "engine/input/input_devices.h"
#include "engine/input/key_code.h"
#include "engine/math/vector.h"

namespace wx {

class KeyFeeder {
 public:
  // The frames a press stays down.
  static constexpr int kHeldFrames = 2;
  // The presses of one key that wait at most to go down; one more of it is dropped.
  static constexpr size_t kMaxWaiting = 6;
  // The presses of all keys that wait at most.
  static constexpr size_t kMaxBurst = 64;

  explicit KeyFeeder(engine::InputDevices& input) : input_(input) {}

  // Before each frame, ahead of that frame's presses: the holds that are over end, and the first
  // waiting press goes down when its key is up.
  void BeginFrame();
  // The key goes down in the coming frame, or after the presses that wait (and after its hold,
  // when it is held).
  void Press(engine::KeyCode key);
  // The mouse moves to the screen point and its left button is pressed there, when the press
  // goes down.
  void PressMouseAt(engine::Vector2 point);
  // The left button goes down at the point and stays down until it is let up.
  void MouseDownAt(engine::Vector2 point);
  // The mouse moves to the point, the button held or not.
  void MouseMoveTo(engine::Vector2 point);
  // The left button is let up at the point.
  void MouseUpAt(engine::Vector2 point);

 private:
  struct MouseEvent {
    enum class Kind { Down, Move, Up } kind;
    engine::Vector2 point;
  };
  void Queue(MouseEvent event);
  void Apply(const MouseEvent& event);
  // The mouse to the point: found there the first time, moved there after.
  void MouseTo(engine::Vector2 point);
  struct KeyState {
    bool held = false;
    long releaseFrame = 0;
    long upFrame = -1;  // the frame of the last release
  };
  struct KeyPress {
    engine::KeyCode key;
    std::optional<engine::Vector2> point;  // where the mouse goes first
  };
  void Enqueue(KeyPress press);
  // Whether the press can go down in the coming frame.
  bool CanGoDown(const KeyPress& press) const;
  void Down(const KeyPress& press);

  engine::InputDevices& input_;
  long frame_ = 0;  // the coming frame
  long downFrame_ = -1;  // the frame the last press went down in
  std::map<engine::KeyCode, KeyState> keys_;  // the keys held, or released in the coming frame
  std::deque<KeyPress> waiting_;
  std::deque<MouseEvent> mouseEvents_;
  long mouseFrame_ = -1;  // the frame of the last mouse event the world was given
  bool mouseHeld_ = false;
  bool mouseFound_ = false;
};

}  // namespace wx
