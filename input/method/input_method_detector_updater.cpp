/*
 * Chooses a pad family in two steps, console platform first and name table second, and supplies
 * the clock for the stamps.
 */
#include "input/method/input_method_detector_updater.h"

#include "engine/world.h"

namespace wx {

InputMethod InputMethodDetectorUpdater::GetCurrentJoystickInputMethod() {
  using engine::RuntimePlatform;
  switch (world().platform().platform) {
    case RuntimePlatform::XboxOne:
    case RuntimePlatform::GameCoreXboxSeries:
      return InputMethod::JoystickXbox;
    case RuntimePlatform::PS4:
      return InputMethod::JoystickPS4;
    case RuntimePlatform::PS5:
      return InputMethod::JoystickPS5;
    case RuntimePlatform::Switch:
      return InputMethod::JoystickSwitch;
    default:
      break;
  }
  // An empty table skips the name query altogether.
  if (joystickTypeByNames.empty()) return InputMethod::Joystick;
  const std::optional<std::string> name = GetCurrentJoystickName();
  if (!name || name->empty()) return InputMethod::Joystick;
  // Row order matters: "DualSense Wireless Controller" also contains "Wireless Controller", so in
  // the default table the PS5 row must precede the PS4 one.
  for (const JoystickTypeByName& row : joystickTypeByNames)
    if (row.IsJoystickNameValid(*name)) return row.joystickInputMethod;
  return InputMethod::Joystick;
}

float InputMethodDetectorUpdater::Now() const { return static_cast<float>(world().time().realtimeSinceStartup()); }

}  // namespace wx
