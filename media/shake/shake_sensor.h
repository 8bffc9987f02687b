#pragma once
// Where a shake is felt: every frame a sensor blends the intensities of the sources it hears
// (adding them, or keeping the largest per axis) and gives the total to its shakers, which turn
// it into an effect: an offset, a turn, a scale, a colour, a float event, a louder sound, slower
// game time.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "framework/time/time_scaler.h"
#include "framework/typed_events.h"
#include "framework/values/clamp_range.h"
#include "media/shake/shake_source.h"
#include "transitions/color_displayer.h"

namespace engine {
class Rigidbody;
}

namespace wx {

class Shaker;

class ShakeSensor : public engine::Behaviour {
 public:
  enum class IntensityBlendMode { Add = 0, Max = 1 };
  ENGINE_ENUM_NAMES(IntensityBlendMode, "ShakeSensor.IntensityBlendMode", Add, Max)

  IntensityBlendMode intensityBlendMode = IntensityBlendMode::Add;
  // The channels whose global sources it hears.
  std::vector<engine::Ref<ShakeChannel>> channels;
  // Every frame, the sources on its own object become its targets.
  bool autoGetTargets = false;
  // When not empty, only these are heard (those that play), and no global source.
  std::vector<engine::Ref<ShakeSource>> targets;
  bool logInfo = false;

  // The blended total of this frame.
  engine::Vector3 ShakeIntensity() const { return shakeIntensity_; }
  const std::vector<engine::Ref<Shaker>>& Shakers() const { return shakers_; }

  void AddShaker(Shaker* shaker);
  void RemoveShaker(Shaker* shaker);

  virtual void ClearSensedShakeIntensity() { shakeIntensity_ = engine::Vector3::zero; }
  virtual void SenseShake(const ShakeSource& source);

  void Update() override;

 private:
  engine::Vector3 shakeIntensity_ = engine::Vector3::zero;
  std::vector<engine::Ref<Shaker>> shakers_;
};

class Shaker : public engine::Behaviour {
 public:
  engine::Ref<ShakeSensor> sensor;

  ShakeSensor* Sensor() const { return sensor.get(); }
  // Moves the registration at once while the shaker is active and enabled.
  void SetSensor(ShakeSensor* value);

  void OnEnable() override;
  void OnDisable() override;
  virtual void Shake(engine::Vector3 intensity) = 0;
  // The sensor on the own object, else on the nearest ancestor.
  virtual void Reset();
};

class OffsetShaker : public Shaker {
 public:
  float intensityToOffset = 0.1f;

  // The anchored position of a widget (z 0), or the local position, when the object was made.
  engine::Vector3 DefaultPosition() const { return defaultPosition; }
  void SetDefaultPosition(engine::Vector3 value) { defaultPosition = value; }

  void Awake() override;
  void Shake(engine::Vector3 intensity) override;

  engine::Vector3 defaultPosition = engine::Vector3::zero;
};

class RotateShaker : public Shaker {
 public:
  // Degrees per unit of intensity.
  float intensityToRotation = 0.1f;

  void Awake() override;
  void Shake(engine::Vector3 intensity) override;

  engine::Vector3 defaultEulerAngles = engine::Vector3::zero;

 private:
  engine::Ref<engine::Rigidbody> myRigidbody;
};

class ScaleShaker : public Shaker {
 public:
  float intensityToScaleOffset = 0.1f;
  bool autoGetDefaultScale = true;
  engine::Vector3 defaultLocalScale = engine::Vector3::one;

  void Awake() override;
  void Shake(engine::Vector3 intensity) override;
};

class ColorShaker : public Shaker {
 public:
  engine::Color colorDefault{1, 1, 1, 1};
  engine::Color colorMaxShake{0, 0, 0, 1};
  engine::Vector3 axisMask{1, 0, 0};

  engine::Color ColorDefault() const { return colorDefault; }
  void SetColorDefault(engine::Color value) { colorDefault = value; }
  engine::Color ColorMaxShake() const { return colorMaxShake; }
  void SetColorMaxShake(engine::Color value) { colorMaxShake = value; }

  void Shake(engine::Vector3 intensity) override;

 private:
  engine::Ref<ColorDisplayer> colorDisplayer;
};

class FloatShaker : public Shaker {
 public:
  ClampRangeFloat valueRange{0, 1};
  engine::Vector3 axisMask{1, 1, 1};
  FloatEvent onShakeFloat;

  void Shake(engine::Vector3 intensity) override;
};

class AudioShaker : public Shaker {
 public:
  float intensityToVolume = 0.5f;
  float intensityToPitch = 0.1f;

  void Start() override;
  void Shake(engine::Vector3 intensity) override;

  float defaultVolume = 1;
  float defaultPitch = 1;

 private:
  engine::Ref<engine::AudioSource> audioSource;
};

class TimeFreezeShaker : public Shaker {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Shake(engine::Vector3 intensity) override;

 private:
  TimeScaler::Factor TimeScale();
  TimeScaler::Factor timeScaleWithSource;
};

}  // namespace wx
