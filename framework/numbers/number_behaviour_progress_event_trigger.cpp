/*
 * Passes a number's progress through a smoother and raises the result; enabling jumps straight to
 * the current progress, and Update follows it from there.
 */
#include "framework/numbers/number_behaviour_progress_event_trigger.h"

#include "engine/game_object.h"

namespace wx {

NumberBehaviourProgressEventTrigger::NumberBehaviourProgressEventTrigger() {
  RegisterMessage("UpdateInstantly", &NumberBehaviourProgressEventTrigger::UpdateInstantly);
}

void NumberBehaviourProgressEventTrigger::UpdateInstantly() {
  if (!numberBehaviour) return;
  const float progress = numberBehaviour->Progress();
  smoothProgress.SetValue(progress);
  // Raised even when the progress is the same as before, so listeners get a starting value on
  // enable.
  onProgressChange.Invoke(progress);
}

void NumberBehaviourProgressEventTrigger::Update() {
  // Losing the number makes 0 the new target instead of freezing the last progress.
  const float progress = numberBehaviour ? numberBehaviour->Progress() : 0.f;
  if (detail::FollowProgress(smoothProgress, progress, ignoreTimeScale))
    onProgressChange.Invoke(smoothProgress.Value());
}

void NumberBehaviourProgressEventTrigger::Reset() {
  if (numberBehaviour) return;
  numberBehaviour = GetComponentInChildren<NumberBehaviour>(true);
  if (!numberBehaviour) numberBehaviour = GetComponentInParent<NumberBehaviour>(true);
}

}  // namespace wx
