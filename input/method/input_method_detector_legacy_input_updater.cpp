/*
 * Stamps device use from the engine's key, button and axis state, in real time so that the stamps
 * can be compared. Keyboard and mouse are passed over outside the listed editor, desktop and web
 * platforms, while the pad is sampled everywhere. The keyboard check leans on the two button
 * checks, because the any-key flag alone does not tell which device was pressed.
 */
#include "input/method/input_method_detector_legacy_input_updater.h"

#include "engine/input/input_devices.h"
#include "engine/log.h"
#include "engine/world.h"

namespace wx {

namespace {

// The first key of the range that went down in this frame, or None.
engine::KeyCode FirstKeyDown(const engine::InputDevices& input, engine::KeyCode first, engine::KeyCode last) {
  // Both ends are included and the lowest pressed code wins; the range must have consecutive enum
  // values.
  for (int key = static_cast<int>(first); key <= static_cast<int>(last); ++key)
    if (input.GetKeyDown(static_cast<engine::KeyCode>(key))) return static_cast<engine::KeyCode>(key);
  return engine::KeyCode::None;
}

}  // namespace

bool InputMethodDetectorLegacyInputUpdater::HasKeyboardAndMouse() const {
  using engine::RuntimePlatform;
  switch (world().platform().platform) {
    case RuntimePlatform::WindowsEditor:
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::OSXPlayer:
    case RuntimePlatform::LinuxPlayer:
    case RuntimePlatform::WebGLPlayer:
      return true;
    default:
      return false;
  }
}

bool InputMethodDetectorLegacyInputUpdater::AnyJoystickButtonDown() {
  const auto key = FirstKeyDown(world().input(), engine::KeyCode::JoystickButton0, engine::KeyCode::JoystickButton19);
  if (key == engine::KeyCode::None) return false;
  if (logInfo) engine::Log::InfoFormat(this, "Detect Joystick Button {0} Down", key);
  return true;
}

bool InputMethodDetectorLegacyInputUpdater::AnyMouseButtonDown() {
  const auto key = FirstKeyDown(world().input(), engine::KeyCode::Mouse0, engine::KeyCode::Mouse6);
  if (key == engine::KeyCode::None) return false;
  if (logInfo) engine::Log::InfoFormat(this, "Detect Mouse Button {0} Down", key);
  return true;
}

void InputMethodDetectorLegacyInputUpdater::UpdateKeyboardTimestamp(float& timeStamp) {
  if (!HasKeyboardAndMouse()) return;
  const engine::InputDevices& input = world().input();
  if (!input.anyKeyDown()) return;
  const std::string& typed = input.inputString();
  // A click or pad press without text is left to its own device, but text typed in the same frame,
  // such as "a" during a click, still stamps the keyboard. The check does not look at ignoreMouse,
  // so an ignored click is not taken for a key either.
  if (typed.empty() && (AnyJoystickButtonDown() || AnyMouseButtonDown())) return;
  timeStamp = Now();
  if (logInfo)
    engine::Log::InfoFormat(this, "Detect keyboard key down [{0}] isNullOrEmpty = {1}", typed, typed.empty());
}

void InputMethodDetectorLegacyInputUpdater::UpdateMouseTimestamp(float& timeStamp) {
  if (ignoreMouse || !HasKeyboardAndMouse()) return;
  const engine::InputDevices& input = world().input();
  if (AnyMouseButtonDown()) {
    timeStamp = Now();
    if (logInfo) engine::Log::Info("Detect mouse button down", this);
    return;
  }
  // The length over both axes counts: 0.4 on each gives about 0.57 and passes, while 0.5 on one
  // axis alone does not.
  const float movement = engine::Vector2(input.GetAxis("Mouse X"), input.GetAxis("Mouse Y")).magnitude();
  if (movement > 0.5f) {
    timeStamp = Now();
    if (logInfo) engine::Log::InfoFormat(this, "Detect mouse movement ({0})", movement);
    return;
  }
  // Turning the wheel either way counts, hence the test against zero.
  if (const float scroll = input.GetAxis("Mouse ScrollWheel"); scroll != 0) {
    timeStamp = Now();
    if (logInfo) engine::Log::InfoFormat(this, "Detect mouse scroll wheel ({0}:f2)", scroll);
  }
}

void InputMethodDetectorLegacyInputUpdater::UpdateJoystickTimestamp(float& timeStamp) {
  if (AnyJoystickButtonDown()) {
    timeStamp = Now();
    return;
  }
  // Without axis detection only buttons count, and the two named axes are not read.
  if (!detectJoystickAxisMovement) return;
  const engine::InputDevices& input = world().input();
  const engine::Vector2 stick(input.GetAxis(JoystickHorizontalInputName), input.GetAxis(JoystickVerticalInputName));
  const float deflection = stick.magnitude();
  if (deflection > 0.5f) {
    timeStamp = Now();
    // The vector's own text has two decimals.
    if (logInfo)
      engine::Log::InfoFormat(this, "Detect Joystick Axis Movement {0} ({1:f2})", stick.ToString(), deflection);
  }
}

std::optional<std::string> InputMethodDetectorLegacyInputUpdater::GetCurrentJoystickName() {
  const auto& names = world().input().GetJoystickNames();
  // The first name can still be an empty string, which GetCurrentJoystickInputMethod treats like
  // no name.
  if (names.empty()) return std::nullopt;
  return names.front();
}

}  // namespace wx
