#pragma once
// The engine's named axes and buttons: one table of entries by name, as a game's input settings
// define them. Several entries may share a name; reading the name takes the entry whose value is
// largest in size (a stick and the arrow keys both feeding "Horizontal").
#include <string>
#include <vector>

#include "engine/enum_names.h"
#include "engine/input/key_code.h"

namespace engine {

struct InputAxis {
  enum class Source {
    // Positive and negative keys; GetAxis eases toward the keys' target, GetAxisRaw is -1, 0 or 1.
    Keys = 0,
    // The mouse's movement in this frame (pixels × sensitivity), horizontal or vertical.
    MouseX = 1,
    MouseY = 2,
    // The scroll wheel's vertical movement in this frame × sensitivity.
    MouseScrollWheel = 3,
    // A stick or trigger: the value set through InputDevices::SetAxis.
    Analog = 4,
  };
  ENGINE_ENUM_NAMES(Source, "InputAxis.Source", Keys, MouseX, MouseY, MouseScrollWheel, Analog)

  std::string name;
  Source source = Source::Keys;
  // Keys: the positive keys are also what GetButton reads, whatever the source.
  KeyCode positiveKey = KeyCode::None;
  KeyCode negativeKey = KeyCode::None;
  KeyCode altPositiveKey = KeyCode::None;
  KeyCode altNegativeKey = KeyCode::None;
  // Keys: units per second back to 0 when no key is held (0: at once).
  float gravity = 0;
  // Analog: values smaller than this in size read 0.
  float dead = 0;
  // Keys: units per second toward the keys' target (0: at once); other sources: the scale.
  float sensitivity = 1;
  // Keys: pressing the opposite direction starts from 0 instead of easing through it.
  bool snap = false;
  bool invert = false;
};

// The table a new world starts with: "Horizontal", "Vertical" (keys and stick), "Fire", "Jump",
// "Submit", "Cancel", "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Joystick Horizontal" and
// "Joystick Vertical".
std::vector<InputAxis> DefaultInputAxes();

}  // namespace engine
