/*
 * Forwards the UI's queries to the registry for playerId; an id outside the registry's range reads
 * 0 or false.
 */
#include "input/vinput/ui_vinput.h"

#include "input/vinput/vinput.h"

namespace wx {

float UiVinput::GetAxisRaw(std::string_view axisName) { return Vinput::GetAxis(playerId, axisName); }

bool UiVinput::GetButtonDown(std::string_view buttonName) { return Vinput::GetButtonDown(playerId, buttonName); }

}  // namespace wx
