/*
 * Passes a pair of motor strengths on to the player's pads, and in last-active mode remembers the
 * pad it drove, so that a change of pad does not leave the old one vibrating.
 */
#include "input/gamepad/gamepad_device_vibrator.h"

#include "engine/world.h"

namespace wx {

engine::GamepadPlayer* GamepadDeviceVibrator::GamepadDevicePlayer() {
  engine::GamepadDevices& package = world().input().gamepads();
  if (!package.isReady()) {
    gamepadDevicePlayer = nullptr;
    return nullptr;
  }
  if (!gamepadDevicePlayer) gamepadDevicePlayer = package.GetPlayer(playerId);
  return gamepadDevicePlayer;
}

void GamepadDeviceVibrator::Apply(engine::GamepadController& pad, engine::Vector2 intensity) {
  // Compares squares, which needs no root: a length of 1e-5 squared is 1e-10.
  if (intensity.sqrMagnitude() < 1e-10f)
    pad.StopVibration();
  else
    pad.SetVibration(intensity.x, intensity.y);
}

void GamepadDeviceVibrator::SetVibrationIntensity(engine::Vector2 intensity) {
  engine::GamepadPlayer* player = GamepadDevicePlayer();
  if (!player) return;
  if (vibrateTarget == VibrateTarget::All) {
    for (const auto& pad : player->joysticks()) Apply(*pad, intensity);
    return;
  }
  auto pad = player->lastActiveController();
  // A keyboard or mouse used last counts as no pad, so the pad driven before is stopped below.
  if (pad && pad->type() != engine::ControllerType::Joystick) pad = nullptr;
  if (lastVibrateActiveJoystick && lastVibrateActiveJoystick != pad)
    Apply(*lastVibrateActiveJoystick, engine::Vector2::zero);
  if (pad) Apply(*pad, intensity);
  lastVibrateActiveJoystick = std::move(pad);
}

}  // namespace wx
