/*
 * Both the description and the check walk the same lists through AnyVinputName, where the
 * callback's return value decides whether the walk stops.
 */
#include "input/vinput/switch_condition_has_any_vinput.h"

#include <string_view>

#include "input/vinput/vinput.h"

namespace wx {

std::string SwitchConditionHasAnyVinput::ConditionDescription() const {
  std::string names;
  // Returns false even after adding a name, because true would end the walk at the first one.
  const auto add = [&names](std::string_view name) {
    if (name.empty()) return false;
    if (!names.empty()) names += ", ";
    names += name;
    return false;
  };
  AnyVinputName(buttonActions, buttonNames, add);
  AnyVinputName(axisActions, axisNames, add);
  if (names.empty()) return "无合法Vinput输入名，永远为false!";
  return "存在下列输入（" + names + "）";
}

void SwitchConditionHasAnyVinput::CheckHasAnyVinput(bool forced) {
  const bool found = AnyVinputName(buttonActions, buttonNames,
                                   [](std::string_view name) { return !name.empty() && Vinput::GetButton(0, name); }) ||
                     AnyVinputName(axisActions, axisNames, [](std::string_view name) {
                       // An empty name is skipped before the read, because reading would create a
                       // registry entry for it.
                       return !name.empty() && Vinput::GetAxis(0, name) != 0;
                     });
  if (!forced && found == hasAnyVinput) return;
  // Stored before the announcement, so that a listener asking HasMetCondition gets the new answer.
  hasAnyVinput = found;
  OnConditionChanged();
}

}  // namespace wx
