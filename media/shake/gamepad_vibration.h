#pragma once
// Shakes felt by the pads: a shaker that passes its sensor's total (x the left motor, y the right)
// to the pads' vibrators on its own object, silent while game time runs slow, and a clip whose
// sample is a pair of motor strengths faded over its length, with overrides for PlayStation 4,
// PlayStation 5 and Switch pads by the current input method.
#include <vector>

#include "engine/input/gamepad_vibrator.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "media/shake/shake_sensor.h"
#include "media/shake/shake_source.h"

namespace wx {

class GamepadVibrationShaker : public Shaker {
 public:
  // Below this game time scale the motors are set to zero.
  float stopVibrationTimeScale = 0.1f;
  bool logInfo = false;
  // The vibrators on the own object when it was made (later additions are not seen).
  std::vector<engine::Ref<engine::GamepadVibrator>> vibrators;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Shake(engine::Vector3 intensity) override;
  // Finds the sensor as every shaker does, and makes it keep the largest source rather than add
  // them up, so that several sources do not rumble too hard.
  void Reset() override;

 private:
  void SetVibrationIntensity(engine::Vector2 intensity);
};

class GamepadShakeClip : public ShakeClip {
 public:
  using ShakeClip::ShakeClip;

  struct SimpleVibration;

  struct Vibration {
    virtual ~Vibration() = default;
    virtual engine::Vector3 Sample(float time, ShakeSource* source) const = 0;
  };

  struct SimpleVibration : Vibration {
    struct Intensity {
      bool seperateMotors = false;
      // Both motors, or the left one with seperateMotors.
      float motorIntensity = 1;
      float rightMotorIntensity = 1;
      engine::Vector3 AxisIntensity() const {
        return {motorIntensity, seperateMotors ? rightMotorIntensity : motorIntensity, 0};
      }
    };
    struct Fade {
      enum class FadeType { Constant = 0, Linear = 1, Curve = 2 };
      FadeType fadeType = FadeType::Constant;
      // The normalised times at which the linear fade-in is complete and the fade-out starts.
      float inCompleteProgress = 0;
      float outStartProgress = 1;
      // Kept for the Curve type only; the scale of a Curve fade is 1, as for Constant.
      engine::AnimationCurve scaleByProgress;

      float GetIntensityScale(float progress) const;
      // Before saving: only a Curve fade keeps its curve.
      void OnBeforeSerialize();
    };

    float length = 0.5f;
    Intensity intensity;
    Fade fade;

    engine::Vector3 Sample(float time, ShakeSource* source) const override;
    // (a s, b s, 0): the motors' strengths at the fade's scale; zero without intensity or fade.
    static engine::Vector3 Sample(float time, float length, const Intensity* intensity, const Fade* fade);
  };

  struct OverrideVibration : Vibration {
    bool overrideLength = false;
    float length = 0.5f;
    bool overrideIntensity = false;
    SimpleVibration::Intensity intensity;
    bool overrideFade = false;
    SimpleVibration::Fade fade;
    // The clip's default vibration, set whenever this override is chosen; not saved.
    const SimpleVibration* BaseVibration = nullptr;

    float Length() const;
    engine::Vector3 Sample(float time, ShakeSource* source) const override;
  };

  SimpleVibration defaultVibration;
  OverrideVibration ps4;
  OverrideVibration ps5;
  OverrideVibration ns;

  float Length() const override;
  void SetLength(float value) override;
  engine::Vector3 Sample(float time, ShakeSource* source) override;

 private:
  // The override chosen by the current input method, or none for the default vibration.
  OverrideVibration* CurrentOverride();
  const OverrideVibration* CurrentOverride() const { return const_cast<GamepadShakeClip*>(this)->CurrentOverride(); }
};

}  // namespace wx
