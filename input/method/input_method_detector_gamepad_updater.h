#pragma once
// The detector's sampler over the gamepad device package: the player's last active controller
// decides which device was used, and names the pad.
#include <optional>
#include <string>

#include "engine/input/gamepad_devices.h"
#include "input/method/input_method_detector_updater.h"

namespace wx {

class InputMethodDetectorGamepadUpdater : public InputMethodDetectorUpdater {
 public:
  // Starts with the pad names the package reports (what the component gets when it is added).
  InputMethodDetectorGamepadUpdater();

  int playerId = 0;
  bool logInfo = false;

  // The package's player for playerId, looked up on first use and then kept; none while the
  // package has no such player.
  engine::GamepadPlayer* GamepadDevicePlayer();

  void UpdateKeyboardTimestamp(float& timeStamp) override { Stamp(engine::ControllerType::Keyboard, timeStamp); }
  void UpdateMouseTimestamp(float& timeStamp) override { Stamp(engine::ControllerType::Mouse, timeStamp); }
  void UpdateJoystickTimestamp(float& timeStamp) override { Stamp(engine::ControllerType::Joystick, timeStamp); }
  // The last active controller's name.
  std::optional<std::string> GetCurrentJoystickName() override;

 private:
  // Now, when the player's last active controller is of this type.
  void Stamp(engine::ControllerType type, float& timeStamp);

  engine::GamepadPlayer* gamepadDevicePlayer = nullptr;  // lives as long as the world's devices
};

}  // namespace wx
