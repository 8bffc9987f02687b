#pragma once
// Tweens a number from one value to another and publishes every tweened value, after an optional
// delay and before another; the tween time can follow from the distance to cover.
#include "engine/math/curve.h"
#include "engine/routine.h"
#include "flow/commands/routine_command_behavior.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/typed_events.h"
#include "transitions/tweener.h"

namespace wx {

class TweenFloatCommand : public RoutineCommandBehavior {
 public:
  Tweener tweener{0, 1, 3, EaseType::linear};
  // Take the tween time from `timeByNumberAbsOffset` at the distance |to - from| at each run.
  bool setTimeByNumberAbsOffset = false;
  // Seconds of tween by distance.
  engine::AnimationCurve timeByNumberAbsOffset{{0, 0}, {10, 5}};
  // Seconds before and after the tween.
  float delayStart = 0;
  float delayEnd = 0;
  // All waiting and the tween itself run on real time.
  bool ignoreTimeScale = false;
  // Every tweened value, the end value last; never the start value.
  FloatEvent valueUpdate;

  float TweenFrom() const { return tweener.from; }
  void SetTweenFrom(float value) { tweener.from = value; }
  float TweenTo() const { return tweener.to; }
  void SetTweenTo(float value) { tweener.to = value; }
  float TweenTime() const { return tweener.time; }
  // Negative values (and NaN) become 0.
  void SetTweenTime(float seconds) { tweener.time = ClampedSeconds(seconds); }
  // To becomes from + offset.
  void SetTweenToByOffset(float offset) { tweener.to = tweener.from + offset; }
  // The same from a number's value; none counts as 0.
  void SetTweenFrom(NumberBehaviour* number) { SetTweenFrom(ValueOf(number)); }
  void SetTweenTo(NumberBehaviour* number) { SetTweenTo(ValueOf(number)); }
  void SetTweenTime(NumberBehaviour* number) { SetTweenTime(ValueOf(number)); }
  void SetTweenToByOffset(NumberBehaviour* number) { SetTweenToByOffset(ValueOf(number)); }

  float DelayStart() const { return delayStart; }
  void SetDelayStart(float seconds) { delayStart = ClampedSeconds(seconds); }
  float DelayEnd() const { return delayEnd; }
  void SetDelayEnd(float seconds) { delayEnd = ClampedSeconds(seconds); }

  // 0 when from equals to (nothing plays); else the tween time as set now plus both delays.
  float TotalTime() const;

 protected:
  engine::Routine RoutineCommand() override;

 private:
  static float ClampedSeconds(float seconds) { return seconds > 0 ? seconds : 0.f; }
  static float ValueOf(NumberBehaviour* number) { return number ? number->ValueAsFloat() : 0.f; }
};

}  // namespace wx
