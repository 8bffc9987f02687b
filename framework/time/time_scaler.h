#pragma once
// Game time is slowed, sped up or stopped by factors that each part registers with its source;
// the product of all of them becomes the engine's time scale every frame, and the physics step
// is scaled with it (within a lower bound) so that physics keeps its number of steps per real
// second. The state belongs to the current world.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace wx {

class TimeScaler {
 public:
  // One factor. The scaler holds it shared, so that its owner can change `value` in place and
  // remove it later. A factor whose source is none (never set, or dropped) is removed at the next
  // frame step without taking effect. A factor whose source was destroyed keeps taking effect
  // until it is removed, except one of 0 or less: it would stop time for ever, so the next frame
  // step removes it and warns.
  struct NumberWithSource {
    float value = 1;
    engine::Ref<engine::Object> source;
    // "0.5 from: Name (Type)".
    std::string ToString() const;
  };
  using Factor = std::shared_ptr<NumberWithSource>;

  // Applies the product of the factors once per frame.
  class TimeScalerUpdater : public engine::Behaviour {
   public:
    void Update() override;
  };

  TimeScaler() = delete;

  // The physics step at time scale 1: the engine's step at the first read, unless set before.
  static float DefaultFixedDeltaTime();
  // Only a value above 0 is taken; anything else is refused with a warning.
  static void SetDefaultFixedDeltaTime(float value);
  // The lower bound of the scaled physics step (0.001 s at first).
  static float MinFixedDeltaTime();
  static void SetMinFixedDeltaTime(float value);
  // The registered factors, in registration order.
  static const std::vector<Factor>& ScaleNumbers();

  // Appends the factor unless it is none, has no source or is registered already.
  static void AddScale(const Factor& numberWithSource);
  // Appends a new factor without any check and returns it.
  static Factor AddScale(float value, const engine::Ref<engine::Object>& source);
  static void RemoveScale(const Factor& numberWithSource);
  // Removes every factor whose source is that very object.
  static void RemoveScaleFrom(const engine::Ref<engine::Object>& source);

  // Diagnostic: logs the number of factors, then each factor with its source as context.
  static void LogScaleNumbers();
};

}  // namespace wx
