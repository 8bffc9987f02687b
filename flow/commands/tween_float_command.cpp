/*
 * Advances a tweener by one frame's seconds at a time and publishes the value after each step,
 * between two delays. Progress is kept in the tweener, so each run that plays resets it first.
 */
#include "flow/commands/tween_float_command.h"

#include <cmath>

#include "flow/commands/command_steps.h"

namespace wx {

float TweenFloatCommand::TotalTime() const {
  if (tweener.from == tweener.to) return 0;
  return tweener.time + delayStart + delayEnd;
}

engine::Routine TweenFloatCommand::RoutineCommand() {
  // A listener of a value may destroy the command.
  const engine::Ref<TweenFloatCommand> self(this);
  if (tweener.to - tweener.from == 0) co_return;
  // With the default curve, going from 2 to 12 is a distance of 10 and takes 5 seconds. The result
  // replaces the tween time set before.
  if (setTimeByNumberAbsOffset)
    tweener.time = ClampedSeconds(timeByNumberAbsOffset.Evaluate(std::fabs(tweener.to - tweener.from)));
  tweener.SetTimeElapsed(0);
  if (!self) co_return;
  co_await CommandSteps::WaitSeconds(delayStart, ignoreTimeScale);
  while (!tweener.IsCompleted()) {
    co_await engine::NextFrame();
    tweener.SetTimeElapsed(tweener.TimeElapsed() + CommandSteps::FrameSeconds(ignoreTimeScale));
    if (!self) co_return;
    valueUpdate.Invoke(tweener.Value());
    if (!self) co_return;
  }
  co_await CommandSteps::WaitSeconds(delayEnd, ignoreTimeScale);
}

}  // namespace wx
