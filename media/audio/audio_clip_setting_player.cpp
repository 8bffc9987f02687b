/*
 * Plays a clip setting on the component's own audio source, or through the global sound player
 * when it has none. Pause and Stop reach only the own source.
 */
#include "media/audio/audio_clip_setting_player.h"

#include "engine/math/mathf.h"
#include "media/audio/audio_source_extension_methods.h"
#include "media/audio/global_sound_player.h"

namespace wx {

void AudioClipSettingPlayer::SetVolumeScale(float scale) {
  volumeScale = engine::Mathf::Clamp01(scale);
  engine::AudioSource* source = MyAudio();
  // Carries the new scale to a sound already playing; otherwise it applies from the next play.
  if (source && source->isPlaying() && clipSetting) source->SetVolume(volumeScale * clipSetting->Volume());
}

void AudioClipSettingPlayer::SetAsset(AudioClipSettingAsset* asset) {
  if (!clipSetting) {
    clipSetting.emplace(asset);
  } else if (clipSetting->asset == asset) {
    // Returning here keeps a playing sound from starting over when the same asset is set again.
    return;
  } else {
    clipSetting->SetAsset(asset);
  }
  engine::AudioSource* source = MyAudio();
  // A playing source switches to the new sound at once, while a silent one stays silent.
  if (source && source->isPlaying()) AudioSourceExtensionMethods::Play(source, Setting(), volumeScale);
}

void AudioClipSettingPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void AudioClipSettingPlayer::OnDisable() {
  if (stopOnDisable) Stop();
}

void AudioClipSettingPlayer::Play() {
  if (engine::AudioSource* source = MyAudio())
    AudioSourceExtensionMethods::Play(source, Setting(), volumeScale);
  else
    GlobalSoundPlayer::PlaySound(Setting(), volumeScale);
}

void AudioClipSettingPlayer::PlayOneShot() {
  if (engine::AudioSource* source = MyAudio())
    AudioSourceExtensionMethods::PlayOneShot(source, Setting(), volumeScale);
  else
    GlobalSoundPlayer::PlaySound(Setting(), volumeScale);
}

void AudioClipSettingPlayer::PlayDelayed(float delay) {
  // The setting and scale are read when the delay ends, not now.
  Invoke([this] { Play(); }, delay);
}

void AudioClipSettingPlayer::StopDelayed() { CancelInvoke(); }

void AudioClipSettingPlayer::Pause() {
  if (engine::AudioSource* source = MyAudio()) source->Pause();
}

void AudioClipSettingPlayer::Stop() {
  if (engine::AudioSource* source = MyAudio()) source->Stop();
}

}  // namespace wx
