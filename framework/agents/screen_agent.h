#pragma once
// The device screen's sleep and orientation settings, for scene events.
#include "engine/component.h"

namespace wx {

class ScreenAgent : public engine::Behaviour {
 public:
  ScreenAgent();

  // The screen never dims or sleeps while the game runs.
  void SetSleepTimeoutToNeverSleep();
  // The device's own sleep setting applies again.
  void SetSleepTimeoutToSystemSetting();
  void SetOrientationToAutoRotation();
  void SetOrientationToPortrait();
  void SetOrientationToLandscapeLeft();
  void SetOrientationToLandscapeRight();
};

}  // namespace wx
