#pragma once
// A value transition that hands a plain number to the scene: Out value + (In value - Out value) x
// progress, through a bound event.
#include "engine/scene_event.h"
#include "transitions/value_transition_manager.h"

namespace wx {

class GenericValueTransitionManager : public ValueTransitionManager {
 public:
  class ValueUpdateEvent : public engine::SceneEvent<float> {};

  float inValue = 1;
  float outValue = 0;
  ValueUpdateEvent onValueUpdate;

  float InValue() const { return inValue; }
  void SetInValue(float value) { inValue = value; }
  float OutValue() const { return outValue; }
  void SetOutValue(float value) { outValue = value; }

 protected:
  void OnProgressValueUpdated(float progress) override;
};

}  // namespace wx
