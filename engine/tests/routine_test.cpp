/*
 * Checks coroutine routines, which run at once up to their first wait and are then resumed by the
 * world's frames, or on a clock of their own, until they finish, are stopped or lose their owner.
 * Small coroutines append to a shared log or write through pointers, so the order of entries shows
 * when each piece ran. They take their data as parameters and not as lambda captures: parameters
 * are kept in the coroutine's frame, while captures live in the lambda object, which may be gone
 * when the routine resumes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Adds nothing to Behaviour; it gives the routines an owner that can be disabled, deactivated or
// destroyed.
class Host : public Behaviour {};

class RoutineTest : public testing::EngineTest {
 protected:
  RoutineTest() { host = Make("host")->AddComponent<Host>(); }
  Host* host;
  std::vector<std::string> log;
};

Routine Steps(std::vector<std::string>* log) {
  log->push_back("a");
  co_await NextFrame();
  log->push_back("b");
  co_await NextFrame();
  log->push_back("c");
}

Routine NoWait(std::vector<std::string>* log) {
  log->push_back("only");
  co_return;
}

Routine Outer(std::vector<std::string>* log, bool innerWaits) {
  log->push_back("outer-begin");
  co_await [](std::vector<std::string>* l, bool waits) -> Routine {
    l->push_back("inner");
    // With waits false the inner routine ends without suspending, so the outer one goes on within
    // the same StartRoutine call. With true, one tick carries both to their ends.
    if (waits) co_await NextFrame();
    l->push_back("inner-end");
  }(log, innerWaits);
  log->push_back("outer-end");
}

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWait) {
  auto h = host->StartRoutine(Steps(&log));
  EXPECT_THAT(log, ElementsAre("a"));
  EXPECT_TRUE(h.IsRunning());
  Tick();
  EXPECT_THAT(log, ElementsAre("a", "b"));
  Tick();
  EXPECT_THAT(log, ElementsAre("a", "b", "c"));
  EXPECT_TRUE(h.IsFinished());
}

TEST_F(RoutineTest, ARoutineThatNeverWaitsHasFinishedWhenStartReturns) {
  auto h = host->StartRoutine(NoWait(&log));
  EXPECT_THAT(log, ElementsAre("only"));
  EXPECT_TRUE(h.IsFinished());
  EXPECT_EQ(world().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutinesContinueInTheSameCallWhenTheyDoNotWait) {
  auto h = host->StartRoutine(Outer(&log, false));
  EXPECT_THAT(log, ElementsAre("outer-begin", "inner", "inner-end", "outer-end"));
  EXPECT_TRUE(h.IsFinished());
  log.clear();
  h = host->StartRoutine(Outer(&log, true));
  EXPECT_THAT(log, ElementsAre("outer-begin", "inner"));
  Tick();
  EXPECT_THAT(log, ElementsAre("outer-begin", "inner", "inner-end", "outer-end"));
  EXPECT_TRUE(h.IsFinished());
}

// The name is taken by value so that the coroutine holds its own string across the waits. A
// reference to the caller's temporary would dangle after the first one.
Routine Waits(std::vector<std::string>* log, std::string name, float seconds) {
  log->push_back(name + " begins");
  co_await WaitForSeconds(seconds);
  log->push_back(name + " waited");
  co_await NextFrame();
  log->push_back(name + " ends");
}

// Routines started on a clock of one's own wait on it alone, in the order of their waits; the
// world's frames leave them be, and they go with their clock.
TEST_F(RoutineTest, RoutinesOnAClockOfTheirOwnRunApartFromTheWorldsFrames) {
  // Started before the clock is switched, so it waits on the world's clock and ends during
  // RunFor(3), while the two started later stand still.
  host->StartRoutine(Waits(&log, "world", 0.5f));
  Clock apart;
  // A limit of 10 leaves room for the one-second steps taken below.
  apart.SetMaximumDeltaTime(10);
  RoutineScheduler& routines = world().routines();
  EXPECT_EQ(routines.SetStartClock(&apart), nullptr);
  host->StartRoutine(Waits(&log, "long", 2));
  host->StartRoutine(Waits(&log, "short", 1));
  // SetStartClock returns the clock it replaces, so a caller can put the earlier one back. With
  // nullptr, new routines start on the world's clock.
  EXPECT_EQ(routines.SetStartClock(nullptr), &apart);
  RoutineScheduler::ClockWaits waits = routines.WaitsOn(apart);
  EXPECT_EQ(waits.running, 2u);
  // Both routines are in timed waits, so none is waiting for a frame, and the nearest due time is
  // 1, from the shorter one.
  EXPECT_FALSE(waits.framed);
  EXPECT_DOUBLE_EQ(waits.nextTime, 1);
  RunFor(3);
  EXPECT_THAT(log, ElementsAre("world begins", "long begins", "short begins", "world waited", "world ends"));
  log.clear();
  apart.AdvanceApart(1);
  routines.ResumeOn(apart);
  EXPECT_THAT(log, ElementsAre("short waited"));
  // The short routine has moved on to its NextFrame, which is what sets framed.
  EXPECT_TRUE(routines.WaitsOn(apart).framed);
  apart.AdvanceApart(1);
  routines.ResumeOn(apart);
  // At 2 s the timed wait that has come due goes before the frame wait. The long routine is then
  // left at its own NextFrame, for StopAllOn to end.
  EXPECT_THAT(log, ElementsAre("short waited", "long waited", "short ends"));
  routines.StopAllOn(apart);
  EXPECT_EQ(routines.WaitsOn(apart).running, 0u);
  EXPECT_EQ(routines.RunningCount(), 0u);
}

TEST_F(RoutineTest, TimedWaits) {
  struct Case {
    const char* name;
    float timeScale;
    bool realTime;
    float wait;
    int framesUntilResumed;  // with frames of 0.1 s
  };
  // At 0.1 s a frame, 0.3 s takes 3 frames. At half speed each frame adds 0.05 s, so it takes 6.
  // The real-time case still needs 3, although the scale of 0 stops game time.
  const Case cases[] = {
      {"zero seconds resumes next frame", 1, false, 0, 1},
      {"scaled", 1, false, 0.3f, 3},
      {"half speed", 0.5f, false, 0.3f, 6},
      {"real time ignores the scale", 0, true, 0.3f, 3},
  };
  for (const Case& c : cases) {
    world().time().SetTimeScale(c.timeScale);
    bool done = false;
    host->StartRoutine([](bool* d, float s, bool real) -> Routine {
      if (real)
        co_await WaitForSecondsRealtime(s);
      else
        co_await WaitForSeconds(s);
      *d = true;
    }(&done, c.wait, c.realTime));
    int frames = 0;
    // The cap makes a wait that never ends fail the comparison instead of hanging the test.
    while (!done && frames < 100) {
      Tick(0.1f);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesUntilResumed) << c.name;
  }
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZero) {
  world().time().SetTimeScale(0);
  bool done = false;
  host->StartRoutine([](bool* d) -> Routine {
    co_await WaitForSeconds(0.1f);
    *d = true;
  }(&done));
  // Fifty times the wait goes by in frames, yet scaled time gains nothing from them.
  RunFor(5.f);
  EXPECT_FALSE(done);
  world().time().SetTimeScale(1);
  RunFor(0.2f);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StopFromInsideTakesEffectAtTheNextWait) {
  RoutineHandle self;
  host->StartRoutine("loop", [](Host* h, std::vector<std::string>* l) -> Routine {
    l->push_back("before");
    // The routine is itself running at this point, so its body cannot be cut off here. It goes on
    // to the co_await and is not resumed from there.
    h->StopRoutine("loop");
    l->push_back("after stop");
    co_await NextFrame();
    l->push_back("never");
  }(host, &log));
  Tick();
  EXPECT_THAT(log, ElementsAre("before", "after stop"));
  EXPECT_EQ(world().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopByNameSparesRoutinesStartedWithoutThatName) {
  // Counts before it waits, so starting it already gives 1. After one tick a stopped routine still
  // shows 1 and a live one shows 2.
  auto forever = [](int* n) -> Routine {
    while (true) {
      ++*n;
      co_await NextFrame();
    }
  };
  int named = 0, unnamed = 0, other = 0;
  host->StartRoutine("Spin", forever(&named));
  host->StartRoutine(forever(&unnamed));
  host->StartRoutine("Other", forever(&other));
  int emptyName = 0;
  host->StartRoutine("", forever(&emptyName));
  host->StopRoutine("Spin");
  host->StopRoutine("");
  Tick();
  EXPECT_EQ(named, 1);
  EXPECT_EQ(unnamed, 2);
  EXPECT_EQ(other, 2);
  EXPECT_EQ(emptyName, 2) << "the empty name names no routine";
  host->StopAllRoutines();
  Tick();
  EXPECT_EQ(unnamed, 2);
}

TEST_F(RoutineTest, StopByHandle) {
  int n = 0;
  auto h = host->StartRoutine([](int* c) -> Routine {
    while (true) {
      ++*c;
      co_await NextFrame();
    }
  }(&n));
  // Starting ran the body once, so a count of 1 after the tick means that no frame resumed it.
  host->StopRoutine(h);
  Tick();
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(h.IsFinished());
}

TEST_F(RoutineTest, DeactivationEndsRoutinesButDisablingDoesNot) {
  int n = 0;
  // Waits before it counts, so n is the number of frames that resumed it, and starting it leaves n
  // at 0.
  auto spin = [](int* c) -> Routine {
    while (true) {
      co_await NextFrame();
      ++*c;
    }
  };
  host->StartRoutine(spin(&n));
  // A disabled host still has its routines resumed, so n reaches 1. Deactivating its object is
  // what ends them.
  host->SetEnabled(false);
  Tick();
  EXPECT_EQ(n, 1);
  host->gameObject()->SetActive(false);
  Tick();
  EXPECT_EQ(n, 1);
  EXPECT_EQ(world().routines().RunningCount(), 0u);
  // An inactive object cannot start routines.
  EXPECT_FALSE(host->StartRoutine(spin(&n)).valid());
  EXPECT_EQ(logs().Lines(), std::vector<std::string>{
                                "[Warning] Routine couldn't be started because the game object 'host' is inactive!"});
}

TEST_F(RoutineTest, FrameCountsConditionsAndOtherRoutines) {
  int frames = 0;
  bool flag = false;
  std::vector<std::string> order;
  auto waiter = host->StartRoutine([](int* f) -> Routine {
    // Two ticks leave the value at 0 and the third one sets it.
    co_await WaitFrames(3);
    *f = 3;
  }(&frames));
  host->StartRoutine([](bool* f, std::vector<std::string>* o) -> Routine {
    // The condition is tested again as frames pass, so a flag set between two ticks is noticed in
    // the next one.
    co_await WaitUntil([f] { return *f; });
    o->push_back("condition");
  }(&flag, &order));
  host->StartRoutine([](RoutineHandle h, std::vector<std::string>* o) -> Routine {
    // Awaiting a handle continues in the same frame in which the awaited routine finishes: both
    // happen in the third tick.
    co_await h;
    o->push_back("after waiter");
  }(waiter, &order));
  Tick();
  Tick();
  EXPECT_EQ(frames, 0);
  Tick();
  EXPECT_EQ(frames, 3);
  EXPECT_THAT(order, ElementsAre("after waiter"));
  flag = true;
  Tick();
  EXPECT_THAT(order, ElementsAre("after waiter", "condition"));
  // A condition that already holds does not wait.
  bool ran = false;
  host->StartRoutine([](bool* r) -> Routine {
    co_await WaitUntil([] { return true; });
    *r = true;
  }(&ran));
  EXPECT_TRUE(ran);
}

TEST_F(RoutineTest, InvokeCallsLaterAndCanBeCancelled) {
  int calls = 0;
  // Due at 0.5 s, so it has not run after 0.4 s and has run once after 0.6 s.
  host->Invoke([&] { ++calls; }, 0.5f);
  EXPECT_TRUE(host->IsInvoking());
  RunFor(0.4f);
  EXPECT_EQ(calls, 0);
  RunFor(0.2f);
  EXPECT_EQ(calls, 1);
  host->Invoke([&] { ++calls; }, 0.5f);
  host->CancelInvoke();
  RunFor(1.f);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  int n = 0;
  host->StartRoutine([](int* c) -> Routine {
    while (true) {
      co_await NextFrame();
      ++*c;
    }
  }(&n));
  // Destruction is not immediate: the routine is resumed once more in the first tick, then goes
  // with its owner. That is why n ends at 1, neither 0 nor 2.
  world().Destroy(host->gameObject());
  Tick();
  Tick();
  EXPECT_EQ(n, 1);
  EXPECT_EQ(world().routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace engine
