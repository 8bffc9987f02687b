/*
 * Compares the button's present state with the wanted one, and remembers the last answer so that
 * listeners hear only of changes.
 */
#include "input/conditions/switch_condition_input_button.h"

#include "engine/format.h"
#include "engine/world.h"
#include "input/vinput/vinput.h"

namespace wx {

bool SwitchConditionInputButton::HasMetCondition() const {
  const bool held = useVinput ? Vinput::GetButton(buttonName) : world().input().GetButton(buttonName);
  return held == buttonPressed;
}

std::string SwitchConditionInputButton::ConditionDescription() const {
  return engine::Format("{0}输入按键[{1}]处于{2}状态", useVinput ? "Vinput" : "Input", buttonName,
                        buttonPressed ? "按下" : "抬起");
}

void SwitchConditionInputButton::Update() {
  const bool hasMet = HasMetCondition();
  // The remembered answer starts false, so a condition already met at the first Update is
  // announced, while one not met stays silent.
  if (hasMet == lastHasMetCondition) return;
  lastHasMetCondition = hasMet;
  OnConditionChanged();
}

}  // namespace wx
