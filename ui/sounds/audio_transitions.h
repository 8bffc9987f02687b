#pragma once
// Transitions of a sound's volume: out volume + (in volume - out volume) x progress, the progress
// clamped to 0..1. With auto control the sound also starts as the volume comes up and pauses or
// stops once it is down.
#include "engine/component.h"
#include "engine/enum_names.h"
#include "media/audio/audio_clip_setting.h"
#include "transitions/transition_widget.h"
#include "transitions/value_transition_manager.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace wx {

class AudioClipSettingPlayer;

// The audio source of its object: plays as the in move starts, pauses or stops once out.
class AudioTransitionManager : public ValueTransitionManager {
 public:
  enum class AutoControlTypes { None = 0, AutoPlayStop = 1, AutoPlayPause = 2 };
  ENGINE_ENUM_NAMES(AutoControlTypes, "AudioTransitionManager.AutoControlTypes", None, AutoPlayStop, AutoPlayPause)

  AudioClipSetting inAudioSetting;
  AudioClipSetting outAudioSetting{nullptr, 0, 1};
  AutoControlTypes autoControl = AutoControlTypes::None;

  float VolumeIn() const { return inAudioSetting.volume; }
  void SetVolumeIn(float volume) { inAudioSetting.volume = volume; }
  float VolumeOut() const { return outAudioSetting.volume; }
  void SetVolumeOut(float volume) { outAudioSetting.volume = volume; }

  void Awake() override;
  // Authoring reset: in on easeInCubic, out on easeOutCubic.
  void Reset();

 protected:
  void OnProgressValueUpdated(float progress) override;

 private:
  void OnInStarted(TransitionManager*, bool, StateTypes);
  void OnOutCompleted(TransitionManager*, bool, StateTypes);
};

// The volume scale of the sound setting player on its object when there is one, else the volume
// of its audio source (chosen at the first update).
class AudioTransitionWidget : public TransitionWidget {
 public:
  using AutoControlTypes = AudioTransitionManager::AutoControlTypes;

  AudioClipSetting inAudioSetting;
  AudioClipSetting outAudioSetting{nullptr, 0, 1};
  AutoControlTypes autoControl = AutoControlTypes::None;

  float VolumeIn() const { return inAudioSetting.volume; }
  // Clamped to 0..1; a change is heard at once.
  void SetVolumeIn(float volume);
  float VolumeOut() const { return outAudioSetting.volume; }
  void SetVolumeOut(float volume);

  void UpdateTransitionProgress(float progress) override;
  void SaveStateProperties(bool isIn) override;
  // Authoring reset: the in volume is the source's.
  void Reset();

 private:
  float Volume();
  void SetVolume(float volume);

  bool chosen_ = false;
  engine::Ref<AudioClipSettingPlayer> player_;
};

}  // namespace wx
