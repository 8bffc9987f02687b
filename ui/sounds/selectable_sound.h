#pragma once
// The sounds of a selectable. So far: the select sound, with the mute flag that code moving the
// selection by itself switches around its own selections.
#include "engine/component.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_handlers.h"
#include "media/audio/audio_clip_setting.h"
#include "ui/selection/select_sound_muting.h"

namespace wx {

class SelectableSound : public engine::Behaviour, public engine::ISelectHandler, public IMutableSelectSound {
 public:
  struct SoundSetting {
    bool mute = false;
    AudioClipSetting clipSetting;
  };

  SoundSetting select;

  bool MuteSelect() const override { return select.mute; }
  void SetMuteSelect(bool mute) override { select.mute = mute; }

  // Plays the select sound unless it is muted or the selectable on this object is missing or not
  // interactable by its own flag.
  void OnSelect(engine::BaseEventData& eventData) override;

 private:
  void Play(SoundSetting& setting);
};

}  // namespace wx
