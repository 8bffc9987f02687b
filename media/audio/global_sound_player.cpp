/*
 * Keeps one shared source per world and sends sounds to it as one-shots, so they can overlap
 * without cutting each other off.
 */
#include "media/audio/global_sound_player.h"

#include "engine/world.h"
#include "media/audio/audio_source_extension_methods.h"
#include "media/audio/global_audio_player.h"

namespace wx {

namespace {
engine::PerWorld<engine::Ref<engine::AudioSource>> gSoundChannel;
}

engine::AudioSource* GlobalSoundPlayer::Audio() {
  engine::Ref<engine::AudioSource>& channel = *gSoundChannel;
  // The handle reads as none once its source is destroyed, which makes the next use build a new
  // channel.
  if (!channel) channel = GlobalAudioPlayer::GetAudioByName("Sound");
  return channel.get();
}

void GlobalSoundPlayer::PlaySound(IAudioClipSetting* audioClipSetting, float volumeScale) {
  AudioSourceExtensionMethods::PlayOneShot(Audio(), audioClipSetting, volumeScale);
}

void GlobalSoundPlayer::PlaySound(engine::AudioClip* audioClip, float volume, float pitch) {
  if (!engine::IsAlive(audioClip)) return;
  AudioSourceExtensionMethods::PlayOneShot(Audio(), audioClip, volume, pitch);
}

}  // namespace wx
