/*
 * Turns the shakes that sources emit into visible, audible or timing effects. Shakers join their
 * sensor's list when enabled and leave it when disabled, and the sensor's Update pushes one
 * blended vector into each of them. Effects are absolute: a shaker starts from a rest value and
 * adds the scaled intensity, so frames never accumulate. Update therefore also pushes a zero
 * total, which is what brings objects back to rest.
 */
#include "media/shake/shake_sensor.h"

#include <algorithm>
#include <string>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "framework/extensions/transform_extension_methods.h"

namespace wx {

namespace {

// Squared length, so it matches magnitudes under about 1e-5; it only picks the log colour.
constexpr float kZeroSquared = 9.99999944e-11f;

// The comparison is signed, not by size: (-0.5, 0.2, 0) against (0, 0, 0) gives (0, 0.2, 0).
engine::Vector3 PerAxisMax(engine::Vector3 a, engine::Vector3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

engine::Vector3 PerAxis(engine::Vector3 a, engine::Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

}  // namespace

// Refuses duplicates, so a shaker is shaken once per update.
void ShakeSensor::AddShaker(Shaker* shaker) {
  if (!engine::IsAlive(shaker)) return;
  const engine::Ref<Shaker> ref(shaker);
  if (std::find(shakers_.begin(), shakers_.end(), ref) != shakers_.end()) {
    engine::Log::WarningFormat("{0} is already in {1}'s shakers List. Cannot add it again.", shaker,
                               static_cast<const engine::Object*>(this));
    return;
  }
  shakers_.push_back(ref);
}

void ShakeSensor::RemoveShaker(Shaker* shaker) {
  if (!shaker) return;
  const auto it = std::find(shakers_.begin(), shakers_.end(), engine::Ref<Shaker>(shaker));
  if (it != shakers_.end()) shakers_.erase(it);
}

// Blends onto the running total, so the total must be cleared first. For (0.3, 0, 0) and (0.5,
// 0.1, 0), Add gives (0.8, 0.1, 0) and Max gives (0.5, 0.1, 0).
void ShakeSensor::SenseShake(const ShakeSource& source) {
  const engine::Vector3 sensed = source.GetShakeIntensityAtPosition(transform());
  shakeIntensity_ =
      intensityBlendMode == IntensityBlendMode::Max ? PerAxisMax(shakeIntensity_, sensed) : shakeIntensity_ + sensed;
  if (logInfo)
    engine::Log::Info(engine::Format("<color={0}>Source {1} shake intensity = {2}</color>",
                                     sensed.sqrMagnitude() < kZeroSquared ? "grey" : "green",
                                     source.gameObject()->name(), sensed.ToString()),
                      this);
}

void ShakeSensor::Update() {
  ClearSensedShakeIntensity();
  if (autoGetTargets) {
    targets.clear();
    // Replaces targets set by hand. If the object has no source, the list stays empty and the
    // global sources are heard instead.
    for (ShakeSource* source : gameObject()->GetComponents<ShakeSource>()) targets.emplace_back(source);
  }
  // Decided by the list's size alone: a list of idle targets gives silence, not the global
  // sources.
  if (targets.empty()) {
    // A snapshot: a shaker's effect may enable or disable sources.
    const std::vector<engine::Ref<ShakeSource>> heard = ShakeSource::GlobalInstances();
    // No test for playing is needed, since Stop leaves a source's intensity at zero.
    for (const engine::Ref<ShakeSource>& source : heard)
      if (source && std::find(channels.begin(), channels.end(), source->channel) != channels.end()) SenseShake(*source);
  } else {
    for (const engine::Ref<ShakeSource>& source : targets)
      if (source && source->IsPlaying()) SenseShake(*source);
  }
  // Copied because an effect may enable or disable shakers, which changes shakers_ during the
  // loop.
  const std::vector<engine::Ref<Shaker>> shakers = shakers_;
  for (const engine::Ref<Shaker>& shaker : shakers)
    if (shaker) shaker->Shake(shakeIntensity_);
  if (logInfo) engine::Log::Info(">>> Total shake intensity = " + shakeIntensity_.ToString(), this);
}

void Shaker::SetSensor(ShakeSensor* value) {
  if (sensor.get() == value) return;
  // Mirrors OnEnable and OnDisable: an inactive shaker only stores the sensor and registers when
  // it is enabled.
  const bool registered = enabled() && gameObject()->activeInHierarchy();
  if (registered && sensor) sensor->RemoveShaker(this);
  sensor = value;
  if (registered && sensor) sensor->AddShaker(this);
}

void Shaker::OnEnable() {
  if (!sensor) {
    engine::Log::Warning(TransformExtensionMethods::HierarchyName(transform()) + " Shaker.Sensor is null!", this);
    return;
  }
  sensor->AddShaker(this);
}

void Shaker::OnDisable() {
  if (sensor) sensor->RemoveShaker(this);
}

// If no sensor is found, the field keeps its value.
void Shaker::Reset() {
  for (engine::Transform* at = transform(); at; at = at->parent())
    if (auto* found = at->gameObject()->GetComponent<ShakeSensor>()) {
      sensor = found;
      return;
    }
}

// The rest position is read in the same space that Shake writes.
void OffsetShaker::Awake() {
  if (const auto* rect = dynamic_cast<const engine::RectTransform*>(transform())) {
    defaultPosition = {rect->anchoredPosition().x, rect->anchoredPosition().y, 0};
  } else {
    defaultPosition = transform()->localPosition();
  }
}

// With rest x 5, intensity 2 and factor 0.1, x becomes 5.2. A widget ignores z.
void OffsetShaker::Shake(engine::Vector3 intensity) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
    rect->SetAnchoredPosition(
        {defaultPosition.x + intensity.x * intensityToOffset, defaultPosition.y + intensity.y * intensityToOffset});
    return;
  }
  transform()->SetLocalPosition(defaultPosition + intensity * intensityToOffset);
}

void RotateShaker::Awake() {
  defaultEulerAngles = transform()->localEulerAngles();
  myRigidbody = GetComponent<engine::Rigidbody>();
}

void RotateShaker::Shake(engine::Vector3 intensity) {
  const engine::Vector3 angles = defaultEulerAngles + intensity * intensityToRotation;
  if (!myRigidbody) {
    transform()->SetLocalEulerAngles(angles);
    return;
  }
  // MoveRotation takes a world rotation, so the local turn is put under the parent's present
  // rotation.
  const engine::Quaternion turn = engine::Quaternion::Euler(angles);
  const engine::Transform* parent = transform()->parent();
  myRigidbody->MoveRotation(parent ? parent->rotation() * turn : turn);
}

void ScaleShaker::Awake() {
  if (autoGetDefaultScale) defaultLocalScale = transform()->localScale();
}

void ScaleShaker::Shake(engine::Vector3 intensity) {
  // The offset is added, not multiplied: scale 3 with intensity 2 and factor 0.1 becomes 3.2.
  transform()->SetLocalScale(defaultLocalScale + intensity * intensityToScaleOffset);
}

void ColorShaker::Shake(engine::Vector3 intensity) {
  // Looked up on the first shake; an object without a displayer gains a generic one.
  if (!colorDisplayer) {
    ColorDisplayer* found = GetComponent<ColorDisplayer>();
    colorDisplayer = found ? found : gameObject()->AddComponent<GenericColorDisplayer>();
  }
  // With the default mask, (0.4, 3, 0) gives 0.4. Lengths above 1 stay at the full shake colour.
  const float t = std::min(PerAxis(intensity, axisMask).magnitude(), 1.f);
  colorDisplayer->Display(colorDefault + (colorMaxShake - colorDefault) * t);
}

// Fires on every update, also at zero intensity.
void FloatShaker::Shake(engine::Vector3 intensity) {
  onShakeFloat.Invoke(valueRange.Lerp(PerAxis(intensity, axisMask).magnitude()));
}

// Until this has run there is no audio source, and Shake does nothing.
void AudioShaker::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  if (!audioSource) return;
  defaultVolume = audioSource->volume();
  defaultPitch = audioSource->pitch();
}

void AudioShaker::Shake(engine::Vector3 intensity) {
  if (!audioSource) return;
  // Restored first, so a frame without shake leaves the source at rest.
  audioSource->SetVolume(defaultVolume);
  audioSource->SetPitch(defaultPitch);
  const float m = intensity.magnitude();
  if (m <= 0) return;
  audioSource->SetVolume(defaultVolume + m * intensityToVolume);
  audioSource->SetPitch(defaultPitch + m * intensityToPitch);
}

// One shared object serves AddScale, RemoveScale and Shake, so a new value reaches its holders
// without registering again.
TimeScaler::Factor TimeFreezeShaker::TimeScale() {
  if (!timeScaleWithSource) {
    timeScaleWithSource = std::make_shared<TimeScaler::NumberWithSource>();
    timeScaleWithSource->value = 1;
    timeScaleWithSource->source = this;
  }
  return timeScaleWithSource;
}

void TimeFreezeShaker::OnEnable() {
  Shaker::OnEnable();
  TimeScaler::AddScale(TimeScale());
}

void TimeFreezeShaker::OnDisable() {
  Shaker::OnDisable();
  TimeScaler::RemoveScale(TimeScale());
}

void TimeFreezeShaker::Shake(engine::Vector3 intensity) {
  // Intensity 0.3 gives factor 0.7; 1 or more gives 0.
  TimeScale()->value = 1 - std::min(intensity.magnitude(), 1.f);
}

}  // namespace wx
