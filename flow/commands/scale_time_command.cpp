/*
 * Adds one factor to the time scaler for a span of real time. The routine adds it, refreshes its
 * value every frame and removes it at the end; RestoreTimeScale also removes it on Stopped, which
 * covers runs that are cut short.
 */
#include "flow/commands/scale_time_command.h"

#include "engine/world.h"

namespace wx {

const TimeScaler::Factor& ScaleTimeCommand::TimeScaleWithSource() {
  if (!timeScaleWithSource)
    timeScaleWithSource = std::make_shared<TimeScaler::NumberWithSource>(
        TimeScaler::NumberWithSource{1, engine::Ref<engine::Object>(this)});
  return timeScaleWithSource;
}

void ScaleTimeCommand::OnEnable() {
  RoutineCommandBehavior::OnEnable();
  // Removing first keeps a single subscription even if enabling happens twice in a row.
  Stopped.Remove(this, &ScaleTimeCommand::RestoreTimeScale);
  Stopped.Add(this, &ScaleTimeCommand::RestoreTimeScale);
}

void ScaleTimeCommand::OnDisable() {
  // The base stops a running command, and the factor goes with the Stopped it raises.
  RoutineCommandBehavior::OnDisable();
  Stopped.Remove(this, &ScaleTimeCommand::RestoreTimeScale);
}

void ScaleTimeCommand::RestoreTimeScale(RoutineCommandBehavior*) {
  if (timeScaleWithSource) TimeScaler::RemoveScale(timeScaleWithSource);
}

engine::Routine ScaleTimeCommand::RoutineCommand() {
  const TimeScaler::Factor factor = TimeScaleWithSource();
  TimeScaler::AddScale(factor);
  factor->value = timeScale;
  const engine::Clock& clock = world().time();
  const double start = clock.realtimeSinceStartup();
  // With a start at 20 and a duration of 1, the loop ends in the first frame at 21 or later. A
  // duration of 0 or less waits for no frame.
  while (clock.realtimeSinceStartup() - start < duration) {
    factor->value = timeScale;
    co_await engine::NextFrame();
  }
  TimeScaler::RemoveScale(factor);
}

}  // namespace wx
