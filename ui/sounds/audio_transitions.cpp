/*
 * Maps a transition's progress to a volume and, under auto control, starts and quiets the sound.
 * The manager follows its own events: the start of the in move plays, the completion of the out
 * move quiets, and progress only sets the source's volume. The widget decides on each progress
 * update instead, from the volume it has just set. Both share the helpers for playing, quieting
 * and blending.
 */
#include "ui/sounds/audio_transitions.h"

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "media/audio/audio_clip_setting_player.h"
#include "transitions/transition_values.h"

namespace wx {

namespace {

using AutoControlTypes = AudioTransitionManager::AutoControlTypes;

// Plays through the setting player on the object when there is one, else the source; a paused
// sound goes on where it was.
void PlayOn(engine::Component& self, engine::AudioSource* audio, AutoControlTypes control) {
  // Resuming comes first, and the check after it tells whether it worked: a source that was not
  // paused is still not playing and falls through to a fresh start.
  if (audio && control == AutoControlTypes::AutoPlayPause) {
    audio->UnPause();
    if (audio->isPlaying()) return;
  }
  if (auto* player = self.GetComponent<AudioClipSettingPlayer>())
    player->Play();
  else if (audio)
    audio->Play();
}

void Quiet(engine::AudioSource* audio, AutoControlTypes control) {
  if (control == AutoControlTypes::AutoPlayPause)
    audio->Pause();
  else
    audio->Stop();
}

// For example, out 0.2, in 1 and p 0.5 give 0.2 + 0.8 x 0.5 = 0.6. A p of 1.3 counts as 1, so an
// ease that overshoots cannot push the volume past either end.
float Between(float out, float in, float p) { return out + (in - out) * transition_values::Clamp01(p); }

}  // namespace

// --- Manager -------------------------------------------------------------------------------------

void AudioTransitionManager::Awake() {
  // Both listeners are added before the base class wakes, so a move begun in there would already
  // be heard.
  TransitionInStarted.Add(this, &AudioTransitionManager::OnInStarted);
  TransitionOutCompleted.Add(this, &AudioTransitionManager::OnOutCompleted);
  ValueTransitionManager::Awake();
}

void AudioTransitionManager::Reset() {
  easeIn = EaseType::easeInCubic;
  easeOut = EaseType::easeOutCubic;
}

void AudioTransitionManager::OnProgressValueUpdated(float progress) {
  if (auto* audio = GetComponent<engine::AudioSource>()) audio->SetVolume(Between(VolumeOut(), VolumeIn(), progress));
}

void AudioTransitionManager::OnInStarted(TransitionManager*, bool, StateTypes) {
  auto* audio = GetComponent<engine::AudioSource>();
  // A source is required even when a setting player does the playing. A sound still playing, as
  // when an out move turns back halfway, is not restarted.
  if (autoControl != AutoControlTypes::None && audio && !audio->isPlaying()) PlayOn(*this, audio, autoControl);
}

void AudioTransitionManager::OnOutCompleted(TransitionManager*, bool, StateTypes) {
  auto* audio = GetComponent<engine::AudioSource>();
  if (autoControl != AutoControlTypes::None && audio && audio->isPlaying()) Quiet(audio, autoControl);
}

// --- Widget --------------------------------------------------------------------------------------

float AudioTransitionWidget::Volume() {
  // The flag records that the choice was made even when no player was found, so a player added
  // later is not picked up.
  if (!chosen_) {
    chosen_ = true;
    player_ = GetComponent<AudioClipSettingPlayer>();
  }
  if (player_) return player_->VolumeScale();
  auto* audio = GetComponent<engine::AudioSource>();
  return audio ? audio->volume() : 0.f;
}

void AudioTransitionWidget::SetVolume(float volume) {
  Volume();  // chooses the target once
  if (player_)
    player_->SetVolumeScale(volume);
  else if (auto* audio = GetComponent<engine::AudioSource>())
    audio->SetVolume(volume);
}

void AudioTransitionWidget::SetVolumeIn(float volume) {
  volume = transition_values::Clamp01(volume);
  // Compared after clamping: asking for 1.5 when the volume is already 1 changes nothing and skips
  // the update.
  if (volume == inAudioSetting.volume) return;
  inAudioSetting.volume = volume;
  UpdateTransitionByLastProgress();
}

void AudioTransitionWidget::SetVolumeOut(float volume) {
  volume = transition_values::Clamp01(volume);
  if (volume == outAudioSetting.volume) return;
  outAudioSetting.volume = volume;
  UpdateTransitionByLastProgress();
}

void AudioTransitionWidget::UpdateTransitionProgress(float progress) {
  SetVolume(Between(VolumeOut(), VolumeIn(), progress));
  if (autoControl == AutoControlTypes::None) return;
  auto* audio = GetComponent<engine::AudioSource>();
  if (!audio) return;
  const float volume = Volume();
  // Quieting needs a volume of exactly zero. With an out volume of 0.1, progress 0 still leaves
  // 0.1 and the sound plays on.
  if (volume == 0 && audio->isPlaying())
    Quiet(audio, autoControl);
  else if (volume > 0 && !audio->isPlaying())
    PlayOn(*this, audio, autoControl);
}

void AudioTransitionWidget::SaveStateProperties(bool isIn) {
  (isIn ? inAudioSetting : outAudioSetting).volume = Volume();
}

void AudioTransitionWidget::Reset() {
  if (auto* audio = GetComponent<engine::AudioSource>()) inAudioSetting.volume = audio->volume();
}

}  // namespace wx
