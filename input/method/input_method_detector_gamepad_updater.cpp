/*
 * Turns the last active controller of one gamepad player into device stamps and a pad name. The
 * three stamp methods share Stamp, which writes the time only when that controller has the asked
 * type, so the other devices keep their older stamps. The player is looked up lazily and may be
 * absent; then nothing is stamped and no name is given.
 */
#include "input/method/input_method_detector_gamepad_updater.h"

#include "engine/input/input_devices.h"
#include "engine/log.h"
#include "engine/world.h"

namespace wx {

InputMethodDetectorGamepadUpdater::InputMethodDetectorGamepadUpdater() {
  // Replaces the inherited rows as a whole.
  joystickTypeByNames = {
      {InputMethod::JoystickXbox, "XInput Gamepad"},
      {InputMethod::JoystickPS4, "Sony DualShock 4"},
      {InputMethod::JoystickPS5, "Sony DualSense"},
  };
}

engine::GamepadPlayer* InputMethodDetectorGamepadUpdater::GamepadDevicePlayer() {
  // A failed lookup is not kept, so the next call tries again; after a success a changed playerId
  // has no effect.
  if (!gamepadDevicePlayer) gamepadDevicePlayer = world().input().gamepads().GetPlayer(playerId);
  return gamepadDevicePlayer;
}

void InputMethodDetectorGamepadUpdater::Stamp(engine::ControllerType type, float& timeStamp) {
  engine::GamepadPlayer* player = GamepadDevicePlayer();
  if (!player) return;
  const auto controller = player->lastActiveController();
  if (!controller || controller->type() != type) return;
  timeStamp = Now();
  if (logInfo) engine::Log::InfoFormat(this, "{0} {1} updated to {2}", type, "timeStamp", timeStamp);
}

std::optional<std::string> InputMethodDetectorGamepadUpdater::GetCurrentJoystickName() {
  engine::GamepadPlayer* player = GamepadDevicePlayer();
  const auto controller = player ? player->lastActiveController() : nullptr;
  if (!controller) return std::nullopt;
  if (logInfo)
    engine::Log::InfoFormat(this,
                            "Curernt joystick name = {0}, hardwareName = {1}, hardwareIdentifier = {2}, "
                            "hardwareTypeGuid = {3}, id.controllerType = {4}",
                            controller->name(), controller->hardwareName(), controller->hardwareIdentifier(),
                            controller->hardwareTypeGuid(), controller->type());
  return controller->name();
}

}  // namespace wx
