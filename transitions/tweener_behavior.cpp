/*
 * Drives the tweener's elapsed time from one named routine and passes the tweener's events on to
 * the bound scene events, which are hooked up in Awake.
 */
#include "transitions/tweener_behavior.h"

#include "engine/world.h"

namespace wx {

namespace {
constexpr const char* kTweenRoutine = "Tween";
}  // namespace

TweenerBehavior::TweenerBehavior() {
  RegisterMessage("Play", &TweenerBehavior::Play);
  RegisterMessage("Stop", &TweenerBehavior::Stop);
}

void TweenerBehavior::Awake() {
  tweener.ValueChanged.Add(this, &TweenerBehavior::OnValueChanged);
  tweener.Completed.Add(this, &TweenerBehavior::OnCompleted);
}

void TweenerBehavior::Start() {
  if (playOnAwake) Play();
}

void TweenerBehavior::Play() {
  Stop();
  StartRoutine(kTweenRoutine, Tween());
}

void TweenerBehavior::Stop() { StopRoutine(kTweenRoutine); }

engine::Routine TweenerBehavior::Tween() {
  const engine::Ref<TweenerBehavior> self(this);
  // Progress is 0 after this even when the tween's time is 0, so the loop below still waits for at
  // least one frame.
  tweener.SetTimeElapsed(0);
  if (!self) co_return;
  started.Invoke();
  while (self && !tweener.IsCompleted()) {
    co_await engine::NextFrame();
    // Other code may have destroyed the component during the wait, so the reference is checked
    // before any member is touched.
    if (!self) co_return;
    tweener.SetTimeElapsed(tweener.TimeElapsed() + world().time().deltaTime());
  }
}

void TweenerBehavior::OnValueChanged(Tweener*, float value) { valueChanged.Invoke(value); }

void TweenerBehavior::OnCompleted(Tweener*) { completed.Invoke(); }

}  // namespace wx
