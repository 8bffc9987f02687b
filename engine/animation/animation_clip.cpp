/*
 * Builds animation curves in time order and samples them to pose an object. The Add methods find
 * or create the curve for a path and insert each key at its place; sampling relies on that order,
 * so keys written straight into the public lists must be sorted as well. SampleAnimation turns
 * playback seconds into a time within the clip and applies each curve to the object at its path.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/game_object.h"
#include "engine/render/renderer.h"
#include "engine/transform.h"

namespace engine {

namespace {

template <typename Key>
void InsertInOrder(std::vector<Key>& keys, Key key) {
  // upper_bound puts a key after those of the same time, so equal times keep the order in which
  // they were added.
  auto at = std::upper_bound(keys.begin(), keys.end(), key.time, [](float t, const Key& k) { return t < k.time; });
  keys.insert(at, std::move(key));
}

// The two keys around the time and how far between them it lies.
template <typename Key, typename Lerp>
auto SampleKeys(const std::vector<Key>& keys, float time, Lerp lerp) -> decltype(keys.front().value) {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two checks above leave a time strictly between the first and last key, so there is a key
  // on both sides. Keys at 1 and 3 seconds sampled at 1.5 give a share of 0.25.
  auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *after;
  const Key& a = *(after - 1);
  const float span = b.time - a.time;
  return span > 0 ? lerp(a.value, b.value, (time - a.time) / span) : b.value;
}

}  // namespace

// The reference points into transformCurves and may dangle once another curve is added.
AnimationClip::TransformCurve& AnimationClip::Curve(std::string_view path, Channel channel) {
  for (TransformCurve& curve : transformCurves)
    if (curve.path == path && curve.channel == channel) return curve;
  transformCurves.push_back({std::string(path), channel, {}});
  return transformCurves.back();
}

void AnimationClip::AddKey(std::string_view path, Channel channel, float time, Vector3 value) {
  InsertInOrder(Curve(path, channel).keys, VectorKey{time, value});
}

void AnimationClip::AddColorKey(std::string_view path, std::string_view property, float time, Color value) {
  for (ColorCurve& curve : colorCurves)
    if (curve.path == path && curve.property == property) {
      InsertInOrder(curve.keys, ColorKey{time, value});
      return;
    }
  colorCurves.push_back({std::string(path), std::string(property), {{time, value}}});
}

void AnimationClip::AddEvent(float time, std::function<void(GameObject&)> function) {
  InsertInOrder(events, Event{time, std::move(function)});
}

void AnimationClip::SampleAnimation(GameObject& root, float seconds) const {
  const float at = ClipTime(seconds);
  auto find = [&root](const std::string& path) -> Transform* {
    return path.empty() ? root.transform() : root.transform()->Find(path);
  };
  for (const TransformCurve& curve : transformCurves) {
    Transform* target = find(curve.path);
    // A curve without keys would sample as a default value, so the target is left as it is.
    if (!target || curve.keys.empty()) continue;
    const Vector3 value = Sample(curve.keys, at);
    if (curve.channel == Channel::LocalPosition) target->SetLocalPosition(value);
    if (curve.channel == Channel::LocalEulerAngles) target->SetLocalEulerAngles(value);
    if (curve.channel == Channel::LocalScale) target->SetLocalScale(value);
  }
  for (const ColorCurve& curve : colorCurves) {
    Transform* target = find(curve.path);
    Renderer* renderer = target ? target->gameObject()->GetComponent<Renderer>() : nullptr;
    Material* material = renderer ? renderer->material() : nullptr;
    if (material && !curve.keys.empty()) material->SetColor(curve.property, Sample(curve.keys, at));
  }
}

// The negated comparison also catches a NaN length. With a length of 2, 5 seconds give 1 in a loop
// and 2 otherwise; -0.5 gives 1.5 in a loop and 0 otherwise. A loop at exactly its length is back
// at 0.
float AnimationClip::ClipTime(float seconds) const {
  if (!(length > 0) || !std::isfinite(seconds)) return 0;
  if (!loop) return std::clamp(seconds, 0.f, length);
  const float wrapped = std::fmod(seconds, length);
  return wrapped < 0 ? wrapped + length : wrapped;
}

Vector3 AnimationClip::Sample(const std::vector<VectorKey>& keys, float time) {
  return SampleKeys(keys, time, [](Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); });
}

Color AnimationClip::Sample(const std::vector<ColorKey>& keys, float time) {
  return SampleKeys(keys, time, [](Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); });
}

}  // namespace engine
