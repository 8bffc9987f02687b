/*
 * Turns a sound setting into calls on an audio source. Play takes over the source's clip, volume
 * and pitch, whereas the one-shot overloads leave those as they are. The setting overload of
 * PlayOneShot resolves clip, volume and pitch and hands them to the clip overload, which chooses
 * between the source and a temporary child.
 */
#include "media/audio/audio_source_extension_methods.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace wx::AudioSourceExtensionMethods {

void Play(engine::AudioSource* audioSource, IAudioClipSetting* audioClipSetting, float volumeScale) {
  // The play check comes last because it may count an allowed play; a dead source must not use one
  // up.
  if (!engine::IsAlive(audioSource) || !audioClipSetting || !audioClipSetting->CheckCanPlay()) return;
  audioSource->SetClip(audioClipSetting->Clip());
  audioSource->SetVolume(audioClipSetting->Volume() * volumeScale);
  audioSource->SetPitch(audioClipSetting->Pitch());
  // Tests the clip now on the source, since reading the setting again could draw a different one.
  if (audioSource->clip()) audioSource->Play();
}

void PlayOneShot(engine::AudioSource* audioSource, IAudioClipSetting* audioClipSetting, float volumeScale) {
  if (!engine::IsAlive(audioSource) || !audioClipSetting || !audioClipSetting->CheckCanPlay()) return;
  // Read once, so the clip tested for life, played and measured for its length is the same draw.
  engine::AudioClip* clip = audioClipSetting->Clip();
  const float volume = audioClipSetting->Volume();
  const float pitch = audioClipSetting->Pitch();
  PlayOneShot(audioSource, clip, volume * volumeScale, pitch);
}

void PlayOneShot(engine::AudioSource* audioSource, engine::AudioClip* clip, float volumeScale, float pitch) {
  if (!engine::IsAlive(clip) || !engine::IsAlive(audioSource)) return;
  if (pitch == 1) {
    audioSource->PlayOneShot(clip, volumeScale);
    return;
  }
  // The source's own pitch is left alone: the other pitch goes to a source of its own.
  engine::GameObject* owner = audioSource->gameObject();
  engine::GameObject* temp = engine::GameObject::Create("temp audio", owner);
  // Placed where the owner is, so distance and direction sound the same as from the source itself.
  temp->transform()->SetPosition(owner->transform()->position());
  auto* tempSource = temp->AddComponent<engine::AudioSource>();
  tempSource->SetPitch(pitch);
  tempSource->SetLoop(false);
  tempSource->SetPriority(audioSource->priority());
  tempSource->SetSpread(audioSource->spread());
  tempSource->SetSpatialBlend(audioSource->spatialBlend());
  tempSource->SetRolloffMode(audioSource->rolloffMode());
  tempSource->SetMaxDistance(audioSource->maxDistance());
  tempSource->SetMinDistance(audioSource->minDistance());
  tempSource->SetDopplerLevel(audioSource->dopplerLevel());
  tempSource->SetOutputAudioMixerGroup(audioSource->outputAudioMixerGroup());
  tempSource->SetMute(audioSource->mute());
  tempSource->PlayOneShot(clip, volumeScale);
  engine::Destroy(temp, clip->length());
}

}  // namespace wx::AudioSourceExtensionMethods
