#pragma once
// A shared sound setting: clips to pick from at random, volume, pitch, and a limiter on how often
// the sound is heard. Every setting that points at one asset shares its limiter.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "media/audio/audio_clip_limiter.h"
#include "media/audio/i_audio_clip_setting.h"

namespace wx {

class AudioClipSettingAsset : public engine::Asset, public IAudioClipSetting {
 public:
  explicit AudioClipSettingAsset(std::string name = {}) : engine::Asset(std::move(name)) {}

  std::vector<engine::Ref<engine::AudioClip>> audioClips;
  float volume = 1;
  float pitch = 1;
  bool limiterEnabled = false;
  AudioClipLimiter limiter;
  // An authoring note.
  std::string comment;

  // One of audioClips at random, drawn anew on each read; none for an empty list.
  engine::AudioClip* Clip() const override;
  float Volume() const override { return volume; }
  // Clamped to 0..1.
  void SetVolume(float value);
  float Pitch() const override { return pitch; }
  // Clamped to -3..3.
  void SetPitch(float value);
  // True unless the limiter is enabled and refuses.
  bool CheckCanPlay() override { return !limiterEnabled || limiter.CheckCanPlay(); }

  bool ContainsClip(const engine::AudioClip* clip) const;
};

}  // namespace wx
