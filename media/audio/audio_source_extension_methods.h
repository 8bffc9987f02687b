#pragma once
// Plays a sound setting on an audio source: the setting's play check first, then its clip, volume
// and pitch. Missing sources, settings and clips do nothing, silently.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "media/audio/i_audio_clip_setting.h"

namespace wx::AudioSourceExtensionMethods {

// Puts the setting's clip, volume (times the scale) and pitch on the source and plays it from the
// start when there is a clip.
void Play(engine::AudioSource* audioSource, IAudioClipSetting* audioClipSetting, float volumeScale = 1);
// A one-shot of the setting's clip at its volume times the scale and its pitch.
void PlayOneShot(engine::AudioSource* audioSource, IAudioClipSetting* audioClipSetting, float volumeScale = 1);
// A pitch of exactly 1 plays on the source itself, over what it plays. Any other pitch plays on a
// temporary "temp audio" child that copies how the source is heard, and is destroyed after the
// clip's length (not stretched by the pitch).
void PlayOneShot(engine::AudioSource* audioSource, engine::AudioClip* clip, float volumeScale, float pitch);

}  // namespace wx::AudioSourceExtensionMethods
