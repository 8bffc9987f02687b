/*
 * Watches a transition by polling and reacts to states being entered and played. Update samples
 * the animator each frame and hands the result to SetInTargetTransition, which raises events only
 * when the answer changes. The delayed trigger times itself from OnStateEnter, and the flag
 * cleared there lets OnStateUpdate fire once per entry.
 */
#include "motion/scene/animator_helpers.h"

#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"

namespace wx {

void AnimatorTransitionEventTrigger::SetInTargetTransition(bool value) {
  if (value == inTargetTransition) return;
  // Stored before the events, so a handler that reads it sees the new state.
  inTargetTransition = value;
  if (value) {
    onStart.Invoke();
    if (logInfo)
      engine::Log::InfoFormat(this, "Transition {0} start at n-time: {1}", transitionUserName,
                              lastTransitionNormalizedTime);
    return;
  }
  onStop.Invoke();
  // Uses the progress last seen inside the transition: with the default of 0.8, a last reading of
  // 0.85 finishes and 0.6 only stops.
  const bool finished = lastTransitionNormalizedTime >= finishMinNormalizedTime;
  if (finished) onFinish.Invoke();
  if (logInfo)
    engine::Log::InfoFormat(this, "Transition {0} stop at n-time: {1}, finish = {2}", transitionUserName,
                            lastTransitionNormalizedTime, finished);
}

void AnimatorTransitionEventTrigger::Update() {
  if (!animator || transitionUserName.empty()) return;
  const bool inTarget = animator->IsInTransition(layerIndex) &&
                        animator->GetAnimatorTransitionInfo(layerIndex).IsUserName(transitionUserName);
  if (inTarget) lastTransitionNormalizedTime = animator->GetAnimatorTransitionInfo(layerIndex).normalizedTime;
  SetInTargetTransition(inTarget);
}

void SmbDelaySetTrigger::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
  delayTime = delayTimeRange.RandomValue();
  enterTime = engine::World::Current().time().time();
  triggered = false;
}

void SmbDelaySetTrigger::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (triggered || engine::World::Current().time().time() - enterTime < delayTime) return;
  animator.SetTrigger(triggerName);
  triggered = true;
}

void SmbRandomIntOnStateEnter::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  animator.SetInteger(intName, engine::World::Current().random().Range(min, max));
}

}  // namespace wx
