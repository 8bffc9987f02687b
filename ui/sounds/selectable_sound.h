#pragma once
// The sounds of a selectable: one when it is selected, one when a pointer enters it (hover), one
// when it is submitted or pressed (or clicked, as `pointerSubmitEvent` says). Each has a mute flag
// that code moving the selection by itself switches around its own selections. A selectable that
// is not interactable by its own flag makes no sound, unless a sound is forced.
//
// The sounds play as one-shots on the audio source of the object, or on the global sound channel
// when it has none. With `createAudioInstance`, each plays on a new object of its own with a copy
// of the source, which outlives the selectable (a button that closes its own panel still sounds).
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_handlers.h"
#include "media/audio/audio_clip_setting.h"
#include "ui/selection/select_sound_muting.h"

namespace wx {

class SelectableSound : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerClickHandler,
                        public engine::IPointerEnterHandler,
                        public engine::ISubmitHandler,
                        public engine::ISelectHandler,
                        public IMutableSelectSound {
 public:
  enum class PointerSubmitEvent { PointerDown = 0, PointerClick = 1 };
  ENGINE_ENUM_NAMES(PointerSubmitEvent, "SelectableSound.PointerSubmitEvent", PointerDown, PointerClick)

  struct SoundSetting {
    bool mute = false;
    AudioClipSetting clipSetting;
  };

  SoundSetting select;
  SoundSetting submit;
  PointerSubmitEvent pointerSubmitEvent = PointerSubmitEvent::PointerDown;
  SoundSetting hover;
  bool createAudioInstance = false;

  bool MuteSelect() const override { return select.mute; }
  void SetMuteSelect(bool mute) override { select.mute = mute; }
  bool MuteSubmit() const { return submit.mute; }
  void SetMuteSubmit(bool mute) { submit.mute = mute; }
  bool MuteHover() const { return hover.mute; }
  void SetMuteHover(bool mute) { hover.mute = mute; }
  // The shared settings asset that overrides each sound's clip setting.
  AudioClipSettingAsset* SelectAudioAsset() const { return select.clipSetting.Asset(); }
  void SetSelectAudioAsset(AudioClipSettingAsset* asset) { select.clipSetting.SetAsset(asset); }
  AudioClipSettingAsset* SubmitAudioAsset() const { return submit.clipSetting.Asset(); }
  void SetSubmitAudioAsset(AudioClipSettingAsset* asset) { submit.clipSetting.SetAsset(asset); }
  AudioClipSettingAsset* HoverAudioAsset() const { return hover.clipSetting.Asset(); }
  void SetHoverAudioAsset(AudioClipSettingAsset* asset) { hover.clipSetting.SetAsset(asset); }

  void PlaySubmitSound() { Play(submit, false); }
  void ForcePlaySubmitSound() { Play(submit, true); }
  void PlayHoverSound() { Play(hover, false); }
  void ForcePlayHoverSound() { Play(hover, true); }

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnSubmit(engine::BaseEventData& eventData) override;
  void OnSelect(engine::BaseEventData& eventData) override;

 private:
  void Play(SoundSetting& setting, bool force);
  void PlayOnInstance(engine::AudioSource& source, SoundSetting& setting);
};

}  // namespace wx
