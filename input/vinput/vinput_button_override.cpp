/*
 * Writes the stored state to Vinput once per frame, so a change made through the SetButton message
 * takes effect at the next Update.
 */
#include "input/vinput/vinput_button_override.h"

#include "input/vinput/vinput.h"

namespace wx {

VinputButtonOverride::VinputButtonOverride() { RegisterMessage("SetButton", &VinputButtonOverride::SetButton); }

void VinputButtonOverride::Update() { Vinput::SetButton(playerId, ButtonName(), button, overrideValue); }

void VinputButtonOverride::OnDisable() { Vinput::SetButton(playerId, ButtonName(), false, overrideValue); }

}  // namespace wx
