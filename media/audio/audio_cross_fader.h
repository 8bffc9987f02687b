#pragma once
// Cross-fades between two sources of its own: the next clip starts on the idle source while the
// playing one fades out, then the two swap roles.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace wx {

class AudioCrossFader : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> activeAudioSource;
  engine::Ref<engine::AudioSource> nextAudioSource;
  // The share of the volume on the active source, 0..1; the next source has the rest.
  float activeAudioSourceVolumePercent = 1;
  float volume = 1;

  // The clip last asked for.
  engine::AudioClip* CurrentAudioClip() const { return currentAudioClip_.get(); }

  // Adds the two sources, stopped and not playing on their own, the active one at full share.
  void Awake() override;

  float Volume() const { return volume; }
  void SetVolume(float value);
  float ActiveAudioSourceVolumePercent() const { return activeAudioSourceVolumePercent; }
  // Clamped to 0..1; sets both sources' volumes.
  void SetActiveAudioSourceVolumePercent(float percent);
  // Read from the active source, written to both.
  float Pitch() const;
  void SetPitch(float pitch);
  float Pan() const;
  void SetPan(float pan);
  bool Loop() const;
  void SetLoop(bool loop);

  // Starts a fade to the clip (none: to silence) over that many seconds of game time, in place of
  // the one under way; 0 or less swaps at once.
  void CrossFadeTo(engine::AudioClip* clip, float fadeTime);

 private:
  engine::Routine DoCrossFadeTo(float fadeTime);

  engine::Ref<engine::AudioClip> currentAudioClip_;
};

}  // namespace wx
