#pragma once
// A widget that hands a plain number to the scene: Out value + (In value - Out value) x progress,
// kept as its progress value and raised through a bound event.
#include "framework/typed_events.h"
#include "transitions/transition_widget.h"

namespace wx {

class GenericValueTransitionWidget : public TransitionWidget {
 public:
  float inValue = 1;
  float outValue = 0;
  FloatEvent onValueUpdate;
  // The last value produced.
  float progressValue = 0;

  float InValue() const { return inValue; }
  void SetInValue(float value) { inValue = value; }
  float OutValue() const { return outValue; }
  void SetOutValue(float value) { outValue = value; }
  float ProgressValue() const { return progressValue; }
  void SetProgressValue(float value) { progressValue = value; }

  void UpdateTransitionProgress(float progress) override;
  // A plain number has no current look to store.
  void SaveStateProperties(bool) override {}
};

}  // namespace wx
