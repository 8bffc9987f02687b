/*
 * Turns shakes into motor strengths and sends them to the pads. On the clip side, CurrentOverride
 * picks the vibration for the pad in use, and length, intensity and fade each come from that
 * override or, where it leaves them alone, from the default; the static Sample then computes the
 * pair. On the shaker side, the vibrators gathered in Awake are written by Shake and set to zero
 * by OnDisable and OnDestroy, so that no motor is left running.
 */
#include "media/shake/gamepad_vibration.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/world.h"
#include "input/method/input_method_detector.h"

namespace wx {

void GamepadVibrationShaker::Awake() {
  vibrators.clear();
  for (engine::GamepadVibrator* vibrator : GetComponents<engine::GamepadVibrator>()) vibrators.emplace_back(vibrator);
}

void GamepadVibrationShaker::SetVibrationIntensity(engine::Vector2 intensity) {
  // A handle tests false once its vibrator is gone, so one destroyed after Awake is skipped.
  for (const engine::Ref<engine::GamepadVibrator>& vibrator : vibrators)
    if (vibrator) vibrator->SetVibrationIntensity(intensity);
}

void GamepadVibrationShaker::OnDisable() {
  Shaker::OnDisable();
  SetVibrationIntensity(engine::Vector2::zero);
}

void GamepadVibrationShaker::OnDestroy() { SetVibrationIntensity(engine::Vector2::zero); }

void GamepadVibrationShaker::Shake(engine::Vector3 intensity) {
  if (!sensor) return;
  engine::Vector2 pair{intensity.x, intensity.y};
  // Pads fall silent in slow motion and while the game is frozen.
  if (world().time().timeScale() < stopVibrationTimeScale) pair = engine::Vector2::zero;
  SetVibrationIntensity(pair);
  if (logInfo && pair.sqrMagnitude() >= 9.99999944e-11f)
    engine::Log::Info(engine::Format("{0} = {1}", "vibration", pair.ToString()), this);
}

void GamepadVibrationShaker::Reset() {
  Shaker::Reset();
  // Returning when the mode is already Max keeps the warning for the case where the sensor's
  // setting was really changed.
  if (!sensor || sensor->intensityBlendMode == ShakeSensor::IntensityBlendMode::Max) return;
  sensor->intensityBlendMode = ShakeSensor::IntensityBlendMode::Max;
  engine::Log::WarningFormat(
      "手柄震动推荐使用（Max）IntensityBlendMode，避免多个震源叠加导致手柄震感过大。\n已自动修改{0}.intensityBlendMode",
      static_cast<const engine::Object*>(sensor.get()));
}

float GamepadShakeClip::SimpleVibration::Fade::GetIntensityScale(float p) const {
  if (fadeType != FadeType::Linear) return 1;
  // With the fade-in complete at 0.2 and the fade-out from 0.8, progress 0.1 gives 0.1 / 0.2 = 0.5
  // and progress 0.9 gives 1 - 0.1 / 0.2 = 0.5. Where the two ranges overlap, the fade-in wins.
  if (p < inCompleteProgress) return inCompleteProgress != 0 ? p / inCompleteProgress : 0;
  if (p > outStartProgress) {
    // Avoids a division by zero. Progress from Sample stops at 1, so with the default
    // outStartProgress there is no fade-out and the end still has scale 1.
    if (outStartProgress == 1) return 0;
    return 1 - std::min((p - outStartProgress) / (1 - outStartProgress), 1.f);
  }
  return 1;
}

void GamepadShakeClip::SimpleVibration::Fade::OnBeforeSerialize() {
  if (fadeType != FadeType::Curve && !scaleByProgress.keys().empty()) scaleByProgress = engine::AnimationCurve();
}

engine::Vector3 GamepadShakeClip::SimpleVibration::Sample(float time, float length, const Intensity* intensity,
                                                          const Fade* fade) {
  if (!intensity || !fade) return engine::Vector3::zero;
  const float a = intensity->motorIntensity;
  const float b = intensity->seperateMotors ? intensity->rightMotorIntensity : a;
  // A length of 0 counts as finished instead of dividing by zero.
  const float progress = length <= 0 ? 1 : engine::Mathf::Clamp01(time / length);
  const float s = fade->GetIntensityScale(progress);
  return {a * s, b * s, 0};
}

engine::Vector3 GamepadShakeClip::SimpleVibration::Sample(float time, ShakeSource* /*source*/) const {
  return Sample(time, length, &intensity, &fade);
}

float GamepadShakeClip::OverrideVibration::Length() const {
  if (overrideLength) return length;
  return BaseVibration ? BaseVibration->length : 0;
}

engine::Vector3 GamepadShakeClip::OverrideVibration::Sample(float time, ShakeSource* /*source*/) const {
  const SimpleVibration::Intensity* usedIntensity =
      overrideIntensity ? &intensity : (BaseVibration ? &BaseVibration->intensity : nullptr);
  const SimpleVibration::Fade* usedFade = overrideFade ? &fade : (BaseVibration ? &BaseVibration->fade : nullptr);
  return SimpleVibration::Sample(time, Length(), usedIntensity, usedFade);
}

GamepadShakeClip::OverrideVibration* GamepadShakeClip::CurrentOverride() {
  if (!InputMethodDetector::Instance()) return nullptr;
  OverrideVibration* chosen = nullptr;
  switch (InputMethodDetector::CurrentInput()) {
    case InputMethod::JoystickPS4:
      chosen = &ps4;
      break;
    case InputMethod::JoystickPS5:
      chosen = &ps5;
      break;
    case InputMethod::JoystickSwitch:
      chosen = &ns;
      break;
    default:
      return nullptr;
  }
  // Set at each choice, since the override reads the parts it does not replace through this
  // pointer; without it, an override of the length alone would sample as zero.
  chosen->BaseVibration = &defaultVibration;
  return chosen;
}

float GamepadShakeClip::Length() const {
  const OverrideVibration* chosen = CurrentOverride();
  if (chosen && chosen->overrideLength) return chosen->length;
  return defaultVibration.length;
}

void GamepadShakeClip::SetLength(float value) {
  OverrideVibration* chosen = CurrentOverride();
  // The same condition as in Length, so a value set here is read back as long as the input method
  // stays the same.
  if (chosen && chosen->overrideLength)
    chosen->length = value;
  else
    defaultVibration.length = value;
}

engine::Vector3 GamepadShakeClip::Sample(float time, ShakeSource* source) {
  if (OverrideVibration* chosen = CurrentOverride()) return chosen->Sample(time, source);
  return defaultVibration.Sample(time, source);
}

}  // namespace wx
