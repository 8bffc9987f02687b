/*
 * Raises onValueUpdate with the mapped progress: out 10 and in 20 at 0.25 give 12.5.
 */
#include "transitions/generic_value_transition_manager.h"

namespace wx {

void GenericValueTransitionManager::OnProgressValueUpdated(float progress) {
  onValueUpdate.Invoke(outValue + (inValue - outValue) * progress);
}

}  // namespace wx
