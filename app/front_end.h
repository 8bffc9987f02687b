#pragma once
// What shows the game to a player and takes the player's input. The game itself never draws: a
// front end feeds the world's input before each frame and reads the world's state in the frame's
// drawing pass.
#include <csignal>

namespace wx {

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Before each frame: what the player did since the previous frame goes into the world's input.
  virtual void BeginFrame() = 0;
  // In the frame's drawing pass, after the late updates.
  virtual void Draw() = 0;
  // Between frames, when the player suspends the game: the process stops until it is continued.
  // A front end with a screen puts it away first and back after.
  virtual void Suspend() { std::raise(SIGSTOP); }
};

}  // namespace wx
