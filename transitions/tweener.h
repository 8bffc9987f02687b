#pragma once
// A plain tween of one number: from, to, a time and an easing curve. Nothing moves it but its
// owner, which adds each frame's time to TimeElapsed; components keep one among their settings.
#include "engine/event.h"
#include "engine/math/easing.h"
#include "framework/ease_type.h"

namespace wx {

class Tweener {
 public:
  // Setting the elapsed time changed Value; with the new value.
  engine::Event<Tweener*, float> ValueChanged;
  // Setting the elapsed time made the tween complete.
  engine::Event<Tweener*> Completed;

  float from = 0;
  float to = 1;
  // Seconds.
  float time = 1;
  wx::EaseType easeType = wx::EaseType::linear;
  // Seconds; set it through SetTimeElapsed to raise the events.
  float timeElapsed = 0;

  Tweener() = default;
  Tweener(float from, float to, float time, wx::EaseType easeType)
      : from(from), to(to), time(time), easeType(easeType) {}

  // The elapsed share of the time, within 0..1. Without a time: 1 once any time has passed, else 0.
  float Progress() const;
  bool IsCompleted() const { return Progress() >= 1; }
  // The curve's value from `from` to `to` at Progress.
  float Value() const;

  wx::EaseType EaseType() const { return easeType; }
  void SetEaseType(wx::EaseType type);
  float TimeElapsed() const { return timeElapsed; }
  // Raises ValueChanged when Value moves, then Completed when the tween was not complete before.
  void SetTimeElapsed(float seconds);

 private:
  // The curve of easeFor_; looked up again once easeType differs (the field may be set directly).
  mutable engine::easing::Function ease_ = nullptr;
  mutable wx::EaseType easeFor_ = wx::EaseType::linear;
};

}  // namespace wx
