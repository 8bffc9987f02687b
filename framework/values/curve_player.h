#pragma once
// A curve played over a fixed time, exposing the curve's current value, and two companions that
// turn that value into a float or a vector between two settings and raise it every frame, so
// that scenes can animate any number without code.
#include "engine/component.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"

namespace wx {

class CurvePlayer : public engine::Behaviour {
 public:
  // Played over normalised time 0 to 1; by default from 0 to 1 with flat ends, easing in and out.
  engine::AnimationCurve curve{engine::Keyframe(0, 0), engine::Keyframe(1, 1)};
  // Play on every enable.
  bool playOnAwake = true;
  float time = 1;  // seconds
  bool ignoreTimeScale = false;

  CurvePlayer();

  // The last evaluated curve value (0 before any).
  float Value() const { return value_; }
  void SetValue(float value) { value_ = value; }

  // Restarts the playback from its beginning, without resetting Value: each frame advances the
  // elapsed time and then sets Value to the curve at the elapsed fraction of the time, the last
  // frame to the curve's value at 1. A time of 0 or less ends at once and sets nothing.
  void Play();

  void OnEnable() override;

 private:
  static engine::Routine Playback(engine::Ref<CurvePlayer> self);

  float value_ = 0;
};

// Raises valueFrom + (valueTo - valueFrom) x the player's value every frame while enabled,
// unclamped, whether or not the player is playing; nothing without a player.
template <class T>
class CurvePlayerOutput : public engine::Behaviour {
 public:
  using ValueUpdateEvent = engine::SceneEvent<T>;

  engine::Ref<CurvePlayer> curvePlayer;
  T valueFrom{};
  T valueTo{};
  ValueUpdateEvent onValueUpdate;

  void Update() override {
    if (curvePlayer) onValueUpdate.Invoke(valueFrom + (valueTo - valueFrom) * curvePlayer->Value());
  }

  // Authoring reset: a missing player becomes the one on the own object.
  void Reset() {
    if (!curvePlayer) curvePlayer = GetComponent<CurvePlayer>();
  }

 protected:
  CurvePlayerOutput() = default;
  explicit CurvePlayerOutput(T to) : valueTo(to) {}
};

class CurvePlayerFloat : public CurvePlayerOutput<float> {};

class CurvePlayerVector3 : public CurvePlayerOutput<engine::Vector3> {
 public:
  CurvePlayerVector3() : CurvePlayerOutput(engine::Vector3(1, 1, 1)) {}
};

}  // namespace wx
