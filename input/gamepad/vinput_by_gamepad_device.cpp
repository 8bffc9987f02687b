/*
 * Feeds the virtual input registry from one player of the gamepad package. Start finds the player
 * and, if asked, fills the name lists; Update then reads each listed button and axis and writes it
 * to the registry under its own name. Remaps change only which package button is read, and may be
 * added or removed at any time between updates.
 */
#include "input/gamepad/vinput_by_gamepad_device.h"

#include "engine/format.h"
#include "engine/log.h"
#include "engine/world.h"
#include "input/vinput/vinput.h"

namespace wx {

namespace {
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}
}  // namespace

void VinputByGamepadDevice::RemapButtons(const std::string& buttonName, const std::string& remapButtonName) {
  if (buttonName.empty() || remapButtonName.empty()) return;
  // The map exists only once something is remapped; a second remap of the same button replaces the
  // first.
  if (!remapButtonsDict) remapButtonsDict.emplace();
  (*remapButtonsDict)[buttonName] = remapButtonName;
}

void VinputByGamepadDevice::RemapButtonsCommaSeperated(const std::string& buttonNamesCommaSeperated) {
  if (buttonNamesCommaSeperated.empty()) return;
  // Starting with one empty piece makes the count one more than the commas: "Submit" gives 1 piece
  // and is refused, "A,B,C" gives 3, of which the first two are used. "Submit," passes the count,
  // but RemapButtons ignores its empty second name.
  std::vector<std::string> pieces{""};
  for (char c : buttonNamesCommaSeperated) {
    if (c == ',')
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  if (pieces.size() < 2) {
    engine::Log::Warning("Failed to split 2 button names from " + buttonNamesCommaSeperated, this);
    return;
  }
  RemapButtons(pieces[0], pieces[1]);
}

void VinputByGamepadDevice::RemoveRemapButton(const std::string& buttonName) {
  if (buttonName.empty() || !remapButtonsDict) return;
  remapButtonsDict->erase(buttonName);
}

void VinputByGamepadDevice::Start() {
  engine::GamepadDevices& package = world().input().gamepads();
  // Update relies on the player found here and copies nothing while it is null.
  gamepadDevicePlayer = package.isReady() ? package.GetPlayer(playerId) : nullptr;
  if (!autoGetActionNames) return;
  // Names set by hand are dropped here, so the lists hold just the declared actions.
  buttonNames.clear();
  axisNames.clear();
  for (const engine::GamepadAction& action : package.actions()) {
    if (action.type == engine::GamepadActionType::Axis) axisNames.push_back(action.name);
    if (action.type == engine::GamepadActionType::Button) buttonNames.push_back(action.name);
  }
  if (logInfo) {
    engine::Log::Info(engine::Format("{0} buttons: {1}", static_cast<int>(buttonNames.size()), Joined(buttonNames)),
                      this);
    engine::Log::Info(engine::Format("{0} axes: {1}", static_cast<int>(axisNames.size()), Joined(axisNames)), this);
  }
}

void VinputByGamepadDevice::Update() {
  if (!gamepadDevicePlayer) return;
  for (const std::string& name : buttonNames) {
    // Only the name that is read changes; the value is still written under the listed name.
    std::string_view read = name;
    if (remapButtonsDict)
      if (auto it = remapButtonsDict->find(name); it != remapButtonsDict->end()) read = it->second;
    Vinput::SetButton(playerId, name, gamepadDevicePlayer->GetButton(read), overrideValue);
  }
  for (const std::string& name : axisNames)
    Vinput::SetAxis(playerId, name, gamepadDevicePlayer->GetAxis(name), overrideValue);
}

void VinputByGamepadDevice::OnDisable() { Vinput::ResetAllInputValues(); }

}  // namespace wx
