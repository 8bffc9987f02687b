#pragma once
// The shake clips: a curve of strength over the clip's normalised time along fixed axes, and a
// noise that each playing source hears as its own stream.
#include <unordered_map>

#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/random.h"
#include "media/shake/shake_source.h"

namespace wx {

class CurveShakeClip : public ShakeClip {
 public:
  using ShakeClip::ShakeClip;

  // Seconds; never below 0.
  float length = 0.5f;
  // The intensity per axis at curve value 1.
  engine::Vector3 axisIntensity{0, 1, 0};
  engine::AnimationCurve intensityScaleByNormalizedTime{{0, 1}, {1, 0}};

  float Length() const override { return length; }
  void SetLength(float value) override { length = value > 0 ? value : 0; }
  engine::Vector3 Sample(float time, ShakeSource* source) override;

  void SetAxisIntensityX(float value) { axisIntensity.x = value; }
  void SetAxisIntensityY(float value) { axisIntensity.y = value; }
  void SetAxisIntensityZ(float value) { axisIntensity.z = value; }
};

class NoiseShakeClip : public ShakeClip {
 public:
  using ShakeClip::ShakeClip;

  // The range of the random noise offsets.
  static constexpr float PerlinNoiseStartRandomRange = 10000;

  float length = 0.5f;
  // The noise's amplitude per axis.
  engine::Vector3 axisIntensity{0.5f, 0.5f, 0.5f};
  // Noise coordinates per second of clip time.
  float frequency = 30;
  // Seconds of linear fade-in (0: none).
  float fadeInTime = 0;
  // The normalised time at which the linear fade-out starts.
  float fadeStartTimePercent = 0.6f;

  float Length() const override { return length; }
  void SetLength(float value) override { length = value > 0 ? value : 0; }
  // New offsets for the source (replacing its earlier ones).
  void OnPlayBy(ShakeSource* source) override;
  void OnStopBy(ShakeSource* source) override;
  engine::Vector3 Sample(float time, ShakeSource* source) override;

  // The strength at that clip time: the fade-in times what the fade-out leaves.
  float FadeScale(float time) const;
  // The sources that have offsets now. A source that is destroyed leaves no entry behind.
  int SeededSourceCount();
  // Where the offsets come from: the clip's own generator, so that shakes draw nothing from the
  // game's random numbers; seeded alike, it gives the same offsets.
  engine::Random& random() { return random_; }

 private:
  struct Seed {
    engine::Ref<ShakeSource> source;
    engine::Vector4 offsets;
  };
  // Drops the entries of sources that no longer exist.
  void DropDestroyedSources();
  // By the source's instance id; the handle tells whether that source still exists.
  std::unordered_map<int, Seed> seedByShakesources_;
  engine::Random random_;
};

}  // namespace wx
