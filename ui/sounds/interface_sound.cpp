/*
 * Chooses the output anew on each call, so an audio source added to or removed from the owner
 * counts from the next sound on.
 */
#include "ui/sounds/interface_sound.h"

#include "engine/audio/audio_source.h"
#include "media/audio/audio_source_extension_methods.h"
#include "media/audio/global_sound_player.h"

namespace wx {

void PlayInterfaceSound(const engine::Component& owner, IAudioClipSetting& setting) {
  if (engine::AudioSource* source = owner.GetComponent<engine::AudioSource>())
    AudioSourceExtensionMethods::PlayOneShot(source, &setting, 1);
  else
    GlobalSoundPlayer::PlaySound(&setting, 1);
}

}  // namespace wx
