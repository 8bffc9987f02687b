#pragma once
// How fast another number changes, in units per second of game time, measured every
// speedUpdateInterval seconds. Its range widens to the lowest and highest speeds seen.
#include "engine/object.h"
#include "framework/numbers/float_behaviour.h"

namespace wx {

class NumberBehaviourChangeSpeed : public FloatBehaviour {
 public:
  engine::Ref<NumberBehaviour> numberBehaviour;
  float speedUpdateInterval = 0.1f;  // seconds
  // Log each measurement.
  bool logInfo = false;
  // The game time and the observed value at the last measurement.
  float lastUpdateTime = 0;
  float lastUpdateValue = 0;

  // Starts measuring from now, at speed 0.
  void OnEnable() override;
  // Measures once the interval has passed: a paused game measures nothing.
  void Update() override;
};

}  // namespace wx
