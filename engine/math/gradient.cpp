/*
 * Samples a gradient by searching the colour keys and the alpha keys separately and joining the
 * results. The setters sort each list before storing it, and Sample relies on that order. Both
 * lists share the mode and the clamped time, but their keys need not line up or match in number.
 */
#include "engine/math/gradient.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/mathf.h"

namespace engine {

namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
  // NaN times would break the ordering that the sort and the later search depend on.
  std::erase_if(keys, [](const Key& k) { return std::isnan(k.time); });
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The value of sorted keys at time t; valueOf reads a key's value, lerp blends two values.
template <class Key, class Value, class ValueOf, class Lerp>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value none, ValueOf valueOf, Lerp lerp) {
  if (keys.empty()) return none;
  const auto next =
      std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float time) { return k.time < time; });
  if (next == keys.end()) return valueOf(keys.back());
  if (next == keys.begin() || mode == GradientMode::Fixed) return valueOf(*next);
  const Key& previous = *(next - 1);
  // The previous key is strictly before t. With keys at 0.2 and 0.6, t = 0.3 blends a quarter of
  // the way. Two keys at the same time make a hard edge: that exact time reads the first, and
  // anything just after blends from the second.
  const float span = next->time - previous.time;
  if (!(span > 0.0f)) return valueOf(*next);
  return lerp(valueOf(previous), valueOf(*next), (t - previous.time) / span);
}

}  // namespace

Color Gradient::Evaluate(float time) const {
  const float t = std::isnan(time) ? 0.0f : Mathf::Clamp01(time);
  const Color rgb = Sample(
      colorKeys_, t, mode, Color::white, [](const GradientColorKey& k) { return k.color; },
      [](Color a, Color b, float f) { return Color::LerpUnclamped(a, b, f); });
  const float alpha = Sample(
      alphaKeys_, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
      [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); });
  return {rgb.r, rgb.g, rgb.b, alpha};
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  SetColorKeys(std::move(colorKeys));
  SetAlphaKeys(std::move(alphaKeys));
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> colorKeys) {
  SortByTime(colorKeys);
  colorKeys_ = std::move(colorKeys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> alphaKeys) {
  SortByTime(alphaKeys);
  alphaKeys_ = std::move(alphaKeys);
}

}  // namespace engine
