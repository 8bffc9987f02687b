#pragma once
// One property animated by a widget transition manager: the manager hands every widget its
// progress, and the widget sets its property between its Out value (progress 0) and its In value
// (progress 1). A widget may re-time the progress for itself: take only a part of the manager's
// progress range, and ease it again with its own curves.
#include "engine/component.h"
#include "framework/ease_type.h"
#include "framework/values/clamp_range.h"

namespace wx {

class TransitionWidget : public engine::Behaviour {
 public:
  // Use the remap range and the override curves below.
  bool overrideManagerParams = false;
  // The part of the manager's (already eased) progress that this widget moves over.
  ClampRangeFloat remapProgressRange{0, 1};
  // linear: no easing of the widget's own.
  EaseType overrideEaseIn = EaseType::linear;
  EaseType overrideEaseOut = EaseType::linear;
  // The last progress given to the property.
  float lastUpdateProgress = 0;

  // The manager's entry: re-times the progress when asked to, then sets the property.
  void UpdateWidgetProgress(float progress, bool isIn);

  // Sets the property to its Out value + (In value - Out value) x progress.
  virtual void UpdateTransitionProgress(float progress) = 0;
  // Editing aid: stores the property's current value as the In or the Out value.
  virtual void SaveStateProperties(bool isIn) = 0;

 protected:
  TransitionWidget() = default;

  // Shows a changed In or Out value at once; the setters of subclasses call it.
  void UpdateTransitionByLastProgress() { UpdateTransitionProgress(lastUpdateProgress); }
};

}  // namespace wx
