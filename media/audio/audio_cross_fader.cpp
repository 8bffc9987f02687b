/*
 * Derives both sources' volumes from one number, the active source's share, so a fade is that
 * share falling from 1 to 0. Awake creates the sources; until then the setters store their values
 * or do nothing. CrossFadeTo records the clip and starts a named routine, which reads the clip
 * back, moves the share frame by frame and finally swaps the two source handles.
 */
#include "media/audio/audio_cross_fader.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/world.h"

namespace wx {

namespace {
constexpr const char* kDoCrossFadeTo = "DoCrossFadeTo";

engine::AudioSource* AddSilentSource(engine::GameObject* object) {
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->Stop();
  return source;
}
}  // namespace

void AudioCrossFader::Awake() {
  activeAudioSource = AddSilentSource(gameObject());
  nextAudioSource = AddSilentSource(gameObject());
  activeAudioSourceVolumePercent = 1;
  // Overwrites a volume set before waking, and puts 1 on the active source and 0 on the next.
  SetVolume(1);
}

void AudioCrossFader::SetVolume(float value) {
  volume = value;
  SetActiveAudioSourceVolumePercent(activeAudioSourceVolumePercent);
}

void AudioCrossFader::SetActiveAudioSourceVolumePercent(float percent) {
  activeAudioSourceVolumePercent = engine::Mathf::Clamp01(percent);
  // With volume 0.8 and a share of 0.75, the active source gets 0.6 and the next 0.2. The volume
  // itself is not clamped here.
  if (activeAudioSource) activeAudioSource->SetVolume(activeAudioSourceVolumePercent * volume);
  if (nextAudioSource) nextAudioSource->SetVolume(volume * (1 - activeAudioSourceVolumePercent));
}

float AudioCrossFader::Pitch() const { return activeAudioSource ? activeAudioSource->pitch() : 1.f; }

void AudioCrossFader::SetPitch(float pitch) {
  if (activeAudioSource) activeAudioSource->SetPitch(pitch);
  if (nextAudioSource) nextAudioSource->SetPitch(pitch);
}

float AudioCrossFader::Pan() const { return activeAudioSource ? activeAudioSource->panStereo() : 0.f; }

void AudioCrossFader::SetPan(float pan) {
  if (activeAudioSource) activeAudioSource->SetPanStereo(pan);
  if (nextAudioSource) nextAudioSource->SetPanStereo(pan);
}

bool AudioCrossFader::Loop() const { return activeAudioSource && activeAudioSource->loop(); }

void AudioCrossFader::SetLoop(bool loop) {
  if (activeAudioSource) activeAudioSource->SetLoop(loop);
  if (nextAudioSource) nextAudioSource->SetLoop(loop);
}

void AudioCrossFader::CrossFadeTo(engine::AudioClip* clip, float fadeTime) {
  // The routine is stopped by name first, so two fades do not write the volumes at once.
  StopRoutine(kDoCrossFadeTo);
  currentAudioClip_ = clip;
  StartRoutine(kDoCrossFadeTo, DoCrossFadeTo(fadeTime));
}

engine::Routine AudioCrossFader::DoCrossFadeTo(float fadeTime) {
  if (!activeAudioSource || !nextAudioSource) co_return;
  if (currentAudioClip_ == activeAudioSource->clip()) co_return;
  nextAudioSource->SetClip(currentAudioClip_.get());
  if (currentAudioClip_) nextAudioSource->Play();
  float elapsed = 0;
  while (elapsed < fadeTime) {
    co_await engine::NextFrame();
    elapsed += world().time().deltaTime();
    SetActiveAudioSourceVolumePercent(1 - elapsed / fadeTime);
  }
  // A fade time of 0 or less skips the loop and its division, so the whole hand-over happens here.
  SetActiveAudioSourceVolumePercent(0);
  if (activeAudioSource && activeAudioSource->clip()) {
    activeAudioSource->Stop();
    activeAudioSource->SetClip(nullptr);
  }
  // The share belongs to the role, not to the source. Swapping before it returns to 1 keeps the
  // new clip at the volume it has reached; the other order would put the full volume back on the
  // old source.
  std::swap(activeAudioSource, nextAudioSource);
  SetActiveAudioSourceVolumePercent(1);
}

}  // namespace wx
