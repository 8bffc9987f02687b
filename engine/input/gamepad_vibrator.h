#pragma once
// The base of the components that make pads rumble: shakes and hits set two motor intensities
// (left, right) on every vibrator, and each kind passes them on to its pads. Disabling or
// destroying a vibrator sets both to zero.
#include "engine/component.h"
#include "engine/math/vector.h"

namespace engine {

class GamepadVibrator : public Behaviour {
 public:
  // x for the left motor, y for the right one.
  virtual void SetVibrationIntensity(Vector2 intensity) = 0;

  void OnDisable() override { SetVibrationIntensity(Vector2::zero); }
  void OnDestroy() override { SetVibrationIntensity(Vector2::zero); }
};

}  // namespace engine
