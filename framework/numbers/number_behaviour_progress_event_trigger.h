#pragma once
// Raises a number's smoothed progress (0 to 1 in its range) every frame it moved.
#include "engine/object.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/numbers/smooth_progress.h"
#include "framework/typed_events.h"
#include "framework/values/smooth_float.h"

namespace wx {

class NumberBehaviourProgressEventTrigger : public engine::Behaviour {
 public:
  engine::Ref<NumberBehaviour> numberBehaviour;
  SmoothFloat smoothProgress = detail::MakeSmoothProgress();
  bool ignoreTimeScale = false;
  FloatEvent onProgressChange;

  // The smoothed progress jumps onto the number's progress, which is raised; nothing without a
  // number.
  void UpdateInstantly();

  void OnEnable() override { UpdateInstantly(); }
  // Follows the progress (0 without a number) for one frame; onProgressChange when it moved.
  void Update() override;

  // Authoring reset: a missing number becomes the one on the own object, else the first below,
  // else the nearest above.
  void Reset();

  NumberBehaviourProgressEventTrigger();
};

}  // namespace wx
