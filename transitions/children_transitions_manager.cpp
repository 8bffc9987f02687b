/*
 * Writes the in and out delays of the listed children from their list positions, then passes the
 * move to the base group, which therefore runs with the new delays in place.
 */
#include "transitions/children_transitions_manager.h"

namespace wx {

void ChildrenTransitionsManager::DoTransitionIn(bool instant, StateTypes prevStateType) {
  SetChildDelays(false);
  MultiTransitionsManager::DoTransitionIn(instant, prevStateType);
}

void ChildrenTransitionsManager::DoTransitionOut(bool instant, StateTypes prevStateType) {
  SetChildDelays(inverseStepForOut);
  MultiTransitionsManager::DoTransitionOut(instant, prevStateType);
}

void ChildrenTransitionsManager::SetChildDelays(bool inverse) {
  const auto& children = ChildList();
  const size_t n = children.size();
  // Missing entries keep their positions.
  for (size_t i = 0; i < n; ++i) {
    TransitionManager* child = children[i].get();
    if (!child) continue;
    // Inverse with four children gives 3, 2, 1, 0 steps; n is at least 1 here, so the unsigned
    // subtraction cannot wrap.
    const float step = static_cast<float>(inverse ? n - 1 - i : i);
    child->SetDelayIn(childDelayInStep * step);
    child->SetDelayOut(childDelayOutStep * step);
  }
}

}  // namespace wx
