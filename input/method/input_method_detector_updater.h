#pragma once
// The sampler of an input-method detector: it stamps the keyboard, mouse and pad use of the frame
// and names the family of the pad in use. One kind reads the engine's input, another the gamepad
// device package; the detector takes the one on its object.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "input/method/input_method.h"

namespace wx {

class InputMethodDetectorUpdater : public engine::Behaviour {
 public:
  // Names a pad's family by a part of its name.
  struct JoystickTypeByName {
    InputMethod joystickInputMethod = InputMethod::Joystick;
    std::string joystickName;

    // Containment rather than equality: the system numbers the names of several pads of a kind.
    bool IsJoystickNameValid(std::string_view targetJoystickName) const {
      return targetJoystickName.find(joystickName) != std::string_view::npos;
    }
  };

  // Looked at in order; the first row whose name the pad's name contains wins.
  std::vector<JoystickTypeByName> joystickTypeByNames = {
      {InputMethod::JoystickXbox, "Xbox"},
      {InputMethod::JoystickPS5, "DualSense Wireless Controller"},
      {InputMethod::JoystickPS4, "Wireless Controller"},
      {InputMethod::JoystickSwitch, "Joy-Con"},
  };

  // Each sets the stamp to now when its device was used in this frame.
  virtual void UpdateKeyboardTimestamp(float& timeStamp) = 0;
  virtual void UpdateMouseTimestamp(float& timeStamp) = 0;
  virtual void UpdateJoystickTimestamp(float& timeStamp) = 0;
  // The name of the pad in use, or none.
  virtual std::optional<std::string> GetCurrentJoystickName() = 0;

  // The pad family: by the console the game runs on, else by the pad's name; Joystick when
  // neither tells.
  InputMethod GetCurrentJoystickInputMethod();
  void ClearJoystickTypeByNames() { joystickTypeByNames.clear(); }

 protected:
  // Seconds of real time since start-up.
  float Now() const;
};

}  // namespace wx
