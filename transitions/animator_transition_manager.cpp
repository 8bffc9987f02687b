/*
 * Plays a transition through the Animator of its own object and reports it complete when the
 * matching animator state has run to its end. Instant moves skip to that end and complete at once.
 * FrameCheck runs on each update and right after a move starts; while no move runs, it keeps the
 * animator at the end of the settled state.
 */
#include "transitions/animator_transition_manager.h"

#include "engine/game_object.h"
#include "engine/log.h"

namespace wx {

engine::Animator* AnimatorTransitionManager::Animation() { return GetComponent<engine::Animator>(); }

void AnimatorTransitionManager::Awake() {
  TransitionManager::Awake();
  if (!outWhenAwake) TransitionIn(true);
}

void AnimatorTransitionManager::OnEnable() {
  MatchSettledPose();
  TransitionManager::OnEnable();
}

void AnimatorTransitionManager::Update() { FrameCheck(); }

void AnimatorTransitionManager::DoTransitionIn(bool instant, StateTypes prevStateType) {
  engine::Animator* animator = Animation();
  if (!animator) {
    // Nothing to play: a move that waited for an animation would never end.
    engine::Log::WarningFormat(this, "{0} has no Animator to play its transition.", this);
    TransitionInComplete(instant);
    return;
  }
  if (instant) {
    animator->SetBool(kIsInParameter, true);
    animator->Play(kInState, 0, 1.f);
    TransitionInComplete(true);
    return;
  }
  // Only a move from the settled out state starts at time 0. One that interrupts another move
  // keeps the current pose and leaves the change to the parameter.
  if (prevStateType == StateTypes::Out) animator->Play(kInState, 0, 0.f);
  animator->SetBool(kIsInParameter, true);
  FrameCheck();
}

void AnimatorTransitionManager::DoTransitionOut(bool instant, StateTypes) {
  engine::Animator* animator = Animation();
  if (!animator) {
    engine::Log::WarningFormat(this, "{0} has no Animator to play its transition.", this);
    TransitionOutComplete(instant);
    return;
  }
  // An animator that is not active is left alone, but an instant move still completes.
  const bool playing = animator->isActiveAndEnabled();
  if (playing) animator->SetBool(kIsInParameter, false);
  if (!instant) {
    FrameCheck();
    return;
  }
  if (playing) animator->Play(kOutState, 0, 1.f);
  TransitionOutComplete(true);
}

void AnimatorTransitionManager::FrameCheck() {
  engine::Animator* animator = Animation();
  if (!animator) return;
  if (!IsInTransition()) {
    MatchSettledPose();
    return;
  }
  const bool in = State() == StateTypes::TransitionIn;
  const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  // Three things must hold: no blend is running, the layer is in the target state, and that state
  // has played through. At normalizedTime 0.5 it is halfway, at 1 at its end.
  if (animator->IsInTransition(0) || info.fullPathHash != (in ? kInState : kOutState) || info.normalizedTime < 1)
    return;
  if (in)
    TransitionInComplete(false);
  else
    TransitionOutComplete(false);
}

void AnimatorTransitionManager::MatchSettledPose() {
  engine::Animator* animator = Animation();
  if (!animator || (State() != StateTypes::In && State() != StateTypes::Out)) return;
  const int target = State() == StateTypes::In ? kInState : kOutState;
  const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  // Jumps to the end only when the animator is not already there, so a settled pose is not
  // replayed every frame.
  if (animator->IsInTransition(0) || info.fullPathHash != target || info.normalizedTime < 1)
    animator->Play(target, 0, 1.f);
}

}  // namespace wx
