#pragma once
// The sound a component plays, held by value in its settings: a default clip with optional
// alternatives, volume and pitch; or a shared AudioClipSettingAsset that supplies all of them and
// may limit how often the sound is heard.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/object.h"
#include "framework/typed_events.h"
#include "media/audio/audio_clip_setting_asset.h"
#include "media/audio/i_audio_clip_setting.h"

namespace wx {

class AudioClipSetting : public IAudioClipSetting {
 public:
  // When set, the asset supplies clip, volume, pitch and the play check, and the fields below are
  // ignored.
  engine::Ref<AudioClipSettingAsset> asset;
  engine::Ref<engine::AudioClip> defaultClip;
  std::vector<engine::Ref<engine::AudioClip>> bonusClips;
  float volume = 1;
  float pitch = 1;

  AudioClipSetting() = default;
  explicit AudioClipSetting(AudioClipSettingAsset* asset_) : asset(asset_) {}
  AudioClipSetting(engine::AudioClip* audioClip, float volume_, float pitch_)
      : defaultClip(audioClip), volume(volume_), pitch(pitch_) {}

  AudioClipSettingAsset* Asset() const { return asset.get(); }
  void SetAsset(AudioClipSettingAsset* value) { asset = value; }

  // The asset's clip; else the default clip or one of the bonus clips, each with the same chance,
  // drawn anew on each read.
  engine::AudioClip* Clip() const override;
  float Volume() const override { return asset ? asset->Volume() : volume; }
  float Pitch() const override { return asset ? asset->Pitch() : pitch; }
  bool CheckCanPlay() override { return !asset || asset->CheckCanPlay(); }
};

WX_TYPED_EVENT(AudioClipSettingEvent, AudioClipSetting)

}  // namespace wx
