/*
 * Keeps the text handed over by message, which the base class then tests, and announces after
 * storing it.
 */
#include "flow/conditions/switch_condition_string.h"

namespace wx {

SwitchConditionString::SwitchConditionString() {
  RegisterMessage("SetSourceString", &SwitchConditionString::SetSourceString);
}

void SwitchConditionString::SetSourceString(const std::string& value) {
  sourceString = value;
  OnConditionChanged();
}

}  // namespace wx
