#pragma once
// Fades one looping source towards a target clip and volume, frame by frame: a new clip waits
// until the old one has faded out. Fades run faster at higher volumes, by a curve of the volume.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/math/curve.h"
#include "engine/object.h"
#include "framework/numbers/bool_behaviour.h"
#include "media/audio/audio_clip_setting.h"
#include "media/audio/audio_clip_setting_asset.h"

namespace wx {

class AudioFadePlayer : public engine::Behaviour {
 public:
  // Volume units per second.
  static constexpr float MinFadeSpeed = 0.00001f;

  engine::Ref<engine::AudioClip> clip;
  // The volume while playing.
  float volume = 1;
  float fadeInSpeed = 0.5f;
  float fadeOutSpeed = 0.5f;
  // The speed factor at a volume: 0.1 + 0.9 x volume.
  engine::AnimationCurve fadeSpeedScaleByVolume{engine::Keyframe(0, 0.1f, 0, 0.9f), engine::Keyframe(1, 1, 0.9f, 0)};
  // The play switch.
  engine::Ref<BoolBehaviour> isPlaying;

  engine::AudioClip* Clip() const { return clip.get(); }
  void SetClip(engine::AudioClip* value) { clip = value; }
  float Volume() const { return volume; }
  void SetVolume(float value) { volume = value; }
  float FadeInSpeed() const { return fadeInSpeed; }
  // At least MinFadeSpeed.
  void SetFadeInSpeed(float speed);
  float FadeOutSpeed() const { return fadeOutSpeed; }
  void SetFadeOutSpeed(float speed);
  // The play switch; a new one on this object when there is none.
  BoolBehaviour* IsPlayingBehaviour();
  bool IsPlaying() { return IsPlayingBehaviour()->Value(); }
  void SetIsPlaying(bool playing) { IsPlayingBehaviour()->SetValue(playing); }

  // The target becomes the asset's clip (a random draw) at its volume; no clip at volume 1 for
  // none. The play check is not consulted.
  void FadeTo(AudioClipSettingAsset* audioClipSettingAsset);
  void FadeTo(const AudioClipSetting* audioClipSetting);
  // One line per key of the speed curve: value, in-tangent, out-tangent.
  void Log() const;

  // Puts the clip on the source, silent and looping.
  void Awake() override;
  void Update() override;

 private:
  engine::AudioSource* Audio() const { return GetComponent<engine::AudioSource>(); }
};

}  // namespace wx
