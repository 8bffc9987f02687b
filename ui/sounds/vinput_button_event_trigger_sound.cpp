/*
 * Ties the trigger found on its object at enabling to the sound player; with no trigger there,
 * nothing is listened to and no sound comes.
 */
#include "ui/sounds/vinput_button_event_trigger_sound.h"

#include "engine/game_object.h"
#include "ui/sounds/interface_sound.h"

namespace wx {

void VinputButtonEventTriggerSound::OnEnable() {
  if (VinputButtonEventTrigger* trigger = GetComponent<VinputButtonEventTrigger>())
    ListenWhileEnabled(trigger->onButtonDown, this, &VinputButtonEventTriggerSound::HandleButtonDown);
}

void VinputButtonEventTriggerSound::HandleButtonDown() { PlayInterfaceSound(*this, buttonDown); }

}  // namespace wx
