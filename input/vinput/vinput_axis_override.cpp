/*
 * Writes axisValue to Vinput once per frame, so a value set through the SetAxisValue message takes
 * effect at the next Update.
 */
#include "input/vinput/vinput_axis_override.h"

#include "input/vinput/vinput.h"

namespace wx {

VinputAxisOverride::VinputAxisOverride() { RegisterMessage("SetAxisValue", &VinputAxisOverride::SetAxisValue); }

void VinputAxisOverride::Update() { Vinput::SetAxis(playerId, AxisName(), axisValue, overrideValue); }

void VinputAxisOverride::OnDisable() { Vinput::SetAxis(playerId, AxisName(), 0, overrideValue); }

}  // namespace wx
