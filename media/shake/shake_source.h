#pragma once
// Shakes: a source plays a shake clip (a curve or noise over a short length) and exposes the
// clip's intensity of the frame as a 3-vector; sensors hear the sources of their channels, or
// their own targets, weighted by distance, and hand the total to their shakers. Channels are
// empty assets used as keys. Scenes bind Play, StopAndPlay and PlayInstance to their events.
#include <limits>
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/resources.h"

namespace wx {

class ShakeSource;

class ShakeChannel : public engine::Asset {
 public:
  using Asset::Asset;
};

class ShakeClip : public engine::Asset {
 public:
  using Asset::Asset;

  // Seconds of clip time.
  virtual float Length() const = 0;
  virtual void SetLength(float value) = 0;
  virtual void OnPlayBy(ShakeSource* /*source*/) {}
  virtual void OnStopBy(ShakeSource* /*source*/) {}
  // The intensity at that clip time, as the source plays it.
  virtual engine::Vector3 Sample(float time, ShakeSource* source) = 0;
};

class ShakeSource : public engine::Behaviour {
 public:
  enum class SpacialBlendType { None = 0, Stereo = 1 };
  ENGINE_ENUM_NAMES(SpacialBlendType, "ShakeSource.SpacialBlendType", None, Stereo)

  struct Settings3D {
    // Full strength up to this distance, none beyond the maximum.
    float minDistance = 5;
    float maxDistance = 20;
  };

  engine::Ref<ShakeClip> shakeClip;
  // Start playing whenever the component is enabled.
  bool playOnAwake = true;
  bool loop = false;
  float intensityScale = 1;
  // The clip takes its length times this to play.
  float lengthScale = 1;
  bool ignoreTimeScale = false;
  // Heard by every sensor of its channel while enabled.
  bool isGlobal = true;
  engine::Ref<ShakeChannel> channel;
  bool is3D = true;
  SpacialBlendType spacialBlendType = SpacialBlendType::None;
  Settings3D settings3D;

  // Its operations are messages that scene events bind.
  ShakeSource();

  // The enabled global sources of the current world, in the order they were enabled.
  static const std::vector<engine::Ref<ShakeSource>>& GlobalInstances();

  engine::Vector3 ShakeIntensity() const { return shakeIntensity_; }
  bool IsPlaying() const { return isPlaying_; }
  float PlayTime() const { return playTime_; }
  float IntensityScale() const { return intensityScale; }
  void SetIntensityScale(float value) { intensityScale = value; }
  float LengthScale() const { return lengthScale; }
  void SetLengthScale(float value) { lengthScale = value; }
  ShakeClip* GetShakeClip() const { return shakeClip.get(); }
  void SetShakeClip(ShakeClip* clip) { shakeClip = clip; }
  // 1 / lengthScale; 0 and the largest float stand for each other.
  float SpeedScale() const;
  void SetSpeedScale(float value);

  // Plays from where it is (a playing source only tells its clip again); nothing without a clip.
  void Play();
  void Stop();
  void StopAndPlay() {
    Stop();
    Play();
  }
  // A one-off copy on the same object that plays the clip alongside this source, with that
  // intensity and length scale, and is removed once the clip has played (its length times the
  // length scale, on game time). The shorter forms take this source's clip and scales.
  void PlayInstance() { PlayInstance(shakeClip.get()); }
  void PlayInstance(ShakeClip* clip) { PlayInstance(clip, intensityScale, lengthScale); }
  ShakeSource* PlayInstance(ShakeClip* clip, float instanceIntensityScale, float instanceLengthScale);

  // The intensity as felt at the target: weighted by distance, or split into left and right.
  engine::Vector3 GetShakeIntensityAtPosition(const engine::Transform* target) const;
  // 1 within the minimum distance, falling straight to 0 at the maximum; 1 when not 3D.
  float GetShakeDistanceScaleAtPosition(engine::Vector3 position) const;
  // (left, right) shares of a stereo source for the target.
  engine::Vector2 StereoBlend(const engine::Transform* target) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  float playTime_ = 0;
  engine::Vector3 shakeIntensity_ = engine::Vector3::zero;
  bool isPlaying_ = false;
};

}  // namespace wx
