/*
 * Moves a source's volume towards a target in each Update, while FadeTo and the setters only
 * record the wanted clip and volume. The play switch is a separate component, added on demand, and
 * FadeTo leaves it as it is. Without an audio source on the object, Awake and Update do nothing.
 */
#include "media/audio/audio_fade_player.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/world.h"

namespace wx {

void AudioFadePlayer::SetFadeInSpeed(float speed) { fadeInSpeed = std::max(speed, MinFadeSpeed); }

void AudioFadePlayer::SetFadeOutSpeed(float speed) { fadeOutSpeed = std::max(speed, MinFadeSpeed); }

BoolBehaviour* AudioFadePlayer::IsPlayingBehaviour() {
  if (!isPlaying) isPlaying = gameObject()->AddComponent<BoolBehaviour>();
  return isPlaying.get();
}

void AudioFadePlayer::FadeTo(AudioClipSettingAsset* audioClipSettingAsset) {
  clip = audioClipSettingAsset ? audioClipSettingAsset->Clip() : nullptr;
  volume = audioClipSettingAsset ? audioClipSettingAsset->Volume() : 1;
}

void AudioFadePlayer::FadeTo(const AudioClipSetting* audioClipSetting) {
  clip = audioClipSetting ? audioClipSetting->Clip() : nullptr;
  volume = audioClipSetting ? audioClipSetting->Volume() : 1;
}

void AudioFadePlayer::Log() const {
  for (const engine::Keyframe& key : fadeSpeedScaleByVolume.keys())
    engine::Log::InfoFormat(this, "{0}, {1}, {2}", key.value, key.inTangent, key.outTangent);
}

void AudioFadePlayer::Awake() {
  engine::AudioSource* source = Audio();
  if (!source) return;
  source->SetClip(clip.get());
  source->SetVolume(0);
  source->SetLoop(true);
}

void AudioFadePlayer::Update() {
  engine::AudioSource* source = Audio();
  if (!source) return;
  const bool switchedOn = IsPlaying();

  // The old clip fades out before a new one goes on.
  float target = 0;
  if (switchedOn && clip) {
    if (source->clip() == clip.get()) {
      target = volume;
    } else if (source->volume() <= 0) {
      // Reached only once the volume is down to 0, so the cut is not heard. The new clip starts
      // rising in this same update and is played below.
      if (source->isPlaying()) source->Stop();
      source->SetClip(clip.get());
      target = volume;
    }
  }

  const float current = source->volume();
  if (current != target) {
    // Rising from 0.5 at the default speed, the curve gives 0.55 and the speed is 0.275 per
    // second, or 0.0055 in a frame of 0.02 seconds. The floor is applied again because the curve
    // can scale the speed below it.
    const float speed = std::max(
        (target > current ? fadeInSpeed : fadeOutSpeed) * fadeSpeedScaleByVolume.Evaluate(current), MinFadeSpeed);
    source->SetVolume(engine::Mathf::MoveTowards(current, target, speed * world().time().deltaTime()));
  }

  // Read back after the step: a clip starts in the update where its volume leaves 0, and a
  // switched-off source stops in the one where it gets there.
  const float now = source->volume();
  if (now > 0 && switchedOn && source->clip() && !source->isPlaying())
    source->Play();
  else if (now == 0 && !switchedOn && source->isPlaying())
    source->Stop();
}

}  // namespace wx
