#pragma once
// The detector's sampler over the engine's own input: key and button presses, the mouse axes and
// the named stick axes. Keyboard and mouse are sampled only on platforms that have them.
#include <optional>
#include <string>
#include <string_view>

#include "input/method/input_method_detector_updater.h"

namespace wx {

class InputMethodDetectorLegacyInputUpdater : public InputMethodDetectorUpdater {
 public:
  // Two stick axes the engine's input table must define.
  static constexpr std::string_view JoystickHorizontalInputName = "Joystick Horizontal";
  static constexpr std::string_view JoystickVerticalInputName = "Joystick Vertical";

  // A stick movement counts as pad use.
  bool detectJoystickAxisMovement = true;
  // Mouse movement and clicks never count (games played without the mouse, where touching it
  // must not switch the method).
  bool ignoreMouse = false;
  bool logInfo = false;

  // A key or button went down, except that a frame that typed no text and pressed a pad or mouse
  // button counts for those alone: keys that type nothing (arrows, modifiers) count only then.
  void UpdateKeyboardTimestamp(float& timeStamp) override;
  // A mouse button went down, the mouse moved by more than 0.5 or the wheel turned.
  void UpdateMouseTimestamp(float& timeStamp) override;
  // A pad button went down, or the stick is out by more than 0.5.
  void UpdateJoystickTimestamp(float& timeStamp) override;
  // The first connected pad's name.
  std::optional<std::string> GetCurrentJoystickName() override;

 private:
  bool HasKeyboardAndMouse() const;
  bool AnyJoystickButtonDown();
  bool AnyMouseButtonDown();
};

}  // namespace wx
