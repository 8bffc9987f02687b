#pragma once
// The vibrator of the gamepad device package: the two intensities go to the pad the player used
// last, or to every pad of the player. Intensities within 1e-5 of zero stop a pad instead.
#include <memory>

#include "engine/enum_names.h"
#include "engine/input/gamepad_devices.h"
#include "engine/input/gamepad_vibrator.h"

namespace wx {

class GamepadDeviceVibrator : public engine::GamepadVibrator {
 public:
  enum class VibrateTarget { LastActive = 0, All = 1 };
  ENGINE_ENUM_NAMES(VibrateTarget, "GamepadDeviceVibrator.VibrateTarget", LastActive, All)

  int playerId = 0;
  VibrateTarget vibrateTarget = VibrateTarget::LastActive;

  // None while the package is not ready (a player found before is dropped then); otherwise the
  // player for playerId, looked up once and kept.
  engine::GamepadPlayer* GamepadDevicePlayer();

  // x for the left motor, y for the right one.
  void SetVibrationIntensity(engine::Vector2 intensity) override;

 private:
  static void Apply(engine::GamepadController& pad, engine::Vector2 intensity);

  engine::GamepadPlayer* gamepadDevicePlayer = nullptr;  // lives as long as the world's devices
  std::shared_ptr<engine::GamepadController> lastVibrateActiveJoystick;
};

}  // namespace wx
