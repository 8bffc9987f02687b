#pragma once
// A command whose job is a body that runs as a routine over several frames, wrapped in a run
// loop: the loop marks the command executing, raises Started, Stopped and Ended in a fixed order,
// repeats the body a set number of times or endlessly, and can be stopped at any moment.
//
// One normal run: OnBeforeStarted, Started, (body), Stopped, Ended. A stopped run: OnBeforeStarted,
// Started, (part of the body), Stopped, OnStopped. Between two runs of a loop no frame passes.
#include <cstdint>
#include <functional>

#include "engine/event.h"
#include "engine/routine.h"
#include "flow/commands/command_behavior.h"

namespace wx {

class RoutineCommandBehavior : public CommandBehavior {
 public:
  // A handler takes the command that raised the event.
  using BasicEventHandler = std::function<void(RoutineCommandBehavior* command)>;
  using BasicEvent = engine::Event<RoutineCommandBehavior*>;

  // An endless loop (`loop` on, `loopTimes` 0 or less) runs at most this many times in one frame;
  // past that it goes on in the next frame, so a body that never waits cannot hold a frame
  // forever. Meanwhile the command still reads as executing. A finite loop is never cut short:
  // with a body that never waits, all its runs are over when Execute returns.
  static constexpr int kMaxRunsPerFrame = 1000;

  // A run of the body begins.
  BasicEvent Started;
  // A run of the body has finished normally.
  BasicEvent Ended;
  // The executing mark was cleared: the end of a run, or Stop.
  BasicEvent Stopped;

  bool loop = false;
  // Runs while `loop` is on; negative means endless.
  int loopTimes = -1;
  bool isExecuting = false;
  // The real-time clock (unaffected by the time scale) when the current run began.
  float startTime = -1;

  // A run is in progress, or a capped endless loop waits for the next frame to go on.
  bool IsExecuting() const { return isExecuting || waitingForNextFrame_; }
  // -1 while idle.
  float StartTime() const { return isExecuting ? startTime : -1.f; }
  // Real seconds since the current run began; 0 while idle.
  float TimeExecuted() const;
  bool Loop() const { return loop; }
  void SetLoop(bool value) { loop = value; }
  int LoopTimes() const { return loopTimes; }
  void SetLoopTimes(int value) { loopTimes = value; }
  // For number bindings. The setter truncates toward zero; positive infinity and negative
  // infinity give the most negative integer (endless), larger finite values saturate, NaN gives 0.
  float LoopTimesAsFloat() const { return static_cast<float>(loopTimes); }
  void SetLoopTimesAsFloat(float value);

  // Starts the run loop as a routine of this command, unless the command is executing, disabled
  // or inactive (then silently nothing).
  void Execute() override;
  // Stop when executing, then Execute.
  void StopAndExecute();
  // The run loop, not started: a caller starts it on itself to wait for one full run. Stop does
  // not halt such a loop; when Stop halts the body, the loop ends at once without Ended.
  engine::Routine ExecuteRoutine();
  // Halts the run loop that Execute started and the current body; when executing, clears the mark
  // and raises Stopped; then calls OnStopped (also when idle). Ended is not raised. Routines the
  // body started itself go on.
  void Stop();

  // Disabling or deactivating an executing command stops it. Subclasses that override this call
  // the base.
  void OnDisable() override;

 protected:
  RoutineCommandBehavior() = default;
  // A copy is idle, with none of the original's handlers or routines.
  RoutineCommandBehavior(const RoutineCommandBehavior& other)
      : CommandBehavior(other), loop(other.loop), loopTimes(other.loopTimes) {}

  // The body of one run.
  virtual engine::Routine RoutineCommand() = 0;
  // Just before each Started.
  virtual void OnBeforeStarted() {}
  // At the end of every Stop.
  virtual void OnStopped() {}

 private:
  class RunGuard;
  bool EnabledAndActive() const;
  // Unchanged: nothing. True: OnBeforeStarted, then Started. False: Stopped.
  void SetIsExecuting(bool value);
  void LogLine(const char* what) const;
  // `loopId` names a loop started by Execute (0 for one a caller started): Stop halts it, and so
  // does a newer Execute.
  engine::Routine RunLoop(std::uint64_t loopId);

  engine::RoutineHandle runLoop_;
  engine::RoutineHandle body_;
  std::uint64_t ownLoopId_ = 0;   // the loop Execute started last, while Stop has not halted it
  std::uint64_t lastLoopId_ = 0;
  std::uint64_t currentRun_ = 0;  // the run in progress; 0 once it ended or was stopped
  std::uint64_t lastRun_ = 0;
  bool waitingForNextFrame_ = false;  // an endless loop past its runs of this frame
};

}  // namespace wx
