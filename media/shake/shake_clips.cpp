/*
 * Computes the strength of a shake at a given clip time. The curve clip keeps no state per source,
 * while the noise clip draws offsets in OnPlayBy, reads them in Sample and drops them in OnStopBy,
 * so OnPlayBy has to come first for a source to get its own stream. Entries of destroyed sources
 * are swept on each play, stop and count.
 */
#include "media/shake/shake_clips.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "engine/world.h"

namespace wx {

engine::Vector3 CurveShakeClip::Sample(float time, ShakeSource* /*source*/) {
  const float progress = Length() > 0 ? engine::Mathf::Clamp01(time / Length()) : 1;
  return axisIntensity * intensityScaleByNormalizedTime.Evaluate(progress);
}

void NoiseShakeClip::DropDestroyedSources() {
  std::erase_if(seedByShakesources_, [](const auto& entry) { return !entry.second.source; });
}

int NoiseShakeClip::SeededSourceCount() {
  DropDestroyedSources();
  return static_cast<int>(seedByShakesources_.size());
}

void NoiseShakeClip::OnPlayBy(ShakeSource* source) {
  DropDestroyedSources();
  if (!engine::IsAlive(source)) return;
  engine::Random& random = random_;
  const engine::Vector4 offsets{
      random.value() * PerlinNoiseStartRandomRange, random.value() * PerlinNoiseStartRandomRange,
      random.value() * PerlinNoiseStartRandomRange, random.value() * PerlinNoiseStartRandomRange};
  seedByShakesources_[source->GetInstanceID()] = Seed{source, offsets};
}

void NoiseShakeClip::OnStopBy(ShakeSource* source) {
  if (source) seedByShakesources_.erase(source->GetInstanceID());
  DropDestroyedSources();
}

float NoiseShakeClip::FadeScale(float time) const {
  const float fadeIn = fadeInTime > 0 && time < fadeInTime ? time / fadeInTime : 1;
  float fadeOut = 0;
  if (fadeStartTimePercent != 1) {
    const float progress = length > 0 ? engine::Mathf::Clamp01(time / length) : 1;
    // With the default length 0.5 and start 0.6, time 0.4 is progress 0.8, so fadeOut is 0.2 / 0.4
    // = 0.5 and half the strength is left. A start of 1 skips this, as the divisor would be 0.
    fadeOut = engine::Mathf::Clamp01((progress - fadeStartTimePercent) / (1 - fadeStartTimePercent));
  }
  return fadeIn * (1 - fadeOut);
}

engine::Vector3 NoiseShakeClip::Sample(float time, ShakeSource* source) {
  engine::Vector4 o;
  if (source) {
    const auto it = seedByShakesources_.find(source->GetInstanceID());
    if (it != seedByShakesources_.end() && it->second.source) o = it->second.offsets;
  }
  const float a = frequency * time;
  auto axis = [&](float amplitude, float offset) {
    if (amplitude == 0) return 0.f;
    // Perlin noise of about 0 to 1 is spread to -1 to 1, so the shake swings both ways; o.w is
    // shared, and the axes differ by their own offset.
    return amplitude * (2 * engine::Mathf::PerlinNoise(a + offset, o.w) - 1);
  };
  const engine::Vector3 noise{axis(axisIntensity.x, o.x), axis(axisIntensity.y, o.y), axis(axisIntensity.z, o.z)};
  return noise * FadeScale(time);
}

}  // namespace wx
