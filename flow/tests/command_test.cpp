/*
 * Drives routine commands through a simulated world and checks what they raise, in which order and
 * in which frame. A probe command notes its hooks and body steps in a journal, and event handlers
 * attached by the fixture write to the same journal, so one list shows how hooks, body and events
 * interleave. Execute carries a command up to its body's first wait before it returns; Tick,
 * RunFor and RunFrames then move it on. The last part puts an event trigger on a command and
 * checks that its own events follow the command's. Cases looped over inside one test share the
 * world, so what a case must not inherit is cleared, reset or destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "flow/commands/routine_command_behavior.h"
#include "flow/commands/routine_command_behavior_event_trigger.h"
#include "flow/commands/routine_command_behavior_with_time_limit.h"

namespace wx {
namespace {

using engine::LogType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A command that notes its hooks and body in a journal. Its body waits `bodyFrames` frames
// (none: it ends in the step it began; negative: until `release` is set).
class ProbeCommand : public RoutineCommandBehavior {
 public:
  // Null keeps the hook and body lines out, which leaves a test with the lines written by event
  // handlers. The list belongs to the fixture.
  std::vector<std::string>* journal = nullptr;
  int bodyFrames = 0;
  bool release = false;
  // Runs as the body's first step.
  std::function<void(ProbeCommand*)> atBodyStart;
  // Awaited by the body after its first step: a routine of another component, unstarted or started.
  std::function<engine::Routine()> awaitRoutine;
  std::function<engine::RoutineHandle()> awaitStarted;
  // Bodies begun and not yet finished or destroyed; the one below keeps the highest value this
  // ever had, so an overlap shows even after it is over.
  int bodiesRunning = 0;
  int mostBodiesRunning = 0;

 protected:
  // The steps before the first wait run inside the call that starts the command. With both await
  // hooks empty and bodyFrames 0 there is no wait at all, and the whole run is over when Execute
  // returns.
  engine::Routine RoutineCommand() override {
    Note("body");
    // Counting through a local object covers both ways out: its destructor runs when the body
    // finishes and also when the coroutine is destroyed while it waits. "body end" is noted in the
    // first case alone.
    struct Running {
      ProbeCommand* command;
      explicit Running(ProbeCommand* c) : command(c) {
        // The increment comes before the comparison, so a body counts itself: one body alone gives
        // 1, a second one overlapping it gives 2.
        command->mostBodiesRunning = std::max(command->mostBodiesRunning, ++command->bodiesRunning);
      }
      ~Running() { --command->bodiesRunning; }
    } running(this);
    if (atBodyStart) atBodyStart(this);
    if (awaitRoutine) co_await awaitRoutine();
    if (awaitStarted) co_await awaitStarted();
    // A value of 2 waits twice, so a body begun by Execute ends in the second Tick after it. Zero
    // and negative values skip this loop.
    for (int i = 0; i < bodyFrames; ++i) co_await engine::NextFrame();
    if (bodyFrames < 0) co_await engine::WaitUntil([this] { return release; });
    Note("body end");
  }
  void OnBeforeStarted() override { Note("OnBeforeStarted"); }
  void OnStopped() override { Note("OnStopped"); }

 private:
  void Note(const char* line) {
    if (journal) journal->push_back(line);
  }
};

// Another component that offers a routine, the way a transition manager offers its show and hide.
class Fader : public engine::Behaviour {
 public:
  bool faded = false;
  // The flag is set after the wait, so it stays false if the routine is ended early.
  engine::Routine FadeOut(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    faded = true;
  }
};

// A component that waits for one full run of a command through its run loop.
class Caller : public engine::Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  // Written just before "caller resumed" is noted, so it says something about the command only
  // once that line is in the journal.
  bool sawCommandExecuting = false;
  // Awaits the run loop nested in this routine: the loop belongs to the caller's routine and ends
  // with it, although the command is another component.
  engine::Routine AwaitRun(RoutineCommandBehavior* command) {
    co_await command->ExecuteRoutine();
    sawCommandExecuting = command->IsExecuting();
    journal->push_back("caller resumed");
  }
  // Starts the run loop as a second routine of the caller and waits for its handle, the other way
  // in which a caller can own a run.
  engine::Routine AwaitStartedRun(RoutineCommandBehavior* command) {
    co_await StartRoutine(command->ExecuteRoutine());
    journal->push_back("caller resumed");
  }
};

// Holds the one journal that probes, event handlers, callers and triggers of a test write to;
// their lines can be compared in order because they share it.
class CommandTest : public engine::testing::EngineTest {
 protected:
  std::vector<std::string> journal;

  // Gives the probe both sources of lines: its own hooks through the journal pointer, and its
  // events through Watch.
  ProbeCommand* MakeCommand(const char* name = "Cmd", engine::GameObject* parent = nullptr) {
    auto* command = Make(name, parent)->AddComponent<ProbeCommand>();
    command->journal = &journal;
    Watch(command);
    return command;
  }
  // Kept apart from MakeCommand so that commands which are no probes, or are built by hand, can be
  // followed too. These handlers are added before a test adds its own, and the expected orders
  // rely on that: "Started" is noted before a later handler disables or stops the command.
  void Watch(RoutineCommandBehavior* command) {
    command->Started.Add([this](RoutineCommandBehavior*) { journal.push_back("Started"); });
    command->Stopped.Add([this](RoutineCommandBehavior*) { journal.push_back("Stopped"); });
    command->Ended.Add([this](RoutineCommandBehavior*) { journal.push_back("Ended"); });
  }
  // Compares whole lines, so "body" does not count "body end", and "Stopped" does not count
  // "OnStopped".
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
  }
  float Realtime() { return static_cast<float>(world().time().realtimeSinceStartup()); }
};

// ---- One run, loops ------------------------------------------------------------------------

TEST_F(CommandTest, OneRunRaisesEachEventOnceInOrderAndRefusesASecondExecute) {
  ProbeCommand* command = MakeCommand();
  command->bodyFrames = 2;

  command->Execute();
  EXPECT_TRUE(command->IsExecuting());
  command->Execute();  // refused while executing
  // "body" is already here because Execute runs on into the body. The second call adds no line,
  // and the empty log at the end shows that the refusal is silent.
  EXPECT_THAT(journal, ElementsAre("OnBeforeStarted", "Started", "body"));

  Tick();
  EXPECT_TRUE(command->IsExecuting());
  Tick();
  EXPECT_FALSE(command->IsExecuting());
  // Time beyond the end of the run, to show that nothing more is raised and no further run begins.
  RunFor(1);
  EXPECT_THAT(journal, ElementsAre("OnBeforeStarted", "Started", "body", "body end", "Stopped", "Ended"));
  EXPECT_THAT(logs().Lines(), IsEmpty());
}

TEST_F(CommandTest, TheLoopSettingsDecideHowManyRunsOneExecuteMakes) {
  struct Case {
    bool loop;
    int loopTimes;
    int runs;
  };
  // A finite loop is never cut short, past the cap of endless loops included.
  const Case cases[] = {{false, -1, 1}, {false, 4, 1}, {true, 1, 1}, {true, 3, 3}, {true, 0, 0}, {true, 1500, 1500}};
  // With loop off the count is ignored, so {false, 4} makes one run. With loop on it is taken
  // literally: 3 makes three runs, and 0 makes none and raises no event at all.
  for (const Case& c : cases) {
    journal.clear();
    ProbeCommand* command = MakeCommand();
    command->loop = c.loop;
    command->loopTimes = c.loopTimes;
    command->Execute();  // an instant body: every run is over when Execute returns
    const std::string label = "loop " + std::to_string(c.loop) + " times " + std::to_string(c.loopTimes);
    EXPECT_EQ(Count("OnBeforeStarted"), c.runs) << label;
    EXPECT_EQ(Count("Started"), c.runs) << label;
    EXPECT_EQ(Count("Stopped"), c.runs) << label;
    EXPECT_EQ(Count("Ended"), c.runs) << label;
    // OnStopped belongs to a stop. A run that reaches its end raises Stopped and Ended without
    // calling this hook.
    EXPECT_EQ(Count("OnStopped"), 0) << label;
    // A run writes six lines: OnBeforeStarted, Started, body, body end, Stopped, Ended. Three runs
    // therefore give 18, and any stray line would change the size.
    EXPECT_EQ(journal.size(), static_cast<size_t>(c.runs) * 6) << label;  // nothing else happens
    EXPECT_FALSE(command->IsExecuting()) << label;
  }
}

TEST_F(CommandTest, ALoopStartsTheNextRunInTheFrameThePreviousOneEnded) {
  ProbeCommand* command = MakeCommand();
  command->loop = true;
  command->loopTimes = 3;
  command->bodyFrames = 1;
  std::vector<int> startFrames, endFrames;
  command->Started.Add([&](RoutineCommandBehavior*) { startFrames.push_back(world().time().frameCount()); });
  command->Ended.Add([&](RoutineCommandBehavior*) { endFrames.push_back(world().time().frameCount()); });

  command->Execute();
  RunFor(1);

  // Frames are compared relative to the first start, so the world's frame number at that time does
  // not matter. With one waited frame per body, run one starts in f and ends in f + 1, which is
  // also the frame in which run two starts.
  const int f = startFrames.at(0);
  EXPECT_THAT(startFrames, ElementsAre(f, f + 1, f + 2));
  EXPECT_THAT(endFrames, ElementsAre(f + 1, f + 2, f + 3));
  const std::vector<std::string> run = {"OnBeforeStarted", "Started", "body", "body end", "Stopped", "Ended"};
  std::vector<std::string> threeRuns;
  for (int i = 0; i < 3; ++i) threeRuns.insert(threeRuns.end(), run.begin(), run.end());
  EXPECT_EQ(journal, threeRuns);
}

TEST_F(CommandTest, AnEndlessLoopRunsUntilStopped) {
  ProbeCommand* command = MakeCommand();
  command->loop = true;
  command->loopTimes = -1;
  command->bodyFrames = 1;
  command->Execute();
  // Each body waits one frame, so five frames end five runs, and the sixth has already begun when
  // the check is made. That is why the command still counts as executing.
  world().RunFrames(5, 0.1f);
  EXPECT_EQ(Count("Ended"), 5);
  EXPECT_TRUE(command->IsExecuting());

  journal.clear();
  command->Stop();
  world().RunFrames(5, 0.1f);
  EXPECT_THAT(journal, ElementsAre("Stopped", "OnStopped"));
}

TEST_F(CommandTest, AnEndlessLoopOfABodyThatNeverWaitsGoesOnInTheNextFrameStillExecuting) {
  ProbeCommand* command = MakeCommand();
  // Drops the hook and body lines of the many runs. Started and Stopped are still counted below,
  // since the handlers from Watch write to the fixture's journal directly.
  command->journal = nullptr;
  command->loop = true;
  command->loopTimes = -1;
  int runs = 0;
  command->Ended.Add([&](RoutineCommandBehavior*) { ++runs; });

  command->Execute();  // returns: the frame is not held forever
  EXPECT_EQ(runs, RoutineCommandBehavior::kMaxRunsPerFrame);
  EXPECT_TRUE(command->IsExecuting()) << "waiting for the next frame to go on";
  command->Execute();  // refused, as for any running command: no second loop
  EXPECT_EQ(runs, RoutineCommandBehavior::kMaxRunsPerFrame);
  // The loop goes on by itself with a second full batch, so the limit is one per frame and not one
  // per Execute.
  Tick();
  EXPECT_EQ(runs, 2 * RoutineCommandBehavior::kMaxRunsPerFrame);
  EXPECT_EQ(Count("Started"), runs);
  EXPECT_EQ(Count("Stopped"), runs);

  // Stopping it (here by disabling) ends it before the next frame, without another Stopped.
  command->SetEnabled(false);
  // The loop was waiting between two runs, and the last run had already raised its Stopped. A
  // disable at this point has no run to stop, so the counts of Started and Stopped stay equal.
  EXPECT_FALSE(command->IsExecuting());
  Tick();
  EXPECT_EQ(runs, 2 * RoutineCommandBehavior::kMaxRunsPerFrame);
  EXPECT_EQ(Count("Stopped"), runs);
  command->SetEnabled(true);
  command->Execute();
  // Enabling alone did not revive the old loop; the new Execute makes a fresh batch, which brings
  // the total to three.
  EXPECT_EQ(runs, 3 * RoutineCommandBehavior::kMaxRunsPerFrame);

  // A deactivation that ends the waiting loop leaves the command idle.
  command->gameObject()->SetActive(false);
  EXPECT_FALSE(command->IsExecuting());
}

TEST_F(CommandTest, LoopTimesAsFloatTruncatesAndMapsTheValuesAnIntCannotHold) {
  struct Case {
    float value;
    int loopTimes;
  };
  // Converting a float outside the range of int is undefined in C++, so these values need a rule
  // of their own. Fractions are cut toward zero, 1e10 is held at INT_MAX, and positive infinity
  // goes to the negative end, because a negative count is what makes a loop endless.
  const Case cases[] = {
      {3.7f, 3},
      {-2.9f, -2},
      {0.5f, 0},
      {std::numeric_limits<float>::infinity(), INT_MIN},   // endless
      {-std::numeric_limits<float>::infinity(), INT_MIN},  // endless as well
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {1e10f, INT_MAX},
      {-1e10f, INT_MIN},
  };
  ProbeCommand* command = MakeCommand();
  for (const Case& c : cases) {
    command->SetLoopTimesAsFloat(c.value);
    EXPECT_EQ(command->LoopTimes(), c.loopTimes) << c.value;
    // INT_MAX has no exact float: it reads back as 2147483648. The expected value goes through the
    // same conversion, so the two agree.
    EXPECT_EQ(command->LoopTimesAsFloat(), static_cast<float>(c.loopTimes)) << c.value;
  }
}

// ---- Stopping --------------------------------------------------------------------------------

TEST_F(CommandTest, DisablingOrDeactivatingMidRunStopsWithoutEndedAndLosesTheRunCount) {
  struct Case {
    const char* label;
    std::function<void(ProbeCommand*, bool)> setOn;
  };
  const Case cases[] = {
      {"component", [](ProbeCommand* c, bool on) { c->SetEnabled(on); }},
      {"object", [](ProbeCommand* c, bool on) { c->gameObject()->SetActive(on); }},
      {"parent", [](ProbeCommand* c, bool on) { c->transform()->parent()->gameObject()->SetActive(on); }},
  };
  for (const Case& c : cases) {
    journal.clear();
    // The extra root gives the "parent" case an object to switch off above the command's own.
    ProbeCommand* command = MakeCommand("Cmd", Make("Root"));
    command->loop = true;
    command->loopTimes = 3;
    command->bodyFrames = 2;
    command->Execute();
    // With two waited frames per body, run one ends in the second frame and run two begins there;
    // the third frame leaves run two halfway.
    world().RunFrames(3, 0.1f);  // the first run is over, the second is in its body
    ASSERT_EQ(Count("Ended"), 1) << c.label;

    journal.clear();
    c.setOn(command, false);
    EXPECT_THAT(journal, ElementsAre("Stopped", "OnStopped")) << c.label;
    EXPECT_FALSE(command->IsExecuting()) << c.label;
    world().RunFrames(5, 0.1f);
    EXPECT_THAT(journal, ElementsAre("Stopped", "OnStopped")) << c.label << ": the body is halted";

    // Executing again counts from 0: three whole runs.
    c.setOn(command, true);
    journal.clear();
    command->Execute();
    // Three runs of two frames need six frames, so ten are enough. Had the count survived the
    // stop, fewer than three runs would follow.
    world().RunFrames(10, 0.1f);
    EXPECT_EQ(Count("Ended"), 3) << c.label;
    EXPECT_EQ(Count("body end"), 3) << c.label;
  }
}

TEST_F(CommandTest, StopAndExecuteStopsTheRunningRunBeforeTheNewOneStarts) {
  ProbeCommand* command = MakeCommand();
  command->bodyFrames = 2;
  command->Execute();
  Tick();

  journal.clear();
  command->StopAndExecute();
  // The stop is complete, its hook included, before the first line of the new run. The old body
  // had one frame left to wait, and its "body end" never comes.
  EXPECT_THAT(journal, ElementsAre("Stopped", "OnStopped", "OnBeforeStarted", "Started", "body"));
  RunFor(1);
  EXPECT_EQ(Count("body end"), 1);  // only the new run's body finishes
  EXPECT_EQ(Count("Ended"), 1);

  // While idle it only executes.
  journal.clear();
  command->StopAndExecute();
  // No "OnStopped" here: on an idle command the stop part is skipped, whereas a plain Stop calls
  // the hook even then.
  EXPECT_THAT(journal, ElementsAre("OnBeforeStarted", "Started", "body"));
}

TEST_F(CommandTest, StopWhileIdleOnlyCallsOnStopped) {
  ProbeCommand* command = MakeCommand();
  command->Stop();
  // An override of OnStopped must cope with a call that had no run before it. The Stopped event,
  // in contrast, is raised only if there was a run.
  EXPECT_THAT(journal, ElementsAre("OnStopped"));
}

TEST_F(CommandTest, ExecuteOnADisabledOrInactiveCommandIsSilentlyRefused) {
  struct Case {
    const char* label;
    std::function<void(ProbeCommand*)> turnOff;
  };
  const Case cases[] = {
      {"disabled", [](ProbeCommand* c) { c->SetEnabled(false); }},
      {"inactive", [](ProbeCommand* c) { c->gameObject()->SetActive(false); }},
      {"inactive parent", [](ProbeCommand* c) { c->transform()->parent()->gameObject()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    journal.clear();
    ProbeCommand* command = MakeCommand("Cmd", Make("Root"));
    // The journal is cleared before this call, so the empty journal below also shows that
    // switching off an idle command calls no hook, unlike Stop.
    c.turnOff(command);
    command->Execute();
    command->StopAndExecute();
    EXPECT_FALSE(command->IsExecuting()) << c.label;
    EXPECT_THAT(journal, IsEmpty()) << c.label;
  }
  EXPECT_THAT(logs().Lines(), IsEmpty());
}

// ---- Handlers that change the command while it runs --------------------------------------------

TEST_F(CommandTest, AStartedHandlerThatDisablesTheCommandEndsTheRunAtOnce) {
  ProbeCommand* command = MakeCommand();
  command->loop = true;
  command->bodyFrames = 1;
  command->Started.Add([](RoutineCommandBehavior* c) { c->SetEnabled(false); });

  command->Execute();
  // The body is never entered, yet Ended is raised after the stop. A disable in the middle of a
  // body raises no Ended, so a listener cannot take Ended as proof that the body ran to its end.
  EXPECT_THAT(journal, ElementsAre("OnBeforeStarted", "Started", "Stopped", "OnStopped", "Ended"));
  EXPECT_FALSE(command->IsExecuting());
  RunFor(1);
  EXPECT_EQ(journal.size(), 5u);
}

// A stop from a Started handler is a stop: Stopped and OnStopped, no body and no Ended, whether
// Execute started the run loop or a caller drives it.
TEST_F(CommandTest, AStartedHandlerThatStopsTheCommandEndsTheRunWithoutEndedAndLeavesItReusable) {
  for (bool callerLoop : {false, true}) {
    SCOPED_TRACE(callerLoop ? "a caller's run loop" : "Execute");
    journal.clear();
    ProbeCommand* command = MakeCommand();
    command->loop = true;  // endless: only the stop ends it
    command->bodyFrames = 1;
    // The handler stays attached for the whole case; this flag lets the later Execute run
    // normally.
    bool stopAtStart = true;
    command->Started.Add([&](RoutineCommandBehavior* c) {
      if (stopAtStart) c->Stop();
    });
    auto* caller = Make("Caller")->AddComponent<Caller>();
    caller->journal = &journal;

    if (callerLoop)
      caller->StartRoutine(caller->AwaitRun(command));
    else
      command->Execute();
    std::vector<std::string> expected = {"OnBeforeStarted", "Started", "Stopped", "OnStopped"};
    // Here the stop happens inside the run loop itself, so OnStopped is noted first and the caller
    // goes on after it.
    if (callerLoop) expected.push_back("caller resumed");
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(command->IsExecuting());
    RunFor(1);
    EXPECT_EQ(journal, expected);

    stopAtStart = false;
    command->Execute();
    EXPECT_TRUE(command->IsExecuting());
    // The stopped run never reached its body, so the single "body" comes from this second
    // execution.
    EXPECT_EQ(Count("body"), 1);
    // The command is in an endless loop again and its handler refers to locals of this iteration.
    // Left alive, it would go on calling that handler and writing to the journal in the next one.
    engine::DestroyImmediate(command->gameObject());
  }
}

TEST_F(CommandTest, ABodyThatStopsItsOwnCommandEndsTheRunWithoutEnded) {
  ProbeCommand* command = MakeCommand();
  command->bodyFrames = 1;
  // The stop comes from inside the body's own coroutine, which still runs on to its next wait
  // after this call. It is not resumed from there, so "body end" is missing from the journal.
  command->atBodyStart = [](ProbeCommand* c) { c->Stop(); };

  command->Execute();
  RunFor(1);
  EXPECT_THAT(journal, ElementsAre("OnBeforeStarted", "Started", "body", "Stopped", "OnStopped"));
  EXPECT_FALSE(command->IsExecuting());
  // Back at zero means that the halted coroutine was really destroyed and not merely left waiting.
  EXPECT_EQ(command->bodiesRunning, 0);

  command->atBodyStart = nullptr;
  journal.clear();
  command->Execute();
  RunFor(1);
  EXPECT_THAT(journal, ElementsAre("OnBeforeStarted", "Started", "body", "body end", "Stopped", "Ended"));
}

// A body that takes its own command with it at once, as a single scene load outside a frame does.
class SelfDestroyingCommand : public RoutineCommandBehavior {
 protected:
  engine::Routine RoutineCommand() override {
    engine::DestroyImmediate(gameObject());
    // The command is gone here, so nothing after the destroy may touch a member. The statement
    // also makes the function a coroutine, which it would not be without a co_ keyword.
    co_return;
  }
};

// Calls Execute once from within a frame's update, where the world is in the middle of its own
// work, as opposed to a call from the test between frames.
class ExecuteInUpdate : public engine::Behaviour {
 public:
  engine::Ref<RoutineCommandBehavior> command;
  void Update() override {
    if (command) command->Execute();
    command = nullptr;
  }
};

TEST_F(CommandTest, ABodyThatDestroysItsOwnCommandAtOnceEndsTheRunQuietly) {
  for (bool insideAFrame : {false, true}) {
    SCOPED_TRACE(insideAFrame ? "inside a frame" : "outside a frame");
    journal.clear();
    auto* command = Make("Loader")->AddComponent<SelfDestroyingCommand>();
    Watch(command);
    // The raw pointer must not be used once the body has run; the reference can still be asked
    // whether the object exists.
    engine::Ref<SelfDestroyingCommand> ref(command);
    if (insideAFrame) {
      Make("Caller")->AddComponent<ExecuteInUpdate>()->command = command;
      Tick();
    } else {
      command->Execute();
    }
    Tick();
    EXPECT_FALSE(ref);
    // Going away stops the run, as a disable does; nothing is raised after that.
    EXPECT_THAT(journal, ElementsAre("Started", "Stopped"));
  }
}

// A handler of Ended runs while the old loop still has a run to make. The new execution has to
// take over from that loop, or two bodies would go on side by side.
TEST_F(CommandTest, ExecutingAgainFromAnEndedHandlerNeverRunsTwoBodiesAtOnce) {
  struct Case {
    const char* label;
    bool byCaller;  // the first execution is a caller's run loop rather than Execute's
  };
  for (const Case& c : {Case{"execute", false}, Case{"caller", true}}) {
    journal.clear();
    ProbeCommand* command = MakeCommand();
    command->loop = true;
    command->loopTimes = 2;
    command->bodyFrames = 1;
    bool again = true;
    command->Ended.Add([&again](RoutineCommandBehavior* r) {
      // The exchange yields true the first time and false afterwards, so the handler executes the
      // command once and not after every run.
      if (std::exchange(again, false)) r->Execute();
    });
    auto* caller = Make("Caller")->AddComponent<Caller>();
    caller->journal = &journal;

    if (c.byCaller)
      caller->StartRoutine(caller->AwaitRun(command));
    else
      command->Execute();
    RunFor(1);
    // The first execution's first run, then the new execution's two runs.
    EXPECT_EQ(Count("Ended"), 3) << c.label;
    EXPECT_EQ(Count("Started"), 3) << c.label;
    EXPECT_EQ(command->mostBodiesRunning, 1) << c.label;
    EXPECT_FALSE(command->IsExecuting()) << c.label;
    engine::DestroyImmediate(command->gameObject());
  }
}

// ---- Time ------------------------------------------------------------------------------------

TEST_F(CommandTest, StartTimeAndTimeExecutedFollowTheRealClockEvenAtTimeScaleZero) {
  ProbeCommand* command = MakeCommand();
  // A body that waits for a release that is never given, so the run lasts until the Stop below.
  command->bodyFrames = -1;
  // An idle command reports -1 as its start time, which no real clock reading can equal, but 0 as
  // its time executed.
  EXPECT_EQ(command->StartTime(), -1);
  EXPECT_EQ(command->TimeExecuted(), 0);

  RunFor(0.5f);
  world().time().SetTimeScale(0);
  float startSeenByHandler = 0;
  command->Started.Add([&](RoutineCommandBehavior* c) { startSeenByHandler = c->StartTime(); });
  const float started = Realtime();
  command->Execute();
  EXPECT_FLOAT_EQ(command->StartTime(), started);
  // The start time is set before Started is raised, so a handler can already read it.
  EXPECT_FLOAT_EQ(startSeenByHandler, started);

  const float scaledTime = world().time().time();
  RunFor(1.f);
  // The scaled clock has not moved at all, which leaves the real clock as the only source of the
  // second measured below.
  EXPECT_EQ(world().time().time(), scaledTime);
  EXPECT_NEAR(command->TimeExecuted(), 1.f, 1e-4f);

  command->Stop();
  EXPECT_EQ(command->StartTime(), -1);
  EXPECT_EQ(command->TimeExecuted(), 0);
}

// Ends its run once its time limit has passed.
class LimitedCommand : public RoutineCommandBehaviorWithTimeLimit {
 protected:
  // Polls the limit while it runs. With a limit of 0 it never becomes true, and the run goes on
  // until something else ends it.
  engine::Routine RoutineCommand() override {
    co_await engine::WaitUntil([this] { return IsTimeOut(); });
  }
};

TEST_F(CommandTest, ATimeLimitTurnsTrueOnlyOnceMoreThanItsRealSecondsHavePassed) {
  struct Case {
    float limit;
    float waited;
    bool timedOut;
  };
  const Case cases[] = {{0, 5, false}, {2, 1.9f, false}, {2, 2.1f, true}, {0.5f, 0.6f, true}};
  for (const Case& c : cases) {
    auto* command = Make("Limited")->AddComponent<LimitedCommand>();
    command->SetTimeLimit(c.limit);
    bool ended = false;
    command->Ended.Add([&](RoutineCommandBehavior*) { ended = true; });
    // Three seconds exceed the limits of 2 and 0.5, so the check shows that time spent idle does
    // not count toward them.
    RunFor(3);
    EXPECT_FALSE(command->IsTimeOut()) << c.limit << ": idle";

    world().time().SetTimeScale(0);  // real seconds count, not game time
    command->Execute();
    RunFor(c.waited);
    // The body polls the limit and ends itself; while it runs, the limit reads as not reached.
    EXPECT_EQ(ended, c.timedOut) << c.limit << " after " << c.waited;
    // False in both outcomes: either the limit is not reached yet, or the run has ended and an
    // idle command is never timed out.
    EXPECT_FALSE(command->IsTimeOut()) << c.limit << " after " << c.waited;
    world().time().SetTimeScale(1);
    // In the cases that did not time out the command is still running, and its handler refers to a
    // local of this iteration.
    engine::DestroyImmediate(command->gameObject());
  }
}

TEST_F(CommandTest, TheTimeLimitSetterTurnsNegativesAndNaNIntoNoLimit) {
  auto* command = Make("Limited")->AddComponent<LimitedCommand>();
  EXPECT_EQ(command->TimeLimit(), 0);
  command->SetTimeLimit(1.5f);
  EXPECT_EQ(command->TimeLimit(), 1.5f);
  command->SetTimeLimit(-3);
  EXPECT_EQ(command->TimeLimit(), 0);
  // NaN compares false with everything, so a plain test for "below zero" would let it through; it
  // needs its own handling.
  command->SetTimeLimit(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(command->TimeLimit(), 0);
}

// ---- Start, enable and copies ------------------------------------------------------------------

TEST_F(CommandTest, ExecuteOnStartRunsAtTheStartAndOnEveryLaterEnable) {
  // Built by hand on an inactive object, so that the handlers and the setting are in place before
  // the first enable. The probe has no journal here, so the lines come from events alone.
  engine::GameObject* go = Make("Cmd");
  go->SetActive(false);
  auto* command = go->AddComponent<ProbeCommand>();
  Watch(command);
  command->executeOnStart = true;
  go->SetActive(true);  // the first enable comes before the start
  EXPECT_EQ(Count("Started"), 0);
  EXPECT_FALSE(command->hasStarted);

  Tick();
  EXPECT_TRUE(command->hasStarted);
  EXPECT_EQ(Count("Started"), 1);

  command->SetEnabled(false);
  command->SetEnabled(true);
  go->SetActive(false);
  go->SetActive(true);
  // One run at the start, one for the component's enable and one for the object's. The body is
  // instant, so no run is still going to refuse the next.
  EXPECT_EQ(Count("Started"), 3);

  command->executeOnStart = false;
  command->SetEnabled(false);
  command->SetEnabled(true);
  // The setting is read at each enable, so clearing it works for a command that has already
  // started.
  EXPECT_EQ(Count("Started"), 3);
  EXPECT_TRUE(command->hasStarted);
}

TEST_F(CommandTest, ACopyOfAnExecutingCommandIsIdleWithTheSameSettings) {
  ProbeCommand* command = MakeCommand();
  command->bodyFrames = -1;
  command->loop = true;
  command->loopTimes = 4;
  command->executeOnStart = true;
  Tick();  // starts, and executes
  ASSERT_TRUE(command->IsExecuting());

  // Copied while the original is in the middle of a run: the settings go along, but the run, its
  // start time, the started flag and the event listeners do not.
  ProbeCommand* copy = engine::Instantiate(command);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->IsExecuting());
  EXPECT_EQ(copy->StartTime(), -1);
  EXPECT_FALSE(copy->hasStarted);
  EXPECT_TRUE(copy->loop);
  EXPECT_EQ(copy->loopTimes, 4);
  EXPECT_EQ(copy->Started.Count(), 0);

  Tick();  // the copy starts and executes on its own
  EXPECT_TRUE(copy->IsExecuting());
  command->Stop();
  EXPECT_TRUE(copy->IsExecuting());
}

// ---- Waiting for other routines ----------------------------------------------------------------

TEST_F(CommandTest, ABodyCanAwaitARoutineOfAnotherComponent) {
  auto* fader = Make("Fader")->AddComponent<Fader>();
  ProbeCommand* command = MakeCommand();
  // The routine is handed over unstarted and runs as part of the body's wait. It takes 0.5
  // seconds, so 0.4 is too early and 0.4 + 0.2 is past it.
  command->awaitRoutine = [fader] { return fader->FadeOut(0.5f); };

  command->Execute();
  RunFor(0.4f);
  EXPECT_TRUE(command->IsExecuting());
  EXPECT_FALSE(fader->faded);
  RunFor(0.2f);
  EXPECT_TRUE(fader->faded);
  EXPECT_FALSE(command->IsExecuting());
  EXPECT_EQ(Count("Ended"), 1);
}

TEST_F(CommandTest, StoppingACommandLeavesARoutineItsBodyStartedElsewhereRunning) {
  auto* fader = Make("Fader")->AddComponent<Fader>();
  ProbeCommand* command = MakeCommand();
  // The fader starts the routine and so owns it; the body merely waits for the handle. Stopping
  // the command ends that wait and leaves the fade to finish, at 1 second of the 1.5 that pass.
  command->awaitStarted = [fader] { return fader->StartRoutine(fader->FadeOut(1)); };

  command->Execute();
  RunFor(0.5f);
  command->Stop();
  RunFor(1);
  EXPECT_TRUE(fader->faded);
  EXPECT_EQ(Count("body end"), 0);
  EXPECT_EQ(Count("Ended"), 0);
}

TEST_F(CommandTest, ACallerWaitsForOneFullRunThroughTheRunLoop) {
  ProbeCommand* command = MakeCommand();
  command->bodyFrames = 2;
  auto* caller = Make("Caller")->AddComponent<Caller>();
  caller->journal = &journal;

  caller->StartRoutine(caller->AwaitRun(command));
  // StartRoutine carries the caller into the run loop at once, so the command is executing before
  // any frame has passed.
  EXPECT_TRUE(command->IsExecuting());
  RunFor(1);
  EXPECT_THAT(journal,
              ElementsAre("OnBeforeStarted", "Started", "body", "body end", "Stopped", "Ended", "caller resumed"));

  // A command that is already executing ends the caller's loop at once.
  journal.clear();
  command->Execute();
  caller->StartRoutine(caller->AwaitRun(command));
  // The second loop gets no run and raises nothing, so the caller resumes while the run begun by
  // Execute is still in its body.
  EXPECT_THAT(journal, ElementsAre("OnBeforeStarted", "Started", "body", "caller resumed"));
}

TEST_F(CommandTest, StoppingTheCommandLetsAWaitingCallerGoOnWithoutEnded) {
  ProbeCommand* command = MakeCommand();
  command->bodyFrames = -1;
  auto* caller = Make("Caller")->AddComponent<Caller>();
  caller->journal = &journal;
  caller->StartRoutine(caller->AwaitRun(command));
  Tick();

  journal.clear();
  command->Stop();
  // Stop lets the caller go on between the Stopped event and the OnStopped hook. The command
  // already reads as not executing by then, but work done in OnStopped has not happened yet when
  // the caller continues.
  EXPECT_THAT(journal, ElementsAre("Stopped", "caller resumed", "OnStopped"));
  EXPECT_FALSE(caller->sawCommandExecuting);
  RunFor(1);
  EXPECT_EQ(Count("Ended"), 0);
}

TEST_F(CommandTest, ACallerThatGoesAwayMidRunStopsTheRunItWasDriving) {
  struct Case {
    const char* label;
    bool startedLoop;  // the caller started the run loop as its own routine, or awaits it nested
  };
  for (const Case& c : {Case{"nested", false}, Case{"started", true}}) {
    journal.clear();
    ProbeCommand* command = MakeCommand();
    command->bodyFrames = -1;
    auto* caller = Make("Caller")->AddComponent<Caller>();
    caller->journal = &journal;
    caller->StartRoutine(c.startedLoop ? caller->AwaitStartedRun(command) : caller->AwaitRun(command));
    Tick();

    journal.clear();
    // The command's own object stays active. The run ends because its loop lives in a routine of
    // the caller, and the command still gets its Stopped, its OnStopped and the end of its body.
    caller->gameObject()->SetActive(false);
    EXPECT_THAT(journal, ElementsAre("Stopped", "OnStopped")) << c.label;
    EXPECT_FALSE(command->IsExecuting()) << c.label;
    EXPECT_EQ(command->bodiesRunning, 0) << c.label;

    command->Execute();
    EXPECT_TRUE(command->IsExecuting()) << c.label;
  }
}

// ---- Debug lines -------------------------------------------------------------------------------

TEST_F(CommandTest, DebugLinesNameTheCommandByItsHierarchyPath) {
  using Option = CommandBehavior::DebugOption;
  struct Case {
    Option option;
    bool logs;
  };
  for (const Case& c : {Case{Option::None, false}, Case{Option::Log, true}, Case{Option::LogAndPauseGame, true}}) {
    logs().Clear();
    ProbeCommand* command = MakeCommand("Cmd", Make("Root"));
    command->debugOption = c.option;
    command->Execute();
    // The first run was instant and logged its end. This one has to be waiting when the disable
    // comes, so that it logs the stop instead.
    command->bodyFrames = -1;
    command->Execute();
    command->SetEnabled(false);

    const std::string label(engine::ToText(c.option));
    if (!c.logs) {
      EXPECT_THAT(logs().Lines(), IsEmpty()) << label;
      continue;
    }
    EXPECT_THAT(logs().Texts(LogType::Log), ElementsAre("<color=yellow>Root/Cmd execute started.</color>",
                                                        "<color=yellow>Root/Cmd execute ended.</color>",
                                                        "<color=yellow>Root/Cmd execute started.</color>",
                                                        "<color=yellow>Root/Cmd execute stopped by disable.</color>"))
        << label;
    EXPECT_EQ(logs().entries().at(0).contextId, command->GetInstanceID()) << label;
    // Also holds for LogAndPauseGame, which in this setting logs the same lines as Log and leaves
    // the time scale alone.
    EXPECT_EQ(world().time().timeScale(), 1) << label << ": nothing pauses";
  }
}

// ---- Event trigger -----------------------------------------------------------------------------

class CommandEventTriggerTest : public CommandTest {
 protected:
  // A trigger on an inactive object, so that its target can be set before it wakes.
  RoutineCommandBehaviorEventTrigger* MakeTrigger(RoutineCommandBehavior* target) {
    engine::GameObject* go = Make("Trigger", Make("Root"));
    go->SetActive(false);
    auto* trigger = go->AddComponent<RoutineCommandBehaviorEventTrigger>();
    trigger->target = target;
    // Lower-case lines mark the trigger's own events, to tell them from the capitalised ones that
    // Watch writes for the command.
    trigger->started.AddListener([this] { journal.push_back("started"); });
    trigger->ended.AddListener([this] { journal.push_back("ended"); });
    trigger->stopped.AddListener([this] { journal.push_back("stopped"); });
    return trigger;
  }
  // Activating the object is what makes the trigger look at its target, so the target has to be
  // set before this call.
  static void Wake(RoutineCommandBehaviorEventTrigger* trigger) { trigger->gameObject()->SetActive(true); }
};

TEST_F(CommandEventTriggerTest, ATriggerRaisesItsFieldsWithTheTargetsEvents) {
  ProbeCommand* command = MakeCommand();
  command->journal = nullptr;
  command->bodyFrames = 1;
  Wake(MakeTrigger(command));
  journal.clear();

  command->Execute();
  Tick();
  // Each command event is noted before the trigger's, because the handlers from Watch were
  // attached first.
  EXPECT_THAT(journal, ElementsAre("Started", "started", "Stopped", "stopped", "Ended", "ended"));

  journal.clear();
  command->Execute();
  command->Stop();
  EXPECT_THAT(journal, ElementsAre("Started", "started", "Stopped", "stopped"));
}

TEST_F(CommandEventTriggerTest, ATriggerWokenWhileItsTargetExecutesRaisesStartedAtOnce) {
  ProbeCommand* command = MakeCommand();
  command->journal = nullptr;
  command->bodyFrames = 1;
  auto* trigger = MakeTrigger(command);
  // Started is raised before the trigger listens. It makes up for the missed event on waking
  // because the command is still in its one-frame body.
  command->Execute();
  journal.clear();

  Wake(trigger);
  EXPECT_THAT(journal, ElementsAre("started"));
}

TEST_F(CommandEventTriggerTest, ATriggerWithoutTargetWarnsWithItsPath) {
  Wake(MakeTrigger(nullptr));
  EXPECT_THAT(logs().Texts(LogType::Warning),
              ElementsAre("Target of Trigger (RoutineCommandBehaviorEventTrigger) is null! Path = Root/Trigger"));
}

TEST_F(CommandEventTriggerTest, ResetFillsAnEmptyTargetFromItsOwnObject) {
  auto* trigger = MakeTrigger(nullptr);
  auto* own = trigger->gameObject()->AddComponent<ProbeCommand>();
  trigger->Reset();
  EXPECT_EQ(trigger->target, own);

  ProbeCommand* other = MakeCommand();
  trigger->target = other;
  trigger->Reset();
  // Reset fills an empty target and leaves one that is set, even though a command on the trigger's
  // own object would be at hand.
  EXPECT_EQ(trigger->target, other);
}

}  // namespace
}  // namespace wx
