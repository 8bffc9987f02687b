/*
 * Checks how a transition manager shows and hides its object: which events it raises, in what
 * order and with which previous state, and how it treats delays, repeats, reversals, disabling and
 * destruction. A test builds a manager, asks for a move, usually advances the world in fixed
 * frames, and compares the recorded event strings with the expected ones. The simple manager ends
 * a move as soon as it starts. The manual one stays in mid-move, so it serves the tests that must
 * look at or interrupt a running move.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "transitions/simple_transition_manager.h"
#include "transitions/tests/transition_recorder.h"

namespace wx {
namespace {

using testing::AddManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ManualTransitionManager;
using testing::StateTypes;
using testing::TransitionRecorder;

// Frames of an exact binary length, so that summed delays land exactly on their values.
constexpr float kFrame = 0.125f;

class TransitionManagerTest : public engine::testing::EngineTest {
 protected:
  // M is deduced from the type of `setup`, which must be a plain function pointer. That is why
  // callers put a plus before their lambdas, and why a setup that captures goes through AddManager
  // instead.
  template <class M = SimpleTransitionManager>
  M* Add(const char* name, void (*setup)(M&) = nullptr, bool wake = true) {
    M* m = AddManager<M>(
        world(), name,
        [setup](M& x) {
          if (setup) setup(x);
        },
        wake);
    // Listening starts after the waking, so the events that waking raises are not recorded here. A
    // test that wants them must hook its recorder up inside the setup.
    rec.Listen(*m);
    // Drops what earlier managers of the same test have left, as the recorder is shared and its
    // strings do not say which manager raised them.
    rec.Clear();
    return m;
  }
  // A shown manager whose moves wait for Finish().
  ManualTransitionManager* ShownManual(void (*setup)(ManualTransitionManager&) = nullptr) {
    auto* m = Add<ManualTransitionManager>("manual", setup);
    // An instant move completes inside the call even on a manual manager, so the state is In on
    // return.
    m->TransitionIn(true);
    rec.Clear();
    m->moves.clear();
    return m;
  }
  // Four frames make 0.5 s and two make 0.25 s, the delays used below.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Tick(kFrame);
  }
  TransitionRecorder rec;
};

TEST_F(TransitionManagerTest, ShowingAndHidingRunTheStatesAndEventsInOrder) {
  auto* m = Add("page");
  ASSERT_EQ(m->State(), StateTypes::Out);
  m->TransitionIn();
  // The last word is the previous state. It is still Out when the move starts and becomes
  // TransitionIn only with the completion.
  EXPECT_THAT(rec.events,
              ElementsAre("InTriggered False Out", "InStarted False Out", "InCompleted False TransitionIn"));
  EXPECT_THAT(rec.seen, ElementsAre("TransitionIn on", "TransitionIn on", "In on"));
  EXPECT_EQ(m->State(), StateTypes::In);
  EXPECT_EQ(m->PrevState(), StateTypes::TransitionIn);

  rec.Clear();
  m->TransitionOut();
  EXPECT_THAT(rec.events,
              ElementsAre("OutTriggered False In", "OutStarted False In", "OutCompleted False TransitionOut"));
  // The object is off before the completion is told.
  EXPECT_THAT(rec.seen, ElementsAre("TransitionOut on", "TransitionOut on", "Out off"));
  EXPECT_FALSE(m->gameObject()->activeSelf());
}

// Also shows that the hide made on waking is an instant one coming from Unkown, and that without
// it no event is raised and the state stays Unkown.
TEST_F(TransitionManagerTest, WakingHidesAtOnceOnlyWithOutWhenAwake) {
  struct Case {
    bool outWhenAwake;
    StateTypes state;
    bool active;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {true,
       StateTypes::Out,
       false,
       {"OutTriggered True Unkown", "OutStarted True Unkown", "OutCompleted True TransitionOut"}},
      {false, StateTypes::Unkown, true, {}},
  };
  for (const Case& c : cases) {
    TransitionRecorder woken;
    // The recorder is hooked up in the setup, which runs before the object is switched on. Add
    // would listen too late to catch these events.
    auto* m = AddManager<SimpleTransitionManager>(world(), "page", [&](SimpleTransitionManager& x) {
      x.outWhenAwake = c.outWhenAwake;
      woken.Listen(x);
    });
    EXPECT_EQ(m->State(), c.state) << c.outWhenAwake;
    EXPECT_EQ(m->gameObject()->activeSelf(), c.active) << c.outWhenAwake;
    EXPECT_EQ(woken.events, c.events) << c.outWhenAwake;
  }
}

TEST_F(TransitionManagerTest, ADelayedShowOfAnInactiveObjectStartsOnTheSharedRunner) {
  auto* m = Add(
      "popup", +[](SimpleTransitionManager& x) { x.delayIn = 0.5f; });
  m->TransitionIn();
  EXPECT_THAT(rec.events, ElementsAre("InTriggered False Out"));
  EXPECT_EQ(m->State(), StateTypes::TransitionIn);
  // Three frames make 0.375 s, still short of the delay of 0.5 s. The fourth reaches it, and start
  // and completion then fall in that same frame.
  Frames(3);
  EXPECT_FALSE(m->gameObject()->activeSelf());
  EXPECT_THAT(rec.events, ElementsAre("InTriggered False Out"));
  Frames(1);
  EXPECT_THAT(rec.events,
              ElementsAre("InTriggered False Out", "InStarted False Out", "InCompleted False TransitionIn"));
  // The object is still off when the move is triggered and is on by the time it starts, so a
  // delayed show stays invisible until its delay has passed.
  EXPECT_THAT(rec.seen, ElementsAre("TransitionIn off", "TransitionIn on", "In on"));

  // The popup is inactive during its delay, so the waiting is done by a component on a separate
  // object, found here by its name.
  engine::GameObject* runner = world().Find("TimeDelayRoutinePlayer");
  ASSERT_NE(runner, nullptr);
  EXPECT_NE(runner->GetComponent<TransitionManager::TimeDelayRoutinePlayer>(), nullptr);
}

TEST_F(TransitionManagerTest, DelaysRunOnScaledTimeUnlessTheyIgnoreTheTimeScale) {
  struct Case {
    bool ignoreTimeScale;
    float timeScale;
    int framesToStart;  // -1: not within 20 frames
  };
  // The delay is 0.5 s. At scale 1 a frame counts 0.125 s, which gives 4 frames; at 0.5 it counts
  // 0.0625 s, which gives 8; at 0 the delay does not advance. With the scale ignored, 4 frames are
  // enough even at 0.
  const Case cases[] = {{false, 1, 4}, {false, 0.5f, 8}, {false, 0, -1}, {true, 0, 4}};
  for (const Case& c : cases) {
    world().time().SetTimeScale(c.timeScale);
    auto* m = Add(
        "popup", +[](SimpleTransitionManager& x) { x.delayOut = 0.5f; });
    // Set here because the setup is a plain function and cannot capture the case. It is early
    // enough, as the delayed move is asked for later.
    m->ignoreTimeScale = c.ignoreTimeScale;
    m->TransitionIn(true);
    m->TransitionOut();
    int frames = 0;
    while (m->State() != StateTypes::Out && frames < 20) {
      Tick(kFrame);
      ++frames;
    }
    EXPECT_EQ(m->State() == StateTypes::Out ? frames : -1, c.framesToStart) << c.ignoreTimeScale << " " << c.timeScale;
    // At scale 0 the delay is still pending at this point, so the manager is removed before the
    // next case changes the scale.
    engine::Destroy(m->gameObject());
    Tick(kFrame);
  }
}

TEST_F(TransitionManagerTest, InstantMovesIgnoreTheDelaysAndCompleteInsideTheCall) {
  auto* m = Add(
      "popup", +[](SimpleTransitionManager& x) {
        x.delayIn = 0.5f;
        x.delayOut = 0.5f;
      });
  m->TransitionIn(true);
  EXPECT_THAT(rec.events, ElementsAre("InTriggered True Out", "InStarted True Out", "InCompleted True TransitionIn"));
  EXPECT_TRUE(m->gameObject()->activeSelf());
  rec.Clear();
  m->TransitionOut(true);
  EXPECT_THAT(rec.events, ElementsAre("OutTriggered True In", "OutStarted True In", "OutCompleted True TransitionOut"));
  EXPECT_FALSE(m->gameObject()->activeSelf());
}

// ---- Waiting on a move from another routine -------------------------------------------------

class Command : public engine::Behaviour {};

// The log is held by pointer across the waits, so it must outlive the routine. Each entry marks a
// point the routine has reached, which lets a test tell in which frame a wait ended.
engine::Routine ShowThenHide(TransitionManager* m, bool instant, std::vector<std::string>* log) {
  log->push_back("asked");
  co_await m->TransitionInRoutine(instant);
  log->push_back("shown");
  co_await m->TransitionOutRoutine(instant);
  log->push_back("hidden");
}

engine::Routine Show(TransitionManager* m, std::vector<std::string>* log) {
  co_await m->TransitionInRoutine();
  log->push_back("went on");
}

TEST_F(TransitionManagerTest, ARoutineWaitsUntilTheMoveHasEnded) {
  auto* m = Add(
      "popup", +[](SimpleTransitionManager& x) {
        x.delayIn = 0.5f;
        x.delayOut = 0.25f;
      });
  // The waiting routine runs on an object of its own, so switching the popup on and off does not
  // touch the routine that waits for it.
  auto* command = Make("command")->AddComponent<Command>();
  std::vector<std::string> log;
  // The routine runs up to its first wait inside this call, so "asked" is logged before any frame
  // has passed.
  auto run = command->StartRoutine(ShowThenHide(m, false, &log));
  EXPECT_THAT(log, ElementsAre("asked"));
  Frames(4);  // the delay ends in this frame; the waiting routine sees it in the next
  EXPECT_THAT(log, ElementsAre("asked"));
  EXPECT_EQ(m->State(), StateTypes::In);
  Frames(1);
  EXPECT_THAT(log, ElementsAre("asked", "shown"));
  // The routine asked for the hide in the same frame in which it woke, and the delay of 0.25 s is
  // now running.
  EXPECT_EQ(m->State(), StateTypes::TransitionOut);
  // Two frames use up the delay of 0.25 s, and in the third the waiting routine sees that the move
  // has ended.
  Frames(3);
  EXPECT_THAT(log, ElementsAre("asked", "shown", "hidden"));
  EXPECT_TRUE(run.IsFinished());
}

// No frame is ticked here: neither wait gives up the frame when the move is instant, and the delay
// of 0.5 s is skipped.
TEST_F(TransitionManagerTest, AnInstantRoutineEndsInsideTheStart) {
  auto* m = Add(
      "popup", +[](SimpleTransitionManager& x) { x.delayIn = 0.5f; });
  auto* command = Make("command")->AddComponent<Command>();
  std::vector<std::string> log;
  auto run = command->StartRoutine(ShowThenHide(m, true, &log));
  EXPECT_THAT(log, ElementsAre("asked", "shown", "hidden"));
  EXPECT_TRUE(run.IsFinished());
}

TEST_F(TransitionManagerTest, AWaitOnADestroyedManagerEnds) {
  auto* m = Add(
      "popup", +[](SimpleTransitionManager& x) { x.delayIn = 0.5f; });
  auto* command = Make("command")->AddComponent<Command>();
  std::vector<std::string> log;
  auto run = command->StartRoutine(Show(m, &log));
  engine::Destroy(m->gameObject());
  // Two frames make 0.25 s, less than the delay of 0.5 s, so the wait ends because the manager is
  // gone and not because the move was completed.
  Frames(2);
  EXPECT_THAT(log, ElementsAre("went on"));
  EXPECT_TRUE(run.IsFinished());
}

// ---- Calls in each state ----------------------------------------------------------------------

TEST_F(TransitionManagerTest, ShowingWhileShownReRaisesTheCompletionWithoutSwitchingOn) {
  auto* m = Add("page");
  m->TransitionIn(true);
  m->gameObject()->SetActive(false);  // from outside
  rec.Clear();
  m->TransitionIn();
  // Neither a trigger nor a start is raised, and the previous state is given as In, since no move
  // takes place.
  EXPECT_THAT(rec.events, ElementsAre("InCompleted False In"));
  EXPECT_FALSE(m->gameObject()->activeSelf());
  EXPECT_EQ(m->State(), StateTypes::In);
}

TEST_F(TransitionManagerTest, HidingWhileHiddenSwitchesOffAgain) {
  auto* m = Add("page");
  m->SetEnabled(false);  // so that switching the object on leaves it on
  m->gameObject()->SetActive(true);
  m->TransitionOut();
  // As with a repeated show, only the completion is raised, but here the object is also switched
  // off again.
  EXPECT_THAT(rec.events, ElementsAre("OutCompleted False Out"));
  EXPECT_FALSE(m->gameObject()->activeSelf());
}

TEST_F(TransitionManagerTest, RepeatingAMoveInProgressOnlyAnInstantRepeatFinishesIt) {
  struct Case {
    bool isIn;
    float delay;
    int framesBefore;
    std::vector<std::string> afterInstant;  // events of the instant repeat
  };
  // With 0.5 s and no frames the move has not started, so the instant repeat must raise the start
  // itself. With 0.25 s and three frames, 0.375 s have passed and the start has been raised
  // already, so the completion alone is left. Without a delay the start comes within the first
  // call.
  const Case cases[] = {
      {true, 0.5f, 0, {"InStarted True Out", "InCompleted True TransitionIn"}},  // delay still pending
      {true, 0.25f, 3, {"InCompleted True TransitionIn"}},                       // delay passed: started once
      {true, 0, 0, {"InCompleted True TransitionIn"}},
      {false, 0.5f, 0, {"OutStarted True In", "OutCompleted True TransitionOut"}},
      {false, 0.25f, 3, {"OutCompleted True TransitionOut"}},
  };
  for (const Case& c : cases) {
    // A simple manager would complete as soon as its delay ended, leaving no started move for the
    // repeat to finish.
    auto* m = Add<ManualTransitionManager>("manual");
    // A hide has to begin from In; a new manager is in Out, where hiding would only raise the
    // completion again.
    if (!c.isIn) m->TransitionIn(true);
    m->delayIn = m->delayOut = c.delay;
    m->Transit(c.isIn, false);
    Frames(c.framesBefore);
    m->Transit(c.isIn, false);  // goes on as it is
    rec.Clear();
    m->Transit(c.isIn, true);
    EXPECT_EQ(rec.events, c.afterInstant) << c.isIn << " " << c.delay;
    EXPECT_EQ(m->State(), c.isIn ? StateTypes::In : StateTypes::Out);
    EXPECT_EQ(m->gameObject()->activeSelf(), c.isIn);
    rec.Clear();
    // Six frames make 0.75 s, longer than the longest delay in the table, so a delay left running
    // would show up here.
    Frames(6);  // a stopped delay never starts the move
    EXPECT_THAT(rec.events, IsEmpty()) << c.isIn << " " << c.delay;
    engine::Destroy(m->gameObject());
    Tick(kFrame);
  }
}

// If the asked direction differs from the one the manager was to wake in, that waking state is
// first set by an instant move and then the asked move runs. This happens when outWhenAwake equals
// isIn, as in the first two cases; the other two make a single move.
TEST_F(TransitionManagerTest, AnUnsettledManagerFirstMovesTheOtherWayAtOnce) {
  struct Case {
    bool outWhenAwake;
    bool isIn;
    float delayOut;
    std::vector<std::string> events;
    StateTypes state;
  };
  const Case cases[] = {
      {true,
       true,
       0,
       {"OutTriggered True Unkown", "OutStarted True Unkown", "OutCompleted True TransitionOut",
        "InTriggered False Out", "InStarted False Out", "InCompleted False TransitionIn"},
       StateTypes::In},
      {false,
       false,
       0,
       {"InTriggered True Unkown", "InStarted True Unkown", "InCompleted True TransitionIn", "OutTriggered False In",
        "OutStarted False In", "OutCompleted False TransitionOut"},
       StateTypes::Out},
      // Hiding what has never been shown cannot wait: it is done at once, delay or not.
      {true,
       false,
       0.5f,
       {"OutTriggered True Unkown", "OutStarted True Unkown", "OutCompleted True TransitionOut"},
       StateTypes::Out},
      {false,
       true,
       0,
       {"InTriggered False Unkown", "InStarted False Unkown", "InCompleted False TransitionIn"},
       StateTypes::In},
  };
  for (const Case& c : cases) {
    rec.Clear();
    // Left unwoken, the manager has not settled into In or Out, so the first Transit call has to
    // deal with the Unkown state. The recorder is hooked up in the setup and cleared for each
    // case.
    auto* m = AddManager<SimpleTransitionManager>(
        world(), "unwoken",
        [&](SimpleTransitionManager& x) {
          x.outWhenAwake = c.outWhenAwake;
          x.delayOut = c.delayOut;
          rec.Listen(x);
        },
        false);
    ASSERT_EQ(m->State(), StateTypes::Unkown);
    m->Transit(c.isIn, false);
    EXPECT_EQ(rec.events, c.events) << c.outWhenAwake << " " << c.isIn;
    EXPECT_EQ(m->State(), c.state);
    EXPECT_EQ(m->gameObject()->activeSelf(), c.state == StateTypes::In);
  }
}

TEST_F(TransitionManagerTest, DisablingInMidMoveLeavesTheStateUnkownAndStopsTheDelay) {
  auto* moving = ShownManual();
  // The manual manager does not finish by itself, so the object is switched off while the hide is
  // still running.
  moving->TransitionOut();
  ASSERT_EQ(moving->State(), StateTypes::TransitionOut);
  moving->gameObject()->SetActive(false);
  EXPECT_EQ(moving->State(), StateTypes::Unkown);

  auto* waiting = Add(
      "page", +[](SimpleTransitionManager& x) { x.delayOut = 0.25f; });
  waiting->TransitionIn(true);
  waiting->TransitionOut();
  // Disabling the component alone, with the object left on, has the same effect as switching off
  // the object.
  waiting->SetEnabled(false);
  EXPECT_EQ(waiting->State(), StateTypes::Unkown);
  rec.Clear();
  // Four frames make 0.5 s, twice the delay, so a hide that was still pending would have raised
  // its start by now.
  Frames(4);
  EXPECT_THAT(rec.events, IsEmpty());
}

TEST_F(TransitionManagerTest, AnObjectSwitchedOnFromOutsideWhileHiddenSwitchesItselfOff) {
  auto* m = Add("page");
  m->gameObject()->SetActive(true);
  // The manager undoes the switching on during the call itself, without a frame passing.
  EXPECT_FALSE(m->gameObject()->activeSelf());
  EXPECT_EQ(m->State(), StateTypes::Out);
  m->autoActivate = false;  // the object is left as it is
  m->gameObject()->SetActive(true);
  EXPECT_TRUE(m->gameObject()->activeSelf());
}

TEST_F(TransitionManagerTest, AReversalDuringTheDelayStopsTheDelayedStart) {
  auto* m = Add(
      "popup", +[](SimpleTransitionManager& x) { x.delayIn = 0.5f; });
  m->TransitionIn();
  Frames(1);
  m->TransitionOut();
  // InStarted is missing because the reversal came after 0.125 s of the 0.5 s delay. The hide has
  // no delay and completes inside its call, with TransitionIn as the state it came from.
  EXPECT_THAT(rec.events, ElementsAre("InTriggered False Out", "OutTriggered False TransitionIn",
                                      "OutStarted False TransitionIn", "OutCompleted False TransitionOut"));
  rec.Clear();
  Frames(6);
  EXPECT_THAT(rec.events, IsEmpty());
  EXPECT_EQ(m->State(), StateTypes::Out);
}

TEST_F(TransitionManagerTest, SettingIsStateInMovesOnlyWhenNotAlreadyGoingThatWay) {
  using Start = void (*)(ManualTransitionManager&);
  struct Case {
    const char* from;
    Start start;
    bool value;
    const char* expected;  // the move asked for, or "" for none
  };
  const Start shown = [](ManualTransitionManager&) {};
  // Starts from a shown manager, so it must hide at once first; a show asked for in In would raise
  // the completion again and not enter TransitionIn.
  const Start showing = [](ManualTransitionManager& m) {
    m.TransitionOut(true);
    m.TransitionIn();
  };
  const Start hidden = [](ManualTransitionManager& m) { m.TransitionOut(true); };
  const Start hiding = [](ManualTransitionManager& m) { m.TransitionOut(); };
  const Case cases[] = {
      {"In", shown, true, ""},
      {"TransitionIn", showing, true, ""},
      {"Out", hidden, true, "InTriggered False Out"},
      {"TransitionOut", hiding, true, "InTriggered False TransitionOut"},
      {"In", shown, false, "OutTriggered False In"},
      {"TransitionIn", showing, false, "OutTriggered False TransitionIn"},
      {"Out", hidden, false, ""},
      {"TransitionOut", hiding, false, ""},
  };
  for (const Case& c : cases) {
    auto* m = ShownManual();
    c.start(*m);
    // Makes sure the start function has reached the state the row names, so that a wrong start is
    // not mistaken for a wrong answer of the setter.
    ASSERT_EQ(engine::EnumToString(m->State()), c.from);
    rec.Clear();
    m->SetIsStateIn(c.value);
    // Comparing the first event is enough: a new move begins with its trigger, which also names
    // the state it left.
    EXPECT_EQ(rec.events.empty() ? "" : rec.events.front(), std::string(c.expected)) << c.from << " " << c.value;
    engine::DestroyImmediate(m->gameObject());
  }
  auto* m = ShownManual();
  m->SetIsStateOut(true);
  EXPECT_EQ(m->State(), StateTypes::TransitionOut);
}

TEST_F(TransitionManagerTest, TransitionInverselyGoesTheOtherWay) {
  struct Case {
    bool outWhenAwake;
    bool wake;
    bool shown;
    StateTypes expected;
  };
  const Case cases[] = {
      {true, true, false, StateTypes::In},     // from Out
      {true, true, true, StateTypes::Out},     // from In
      {true, false, false, StateTypes::In},    // unsettled and meant to start hidden
      {false, false, false, StateTypes::Out},  // unsettled and meant to start shown
  };
  for (const Case& c : cases) {
    auto* m = AddManager<SimpleTransitionManager>(
        world(), "page", [&](SimpleTransitionManager& x) { x.outWhenAwake = c.outWhenAwake; }, c.wake);
    if (c.shown) m->TransitionIn(true);
    // An unsettled manager is treated as if it were in the state it was to wake in, so
    // outWhenAwake true leads to In and false to Out.
    m->TransitionInversely();
    EXPECT_EQ(m->State(), c.expected) << c.outWhenAwake << c.wake << c.shown;
    engine::DestroyImmediate(m->gameObject());
  }
}

// ---- Lifetime -------------------------------------------------------------------------------

TEST_F(TransitionManagerTest, AManagerDestroyedDuringItsDelayNeverStarts) {
  for (bool woken : {true, false}) {
    // An unwoken manager gets no destroy hook, so its delayed start must find it gone.
    auto* m = Add(
        "popup",
        +[](SimpleTransitionManager& x) {
          x.delayIn = 0.25f;
          // Keeps a woken manager in Unkown as well, so both rounds expect the same trigger event
          // and the show is not preceded by an instant hide.
          x.outWhenAwake = false;
        },
        woken);
    m->TransitionIn();
    ASSERT_THAT(rec.events, ElementsAre("InTriggered False Unkown")) << woken;
    engine::Destroy(m->gameObject());
    rec.Clear();
    // Twice the delay of 0.25 s, so the delayed start would have come due by now.
    Frames(4);
    EXPECT_THAT(rec.events, IsEmpty()) << woken;
    // The waiting routine must also end, not just stay silent, or routines would pile up on the
    // shared runner.
    EXPECT_EQ(world().routines().RunningCount(), 0u) << woken;
  }
}

TEST_F(TransitionManagerTest, TheRunnerSurvivesSceneLoadsAndIsRemadeWhenDestroyed) {
  world().scenes().Register("Next", [] {});
  auto* first = Add(
      "popup", +[](SimpleTransitionManager& x) { x.delayIn = 0.25f; });
  // The first delayed move brings the runner into being, so it can be looked up straight after.
  first->TransitionIn();
  engine::GameObject* runner = world().Find("TimeDelayRoutinePlayer");
  ASSERT_NE(runner, nullptr);
  ASSERT_TRUE(world().scenes().LoadScene("Next").ok());
  // The same pointer is expected, so the runner was kept through the load and not made anew.
  EXPECT_EQ(world().Find("TimeDelayRoutinePlayer"), runner);

  auto* second = Add(
      "popup", +[](SimpleTransitionManager& x) { x.delayIn = 0.25f; });
  second->TransitionIn();
  Frames(2);
  EXPECT_EQ(second->State(), StateTypes::In);

  engine::Destroy(runner);
  Tick(kFrame);
  // Back to Out first, as a show asked for in In would not use the delay and so would not need a
  // runner.
  second->TransitionOut(true);
  second->TransitionIn();
  Frames(2);
  EXPECT_EQ(second->State(), StateTypes::In);
  EXPECT_NE(world().Find("TimeDelayRoutinePlayer"), nullptr);
}

TEST_F(TransitionManagerTest, ACopyDoesNotShareItsOriginalsPendingDelay) {
  auto* original = Add(
      "popup", +[](SimpleTransitionManager& x) { x.delayIn = 0.25f; });
  original->TransitionIn();
  auto* copy = engine::Instantiate(original);
  ASSERT_NE(copy, nullptr);
  // The original is in TransitionIn at this time, but its state is not carried over, while the
  // delay setting is.
  EXPECT_EQ(copy->State(), StateTypes::Unkown);
  EXPECT_FLOAT_EQ(copy->DelayIn(), 0.25f);
  // An instant show stops a pending delay of its manager. If the copy held the original's delay,
  // this would stop it and the original would not reach In after its 0.25 s.
  copy->TransitionIn(true);
  Frames(2);
  EXPECT_EQ(original->State(), StateTypes::In);
}

}  // namespace
}  // namespace wx
