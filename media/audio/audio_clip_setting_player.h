#pragma once
// Plays one sound setting on the audio source of its object, or on the global sound channel when
// the object has none.
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "media/audio/audio_clip_setting.h"

namespace wx {

class AudioClipSettingPlayer : public engine::Behaviour {
 public:
  // Callers replace it before playing; none plays nothing.
  std::optional<AudioClipSetting> clipSetting{std::in_place};
  float volumeScale = 1;
  bool playOnAwake = true;
  bool stopOnDisable = false;

  std::optional<AudioClipSetting>& ClipSetting() { return clipSetting; }
  void SetClipSetting(std::optional<AudioClipSetting> setting) { clipSetting = std::move(setting); }
  // The source on its own object, looked up at each use.
  engine::AudioSource* MyAudio() const { return GetComponent<engine::AudioSource>(); }

  float VolumeScale() const { return volumeScale; }
  // Clamped to 0..1; a playing own source takes the new volume at once.
  void SetVolumeScale(float scale);
  // The setting's asset; none without a setting.
  AudioClipSettingAsset* Asset() const { return clipSetting ? clipSetting->Asset() : nullptr; }
  // Points the setting (made when there is none) at the asset; a playing own source then plays
  // the new sound in place of the old. The same asset again changes nothing.
  void SetAsset(AudioClipSettingAsset* asset);

  void OnEnable() override;
  void OnDisable() override;

  void Play();
  void PlayOneShot();
  // Play() after that many seconds of game time; StopDelayed cancels every one still to come.
  void PlayDelayed(float delay);
  void StopDelayed();
  // Act on the own source only.
  void Pause();
  void Stop();

 private:
  IAudioClipSetting* Setting() { return clipSetting ? &*clipSetting : nullptr; }
};

}  // namespace wx
