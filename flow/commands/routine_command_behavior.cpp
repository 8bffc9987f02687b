#include "flow/commands/routine_command_behavior.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/world.h"
#include "framework/extensions/transform_extension_methods.h"

namespace wx {

// Lives in a run loop's frame. When the frame is destroyed in the middle of a run (the routine
// was stopped from outside: its owner deactivated, a stop of all routines), nobody would end that
// run any more, so the command is stopped instead of staying marked executing for good.
class RoutineCommandBehavior::RunGuard {
 public:
  explicit RunGuard(engine::Ref<RoutineCommandBehavior> command) : command_(std::move(command)) {}
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;
  ~RunGuard() {
    if (!command_) return;
    if (waiting) command_->waitingForNextFrame_ = false;
    if (run != 0 && command_->currentRun_ == run) command_->Stop();
  }
  std::uint64_t run = 0;
  bool waiting = false;  // the loop waits for the next frame

 private:
  engine::Ref<RoutineCommandBehavior> command_;
};

float RoutineCommandBehavior::TimeExecuted() const {
  if (!isExecuting) return 0;
  return static_cast<float>(world().time().realtimeSinceStartup()) - startTime;
}

void RoutineCommandBehavior::SetLoopTimesAsFloat(float value) {
  // Both infinities mean "as many as can be": the most negative integer, which loops endlessly.
  loopTimes = std::isinf(value) ? std::numeric_limits<int>::min() : engine::Mathf::ToIntSaturating(value);
}

bool RoutineCommandBehavior::EnabledAndActive() const {
  return enabled() && gameObject() && gameObject()->activeInHierarchy();
}

void RoutineCommandBehavior::SetIsExecuting(bool value) {
  if (isExecuting == value) return;
  isExecuting = value;
  if (value) {
    OnBeforeStarted();
    Started.Invoke(this);
  } else {
    Stopped.Invoke(this);
  }
}

void RoutineCommandBehavior::LogLine(const char* what) const {
  if (!LogInfo()) return;
  engine::Log::Info("<color=yellow>" + TransformExtensionMethods::HierarchyName(transform()) + what + "</color>", this);
}

void RoutineCommandBehavior::Execute() {
  if (IsExecuting() || !EnabledAndActive()) return;
  const std::uint64_t id = ++lastLoopId_;
  ownLoopId_ = id;
  const engine::Ref<RoutineCommandBehavior> self(this);
  engine::RoutineHandle handle = StartRoutine(RunLoop(id));
  // The run may have destroyed the command (a scene load outside a frame), or a handler may
  // already have stopped or replaced the loop.
  if (self && ownLoopId_ == id) runLoop_ = std::move(handle);
}

void RoutineCommandBehavior::StopAndExecute() {
  if (IsExecuting()) Stop();
  Execute();
}

engine::Routine RoutineCommandBehavior::ExecuteRoutine() { return RunLoop(0); }

void RoutineCommandBehavior::Stop() {
  // The run counts as over before anything is halted, so that no loop takes it for running.
  ownLoopId_ = 0;
  currentRun_ = 0;
  // A loop waiting for the next frame has raised Stopped for its last run already.
  waitingForNextFrame_ = false;
  const engine::RoutineHandle runLoop = std::exchange(runLoop_, {});
  const engine::RoutineHandle body = std::exchange(body_, {});
  StopRoutine(runLoop);
  SetIsExecuting(false);
  // Halting the body wakes a caller's loop that waits for it; by now the command reads as idle.
  StopRoutine(body);
  OnStopped();
}

void RoutineCommandBehavior::OnDisable() {
  if (!IsExecuting()) return;
  LogLine(" execute stopped by disable.");
  Stop();
}

engine::Routine RoutineCommandBehavior::RunLoop(std::uint64_t loopId) {
  // Every wait and every raised event may have destroyed the command.
  const engine::Ref<RoutineCommandBehavior> self(this);
  RunGuard guard(self);
  if (IsExecuting() || !EnabledAndActive()) co_return;
  int runs = 0;
  int frame = -1;
  int runsThisFrame = 0;
  while (true) {
    const bool halted = loopId != 0 && loopId != ownLoopId_;
    if (halted || !EnabledAndActive()) co_return;
    const int limit = loop ? loopTimes : 1;
    if (!((loop && loopTimes < 0) || runs < limit)) co_return;
    const int now = world().time().frameCount();
    if (now != frame) {
      frame = now;
      runsThisFrame = 0;
    }
    const bool endless = loop && loopTimes <= 0;
    if (endless && runsThisFrame >= kMaxRunsPerFrame) {
      waitingForNextFrame_ = guard.waiting = true;
      co_await engine::NextFrame();
      if (!self) co_return;
      waitingForNextFrame_ = guard.waiting = false;
      continue;
    }
    // A handler of the last run may have begun another one; two runs never overlap.
    if (isExecuting) co_return;
    ++runsThisFrame;

    const std::uint64_t run = ++lastRun_;
    currentRun_ = run;
    guard.run = run;
    // Set before Started, so that its handlers read this run's time.
    startTime = static_cast<float>(world().time().realtimeSinceStartup());
    SetIsExecuting(true);
    if (!self) co_return;
    // A Started handler that stopped or disabled the command ends this run without its body. A
    // stop ends it as a stop does (no Ended); a disable goes on to Ended and ends the loop.
    const bool stoppedAtStart = currentRun_ != run;
    if (stoppedAtStart && EnabledAndActive()) co_return;
    if (!stoppedAtStart && EnabledAndActive()) {
      LogLine(" execute started.");
      engine::RoutineHandle body = StartRoutine(RoutineCommand());
      if (!self) co_return;
      if (currentRun_ != run) {
        // Stopped from inside the body's first step, before its handle was known.
        StopRoutine(body);
        co_return;
      }
      body_ = body;
      co_await body;
      // Stop halted the body: the run is over, without Ended.
      if (!self || currentRun_ != run) co_return;
    }
    if (currentRun_ == run) {
      currentRun_ = 0;
      SetIsExecuting(false);
      if (!self) co_return;
    }
    Ended.Invoke(this);
    if (!self) co_return;
    ++runs;
    LogLine(" execute ended.");
    if (stoppedAtStart) co_return;
  }
}

}  // namespace wx
