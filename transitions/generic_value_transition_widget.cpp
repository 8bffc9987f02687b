/*
 * Stores the mapped number before raising the event, so listeners can already read progressValue.
 */
#include "transitions/generic_value_transition_widget.h"

namespace wx {

void GenericValueTransitionWidget::UpdateTransitionProgress(float progress) {
  progressValue = outValue + (inValue - outValue) * progress;
  onValueUpdate.Invoke(progressValue);
}

}  // namespace wx
