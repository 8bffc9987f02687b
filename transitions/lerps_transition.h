#pragma once
// Lerps: components that each set one thing to from + (to - from) x t, driven together by the
// progress of a lerps transition on the same object.
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "framework/typed_events.h"
#include "transitions/value_transition_manager.h"

namespace wx {

class LerpBase : public engine::Behaviour {
 public:
  // t is not clamped.
  virtual void Lerp(float t) = 0;
};

class LerpFloat : public LerpBase {
 public:
  // Generic: raise the event; FloatBehaviour: the value of the float number on the object;
  // AudioVolume: the volume of the object's audio source, which plays while it is above 0.
  enum class Types { Generic = 0, FloatBehaviour = 1, AudioVolume = 20 };
  ENGINE_ENUM_NAMES(Types, "LerpFloat.Types", Generic, FloatBehaviour, AudioVolume)

  Types type = Types::Generic;
  float from = 0;
  float to = 1;
  FloatEvent onValueChange;

  float From() const { return from; }
  void SetFrom(float value) { from = value; }
  float To() const { return to; }
  void SetTo(float value) { to = value; }

  void Lerp(float t) override;
  // The current volume or number (0 for Generic or a missing component) as from or to.
  void ReadFromValue() { from = CurrentValue(); }
  void ReadToValue() { to = CurrentValue(); }

 private:
  float CurrentValue() const;
};

class LerpVector2 : public LerpBase {
 public:
  enum class Types { Generic = 0 };
  ENGINE_ENUM_NAMES(Types, "LerpVector2.Types", Generic)

  Types type = Types::Generic;
  engine::Vector2 from;
  engine::Vector2 to;
  Vector2Event onValueChange;

  void Lerp(float t) override;
  void ReadFromValue() { from = {}; }
  void ReadToValue() { to = {}; }
};

class LerpVector3 : public LerpBase {
 public:
  // Position: a UI rectangle's anchored position, else the (local) position; Scale: the local
  // scale; EulerAngles: the (local) Euler angles.
  enum class Types { Generic = 0, Position = 1, Scale = 2, EulerAngles = 3 };
  ENGINE_ENUM_NAMES(Types, "LerpVector3.Types", Generic, Position, Scale, EulerAngles)

  Types type = Types::Position;
  engine::Vector3 from;
  engine::Vector3 to;
  bool isLocal = true;
  Vector3Event onValueChange;

  void Lerp(float t) override;
  void ReadFromValue() { from = CurrentValue(); }
  void ReadToValue() { to = CurrentValue(); }

 private:
  engine::Vector3 CurrentValue() const;
};

// Hands its progress to every lerp on its object, in component order.
class LerpsTransition : public ValueTransitionManager {
 public:
  // Gathered on first use and kept.
  const std::vector<engine::Ref<LerpBase>>& Lerps();

 protected:
  void OnProgressValueUpdated(float progress) override;

 private:
  struct Gathered {
    bool done = false;
    std::vector<engine::Ref<LerpBase>> list;
  };
  detail::FreshOnCopy<Gathered> lerps_;
};

}  // namespace wx
