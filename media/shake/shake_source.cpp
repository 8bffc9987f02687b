/*
 * Moves a clip's time forward each frame, stores the scaled sample, and works out how much of it
 * reaches a given listener. Play and Stop switch the playing state, Update alone advances the
 * time, and the position queries read the stored sample, so between updates they answer with the
 * last one. Enabled global sources also sit in a list kept per world, from which sensors pick them
 * by channel.
 */
#include "media/shake/shake_source.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace wx {

namespace {

engine::PerWorld<std::vector<engine::Ref<ShakeSource>>> globalInstances;

// Takes the place of infinity in the speed conversions, which keeps a division by zero out of
// them.
constexpr float kLargest = std::numeric_limits<float>::max();

}  // namespace

ShakeSource::ShakeSource() {
  using S = ShakeSource;
  RegisterMessage("Play", &S::Play);
  RegisterMessage("Stop", &S::Stop);
  RegisterMessage("StopAndPlay", &S::StopAndPlay);
  // The cast picks the overload without arguments from the three.
  RegisterMessage("PlayInstance", static_cast<void (S::*)()>(&S::PlayInstance));
  RegisterMessage("SetIntensityScale", &S::SetIntensityScale);
  RegisterMessage("SetLengthScale", &S::SetLengthScale);
  RegisterMessage("SetSpeedScale", &S::SetSpeedScale);
}

// Returns the live list, which OnEnable and OnDisable change; copy it before a loop that may
// trigger either.
const std::vector<engine::Ref<ShakeSource>>& ShakeSource::GlobalInstances() { return *globalInstances; }

float ShakeSource::SpeedScale() const {
  if (lengthScale == 0) return kLargest;
  if (lengthScale == kLargest) return 0;
  return 1 / lengthScale;
}

// A speed of 4 stores a length scale of 0.25, so a 2 s clip takes 0.5 s.
void ShakeSource::SetSpeedScale(float value) {
  if (value == 0)
    lengthScale = kLargest;
  else if (value == kLargest)
    lengthScale = 0;
  else
    lengthScale = 1 / value;
}

void ShakeSource::Play() {
  if (!shakeClip) return;
  isPlaying_ = true;
  shakeClip->OnPlayBy(this);
}

// Zeroing the intensity matters because sensors read global sources without asking whether they
// play. The clip is told even if nothing was playing, so OnStopBy must bear repeated calls.
void ShakeSource::Stop() {
  playTime_ = 0;
  isPlaying_ = false;
  shakeIntensity_ = engine::Vector3::zero;
  if (shakeClip) shakeClip->OnStopBy(this);
}

ShakeSource* ShakeSource::PlayInstance(ShakeClip* clip, float instanceIntensityScale, float instanceLengthScale) {
  if (!engine::IsAlive(clip)) return nullptr;
  auto* instance = gameObject()->AddComponent<ShakeSource>();
  // The fields are set before Play, which does nothing without a clip. isGlobal stays at its
  // default, true, so sensors of the channel hear the copy.
  instance->shakeClip = clip;
  instance->channel = channel;
  instance->playOnAwake = false;
  instance->loop = false;
  instance->intensityScale = instanceIntensityScale;
  instance->lengthScale = instanceLengthScale;
  instance->is3D = is3D;
  instance->settings3D = Settings3D{settings3D.minDistance, settings3D.maxDistance};
  instance->Play();
  // Removed once the clip has played through; a length scale that is not a finite positive
  // number plays the clip at once.
  const float lasts = clip->Length() * instanceLengthScale;
  engine::Destroy(instance, std::isfinite(lasts) && lasts > 0 ? lasts : 0);
  return instance;
}

float ShakeSource::GetShakeDistanceScaleAtPosition(engine::Vector3 position) const {
  if (!is3D) return 1;
  const float d = engine::Vector3::Distance(transform()->position(), position);
  const float minDistance = settings3D.minDistance, maxDistance = settings3D.maxDistance;
  if (d > maxDistance) return 0;
  if (d <= minDistance) return 1;
  if (minDistance == maxDistance) return 0;
  // With distances 5 and 20, a listener 10 away gets (10 - 20) / (5 - 20), about 0.67.
  return engine::Mathf::Clamp01((d - maxDistance) / (minDistance - maxDistance));
}

// Works in the target's own space, where positive x is its right. A source 10 to the right with
// maximum 20 gives left 0 at first, then half the pull: (0.25, 0.75).
engine::Vector2 ShakeSource::StereoBlend(const engine::Transform* target) const {
  if (!is3D || !target) return {0.5f, 0.5f};
  const engine::Vector3 p = target->InverseTransformPoint(transform()->position());
  const engine::Vector3 flat{p.x, 0, p.z};
  // A source straight above, below or at the target has no side, so both get half.
  if (flat.sqrMagnitude() < 9.99999944e-11f) return {0.5f, 0.5f};
  const float length = flat.magnitude();
  const float x = length > 1e-5f ? p.x / length : 0;
  float left = x > 0 ? 0.5f - std::min(x, 1.f) * 0.5f : 0.5f + std::min(-x, 1.f) * 0.5f;
  const float maxDistance = settings3D.maxDistance;
  const float c = maxDistance != 0 ? engine::Mathf::Clamp01(std::abs(p.x) / maxDistance) : 0;
  left = (left - 0.5f) * c + 0.5f;
  return {left, 1 - left};
}

// Without a target the weight is 1. Stereo drops the direction and puts the left share in x and
// the right share in y.
engine::Vector3 ShakeSource::GetShakeIntensityAtPosition(const engine::Transform* target) const {
  const float weight = target ? GetShakeDistanceScaleAtPosition(target->position()) : 1;
  const engine::Vector3 weighted = shakeIntensity_ * weight;
  if (spacialBlendType == SpacialBlendType::None) return weighted;
  const float m = weighted.magnitude();
  const engine::Vector2 blend = StereoBlend(target);
  return {m * blend.x, m * blend.y, 0};
}

void ShakeSource::OnEnable() {
  // The flag is read only on enabling, while OnDisable removes the entry whatever the flag says by
  // then.
  if (isGlobal) globalInstances->emplace_back(this);
  if (playOnAwake && shakeClip) Play();
}

void ShakeSource::OnDisable() {
  auto& list = *globalInstances;
  const auto it = std::find(list.begin(), list.end(), engine::Ref<ShakeSource>(this));
  if (it != list.end()) list.erase(it);
}

// A destroyed source is done with its clip, so that the clip keeps nothing of it.
void ShakeSource::OnDestroy() {
  if (shakeClip) shakeClip->OnStopBy(this);
}

void ShakeSource::Update() {
  if (!shakeClip) {
    Stop();
    return;
  }
  if (!isPlaying_) return;
  const engine::Clock& clock = world().time();
  const float delta = ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
  const float length = shakeClip->Length();
  // A length scale of 0 (or less) plays the clip at once.
  playTime_ = lengthScale > 0 ? playTime_ + delta / lengthScale : length;
  if (!std::isfinite(playTime_)) playTime_ = length;
  // A single play is held at the length, which the exact comparison below relies on. A loop keeps
  // the overshoot: 2.3 s in a 2 s clip becomes 0.3 s.
  if (!loop)
    playTime_ = std::clamp(playTime_, 0.f, length);
  else if (playTime_ >= length)
    // A looping clip without length stays at its start.
    playTime_ = length > 0 ? std::fmod(playTime_, length) : 0;
  shakeIntensity_ = shakeClip->Sample(playTime_, this) * intensityScale;
  // Stop zeroes the sample just taken, so sensors do not hear the clip's last value.
  if (!loop && playTime_ == length) Stop();
}

}  // namespace wx
