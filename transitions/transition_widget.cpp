#include "transitions/transition_widget.h"

namespace wx {

void TransitionWidget::UpdateWidgetProgress(float progress, bool isIn) {
  lastUpdateProgress = progress;
  float p = progress;
  if (overrideManagerParams) {
    p = remapProgressRange.InverseLerp(progress);
    if (isIn && overrideEaseIn != EaseType::linear) p = GetEasingFunction(overrideEaseIn)(0, 1, p);
    // The out curve runs forward in time while the progress falls.
    if (!isIn && overrideEaseOut != EaseType::linear) p = GetEasingFunction(overrideEaseOut)(1, 0, 1 - p);
    lastUpdateProgress = p;
  }
  UpdateTransitionProgress(p);
}

}  // namespace wx
