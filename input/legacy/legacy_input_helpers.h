#pragma once
// Small components over the engine's own keys and axes rather than the virtual registry: a key
// sequence combo, a typed-character combo, an axis that acts as a repeating button, and the switch
// of the engine's touches-as-mouse option.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/input/key_code.h"
#include "engine/scene_event.h"

namespace wx {

// Keys pressed one after another: each expected key advances, another key starts over; the last
// one raises onComboComplete and starts over.
class ButtonCombo : public engine::Behaviour {
 public:
  std::vector<engine::KeyCode> buttonSequence;
  engine::SceneEvent<void> onComboComplete;
  int currentInputIndex = 0;

  void Update() override;
};

// The characters of a text typed one per frame.
class KeyCharCombo : public engine::Behaviour {
 public:
  std::string comboString = "combo";
  engine::SceneEvent<void> onComboComplete;
  // In characters of comboString.
  int currentInputIndex = 0;

  void Update() override;
};

// An axis pushed to its threshold clicks at once, then again after repeatDelay and every
// repeatInterval while it stays there (game time).
class InputAxisButton : public engine::Behaviour {
 public:
  std::string axisName = "Horizontal";
  float pressMinAxisValue = 1;
  // Pressed toward the negative end.
  bool invert = false;
  float repeatDelay = 0.5f;
  float repeatInterval = 0.2f;
  // Not read while the event system's current input module is missing or disabled.
  bool activeByInputModule = true;
  // Read player 0's virtual axis instead of the engine's.
  bool useVinput = false;
  engine::SceneEvent<void> onPress;
  engine::SceneEvent<void> onRelease;
  bool logInfo = false;
  engine::Event<InputAxisButton*> Clicked;

  bool IsPressed() const { return isPressed; }
  void OnReleased() { onRelease.Invoke(); }

  void Update() override;

 private:
  bool CanRead() const;
  float Read() const;
  void Click();

  bool isPressed = false;
  float timeSinceLastClick = 0;
  int repeatTimes = 0;
};

class LegacyInputAgent : public engine::Behaviour {
 public:
  // Touches also count as the mouse (the first finger as its left button).
  void SetSimulateMouseWithTouches(bool value);
};

}  // namespace wx
