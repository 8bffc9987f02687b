#pragma once
// Plays a sound at every button down of the virtual-button trigger on its own object, repeats
// included: on the object's audio source when it has one, else on the global sound channel.
#include "engine/component.h"
#include "engine/object.h"
#include "input/vinput/vinput_button_event_trigger.h"
#include "media/audio/audio_clip_setting.h"

namespace wx {

class VinputButtonEventTriggerSound : public engine::Behaviour {
 public:
  AudioClipSetting buttonDown;

  // Listens to the trigger while enabled.
  void OnEnable() override;

 private:
  void HandleButtonDown();
};

}  // namespace wx
