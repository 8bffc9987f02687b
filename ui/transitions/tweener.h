#pragma once
// A plain tween: a value eased from `from` to `to` over `time` seconds. Its owner moves it by
// adding the frame's time to TimeElapsed; nothing else advances it.
#include "engine/math/easing.h"
#include "framework/ease_type.h"

namespace wx {

class Tweener {
 public:
  float from = 0;
  float to = 1;
  float time = 1;

  Tweener() = default;
  Tweener(float from_, float to_, float time_, EaseType easeType);

  EaseType GetEaseType() const { return easeType_; }
  void SetEaseType(EaseType easeType);

  float TimeElapsed() const { return timeElapsed_; }
  void SetTimeElapsed(float seconds) { timeElapsed_ = seconds; }

  // elapsed / time in 0..1; with a time of 0 or less, 1 once any time has elapsed, else 0.
  float Progress() const;
  bool IsCompleted() const { return Progress() >= 1; }
  // The eased value at the progress.
  float Value() const;

 private:
  EaseType easeType_ = EaseType::linear;
  engine::easing::Function ease_ = GetEasingFunction(EaseType::linear);
  float timeElapsed_ = 0;
};

}  // namespace wx
