/*
 * Completes either move as soon as it starts, so nothing plays in between.
 */
#include "transitions/simple_transition_manager.h"

namespace wx {

void SimpleTransitionManager::DoTransitionIn(bool instant, StateTypes) { TransitionInComplete(instant); }

void SimpleTransitionManager::DoTransitionOut(bool instant, StateTypes) { TransitionOutComplete(instant); }

}  // namespace wx
