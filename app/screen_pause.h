#pragma once
// Holds the game still while its screen cannot be drawn (a terminal too small for it, a window
// folded away), so that nothing is played unseen: game time stops as the game's own pause stops
// it, beside any other slowing or pause, and goes on when the screen can be drawn again. Input
// is left to the front end, which takes none while it shows no screen.
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/world.h"

namespace wx {

class ScreenPause {
 public:
  static constexpr const char* kObjectName = "Screen Pause";

  explicit ScreenPause(engine::World& world) : world_(world) {}
  // Goes on, when paused.
  ~ScreenPause();
  ScreenPause(const ScreenPause&) = delete;
  ScreenPause& operator=(const ScreenPause&) = delete;

  // After each drawing pass: whether the screen could be drawn.
  void SetDrawable(bool drawable);
  bool paused() const;

 private:
  engine::World& world_;
  // A persistent object whose game pause is enabled while the screen cannot be drawn.
  engine::Ref<engine::GameObject> holder_;
};

}  // namespace wx
