#include "ui/sounds/vinput_button_event_trigger_sound.h"

#include "engine/game_object.h"
#include "ui/sounds/interface_sound.h"

namespace wx {

void VinputButtonEventTriggerSound::OnEnable() {
  trigger_ = GetComponent<VinputButtonEventTrigger>();
  if (trigger_) trigger_->onButtonDown.AddListener(this, &VinputButtonEventTriggerSound::HandleButtonDown);
}

void VinputButtonEventTriggerSound::OnDisable() {
  if (trigger_) trigger_->onButtonDown.RemoveListener(this, &VinputButtonEventTriggerSound::HandleButtonDown);
  trigger_ = nullptr;
}

void VinputButtonEventTriggerSound::HandleButtonDown() { PlayInterfaceSound(*this, buttonDown); }

}  // namespace wx
