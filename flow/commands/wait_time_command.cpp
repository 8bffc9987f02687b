/*
 * Adds up frame durations until the chosen time is reached, so a run can overshoot by part of a
 * frame.
 */
#include "flow/commands/wait_time_command.h"

#include "flow/commands/command_steps.h"

namespace wx {

engine::Routine WaitTimeCommand::RoutineCommand() {
  float elapsed = 0;
  // The draw overwrites time, so Time() reports it during the run.
  if (randomizeTime) time = randomTimeRange.RandomValue();
  while (elapsed < time) {
    co_await engine::NextFrame();
    elapsed += CommandSteps::FrameSeconds(ignoreTimeScale);
  }
}

}  // namespace wx
