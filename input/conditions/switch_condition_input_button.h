#pragma once
// Holds while a button is held down (or, with buttonPressed off, while it is up): a virtual button
// of the first player, or a named button of the engine's input. It polls every frame and announces
// when the answer changes. It lives with the input rather than with the other conditions, since
// the input builds on the commands and conditions.
#include <string>

#include "flow/switches/switch_condition.h"

namespace wx {

class SwitchConditionInputButton : public SwitchCondition {
 public:
  std::string buttonName = "Submit";
  bool buttonPressed = true;
  // Read the virtual input of player 0; otherwise the engine's named buttons.
  bool useVinput = true;
  // Run-time state.
  bool lastHasMetCondition = false;

  SwitchConditionInputButton() = default;
  SwitchConditionInputButton(const SwitchConditionInputButton& other)
      : SwitchCondition(other),
        buttonName(other.buttonName),
        buttonPressed(other.buttonPressed),
        useVinput(other.useVinput) {}

  bool HasMetCondition() const override;
  std::string ConditionDescription() const override;

  void Update() override;
};

}  // namespace wx
