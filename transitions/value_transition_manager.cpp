/*
 * Turns a request to move in or out into either an immediate jump or a tween that Update advances
 * frame by frame. Both ways send the progress through SetProgressValue, which stores it before the
 * subclass applies it, and finish in the base class's completion call. Durations and curves are
 * read from the style while one is set, otherwise from the manager's own fields.
 */
#include "transitions/value_transition_manager.h"

#include "engine/log.h"
#include "engine/world.h"

namespace wx {

namespace {
float NonNegative(float seconds) { return seconds > 0 ? seconds : 0.f; }
}  // namespace

void ValueTransitionManager::SetProgressValue(float progress) {
  progressValue = progress;
  OnProgressValueUpdated(progress);
}

float ValueTransitionManager::DurationIn() const { return style ? style->durationIn : durationIn; }
float ValueTransitionManager::DurationOut() const { return style ? style->durationOut : durationOut; }
EaseType ValueTransitionManager::EaseIn() const { return style ? style->easeIn : easeIn; }
EaseType ValueTransitionManager::EaseOut() const { return style ? style->easeOut : easeOut; }

void ValueTransitionManager::SetDurationIn(float seconds) {
  // Has to come before the store: the copy overwrites all four timing fields and would undo the
  // new value.
  CopyAndDiscardStyle();
  durationIn = NonNegative(seconds);
}

void ValueTransitionManager::SetDurationOut(float seconds) {
  CopyAndDiscardStyle();
  durationOut = NonNegative(seconds);
}

void ValueTransitionManager::SetEaseIn(EaseType ease) {
  CopyAndDiscardStyle();
  easeIn = ease;
}

void ValueTransitionManager::SetEaseOut(EaseType ease) {
  CopyAndDiscardStyle();
  easeOut = ease;
}

void ValueTransitionManager::SetDurationIn(const engine::Ref<NumberBehaviour>& number) {
  if (number) SetDurationIn(number->ValueAsFloat());
}

void ValueTransitionManager::SetDurationOut(const engine::Ref<NumberBehaviour>& number) {
  if (number) SetDurationOut(number->ValueAsFloat());
}

void ValueTransitionManager::CopyAndDiscardStyle() {
  if (!style) return;
  durationIn = style->durationIn;
  durationOut = style->durationOut;
  easeIn = style->easeIn;
  easeOut = style->easeOut;
  // The message names the style, so it is written before the reference is cleared.
  engine::Log::InfoFormat(this, "Style {0} is copied to {1} and discarded, in order to set customized properties.",
                          style.get(), this);
  style = nullptr;
}

void ValueTransitionManager::DoTransitionIn(bool instant, StateTypes) { Move(true, instant); }

void ValueTransitionManager::DoTransitionOut(bool instant, StateTypes) { Move(false, instant); }

void ValueTransitionManager::Move(bool isIn, bool instant) {
  Run& run = run_.value;
  if (instant) {
    // Ends a tween still under way; otherwise Update would go on pulling the progress away from
    // the end value set here.
    run.tweening = false;
    SetProgressValue(isIn ? 1.f : 0.f);
    if (isIn)
      TransitionInComplete(true);
    else
      TransitionOutComplete(true);
    return;
  }
  // The first frame applies the progress; nothing moves now.
  run.tweener.from = progressValue;
  run.tweener.to = isIn ? 1.f : 0.f;
  // Curve and duration are taken once per move, so a change to them or to the style during a tween
  // shows only in the next move.
  run.tweener.SetEaseType(isIn ? EaseIn() : EaseOut());
  run.tweener.time = isIn ? DurationIn() : DurationOut();
  // The tweener still holds the elapsed time of the previous move; without the reset the new one
  // could start out complete.
  run.tweener.SetTimeElapsed(0);
  run.tweening = true;
  run.tweeningIn = isIn;
}

void ValueTransitionManager::Update() {
  Run& run = run_.value;
  if (!run.tweening) return;
  const engine::Clock& clock = world().time();
  run.tweener.SetTimeElapsed(run.tweener.TimeElapsed() +
                             (ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime()));
  // Applying the progress runs subclass code that may destroy this object, and the run state with
  // it, so self is checked before run is read again.
  const engine::Ref<ValueTransitionManager> self(this);
  SetProgressValue(run.tweener.Value());
  if (!self || !run.tweener.IsCompleted()) return;
  // Cleared before the completion call, because a listener may start a new move there, which sets
  // it again.
  run.tweening = false;
  // Only the move this tween belongs to completes: a move the other way that waits out its delay
  // meanwhile completes with its own tween.
  if (run.tweeningIn && State() == StateTypes::TransitionIn)
    TransitionInComplete(false);
  else if (!run.tweeningIn && State() == StateTypes::TransitionOut)
    TransitionOutComplete(false);
}

}  // namespace wx
