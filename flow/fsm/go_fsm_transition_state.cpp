/*
 * Replaces the switching on and off of a state's object with a transition, choosing between the
 * two on each call by whether a transition is set. With one set the base methods are skipped, so
 * Began and Ended are raised from here.
 */
#include "flow/fsm/go_fsm_transition_state.h"

#include "engine/game_object.h"

namespace wx {

void GoFsmTransitionState::Initialize() {
  if (!stateTransition) {
    GoFsmState::Initialize();
    return;
  }
  stateTransition->TransitionOut(true);
}

void GoFsmTransitionState::BeginState(int previousState) {
  if (!stateTransition) {
    GoFsmState::BeginState(previousState);
    return;
  }
  stateTransition->TransitionIn(false);
  OnBegan();
}

void GoFsmTransitionState::EndState(int newState) {
  if (!stateTransition) {
    GoFsmState::EndState(newState);
    return;
  }
  OnEnded();
  stateTransition->TransitionOut(false);
}

void GoFsmTransitionState::Reset() {
  if (stateTransition) return;
  stateTransition = GetComponent<TransitionManager>();
  if (!stateTransition) stateTransition = GetComponentInChildren<TransitionManager>(true);
}

}  // namespace wx
