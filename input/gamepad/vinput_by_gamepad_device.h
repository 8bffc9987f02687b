#pragma once
// Copies the actions of the gamepad device package into the virtual input registry every frame,
// under the same names; a remap makes a registry button read another of the package's buttons.
// Disabling the bridge resets the whole registry.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/input/gamepad_devices.h"

namespace wx {

class VinputByGamepadDevice : public engine::Behaviour {
 public:
  // The package's player and the registry's player.
  int playerId = 0;
  // Take the name lists from the package's declared actions at start.
  bool autoGetActionNames = false;
  std::vector<std::string> buttonNames;
  std::vector<std::string> axisNames;
  bool overrideValue = false;
  bool logInfo = false;

  // From now on the registry button buttonName reads the package's button remapButtonName (both
  // must be non-empty).
  void RemapButtons(const std::string& buttonName, const std::string& remapButtonName);
  // "Submit,Cancel" remaps Submit to Cancel; the text is split at every comma, untrimmed.
  void RemapButtonsCommaSeperated(const std::string& buttonNamesCommaSeperated);
  void RemoveRemapButton(const std::string& buttonName);

  engine::GamepadPlayer* GamepadDevicePlayer() const { return gamepadDevicePlayer; }

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::GamepadPlayer* gamepadDevicePlayer = nullptr;  // lives as long as the world's devices
  std::optional<std::map<std::string, std::string, std::less<>>> remapButtonsDict;
};

}  // namespace wx
