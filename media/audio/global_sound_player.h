#pragma once
// The global "Sound" channel: one-shots that any code plays without an audio source of its own.
// The channel is made on first use and survives scene loads; one per world.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "media/audio/i_audio_clip_setting.h"

namespace wx {

class GlobalSoundPlayer {
 public:
  // The channel's source; a new channel when there is none or it was destroyed.
  static engine::AudioSource* Audio();

  // The setting's play check, then a one-shot of its clip at its volume times the scale and its
  // pitch. The channel is made even when the setting then refuses to play.
  static void PlaySound(IAudioClipSetting* audioClipSetting, float volumeScale);
  // Nothing (and no channel made) for a missing clip; a pitch other than 1 plays on a temporary
  // child of the channel.
  static void PlaySound(engine::AudioClip* audioClip, float volume = 1, float pitch = 1);
};

}  // namespace wx
