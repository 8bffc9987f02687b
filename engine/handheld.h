#pragma once
// The handheld device's own vibration. This machine has no vibration motor: each call is counted
// per world (what a front end or a test reads) and nothing moves.
namespace engine {

class Handheld {
 public:
  // One short vibration.
  static void Vibrate();
  static int VibrationCount();
};

}  // namespace engine
