/*
 * Runs timed commands (page transitions, float tweens, a time-scale factor and a move to a
 * waypoint) against a world whose frames the tests advance by hand. A test sets up its command,
 * calls Execute, ticks frames and then compares values, states and clock times. What Execute does
 * at once is checked before the first tick, since some commands end inside that call and others
 * need a frame. The world's clock is the shared state: scaled time follows the time scale, while
 * real time advances by the full step. Steps of 0.25 s are exact in binary, so sums of them can be
 * compared without rounding trouble.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "flow/commands/move_to_command.h"
#include "flow/commands/scale_time_command.h"
#include "flow/commands/transition_command.h"
#include "flow/commands/tween_float_command.h"
#include "framework/numbers/float_behaviour.h"
#include "framework/time/time_scaler.h"
#include "transitions/simple_transition_manager.h"

namespace wx {
namespace {

using engine::Quaternion;
using engine::Vector3;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using State = TransitionManager::StateTypes;
using Type = TransitionCommandBase::TransitionTypes;

// Time helpers and comparisons shared by the fixtures below. A fixture derived from it builds its
// objects in its constructor, so each test starts with a new set.
class TimedCommandTest : public engine::testing::EngineTest {
 protected:
  // Scaled time: it stands still at time scale 0, where RealNow() goes on.
  float Now() { return world().time().time(); }
  float RealNow() { return static_cast<float>(world().time().realtimeSinceStartup()); }
  // Ticks of `step` seconds while the command executes (at most `limit`); the number of ticks.
  int TicksUntilEnd(const RoutineCommandBehavior* command, float step, int limit = 200) {
    int ticks = 0;
    // The limit keeps a command that never ends from hanging the run. In that case the result is
    // the limit itself, so a test that compares the count fails instead of looping.
    while (command->IsExecuting() && ticks < limit) {
      Tick(step);
      ++ticks;
    }
    return ticks;
  }
  static void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
  }
  // Component by component, without the tolerance of the vector's own comparison.
  static void ExpectExactly(Vector3 actual, Vector3 expected) {
    EXPECT_THAT((std::vector<float>{actual.x, actual.y, actual.z}), ElementsAre(expected.x, expected.y, expected.z));
  }
  static void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    // A quaternion and its negation describe the same rotation, so the sign of the dot product is
    // dropped: 1 and -1 both count as equal.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.f, 1e-5f);
  }
};

// ---- Transitions -----------------------------------------------------------------------------

class TransitionCommandTest : public TimedCommandTest {
 protected:
  SimpleTransitionManager* page = nullptr;
  TransitionCommand* command = nullptr;
  std::vector<std::string> journal;

  // A page whose moves take their delays, hidden at first.
  TransitionCommandTest() {
    // The page, the command and the journal work together: four page events and the command's end
    // write stamped lines into one list, so a test can check both the order of events and their
    // scaled times.
    page = Make("page")->AddComponent<SimpleTransitionManager>();
    page->SetDelayIn(0.5f);
    page->SetDelayOut(0.5f);
    command = Make("command")->AddComponent<TransitionCommand>();
    command->transition = page;
    // The inner lambda keeps only the pointer, which is enough because string literals live as
    // long as the program. The time is stamped when the event fires, not when the handler is
    // added.
    auto note = [this](const char* what) {
      return [this, what](TransitionManager*, bool, State) { journal.push_back(Stamp(what)); };
    };
    page->TransitionInStarted.Add(note("in started"));
    page->TransitionInCompleted.Add(note("in completed"));
    page->TransitionOutStarted.Add(note("out started"));
    page->TransitionOutCompleted.Add(note("out completed"));
    command->Ended.Add([this](RoutineCommandBehavior*) { journal.push_back(Stamp("command ended")); });
    // Whatever was noted during the setup is dropped, so a test sees only what it causes itself.
    journal.clear();
  }
  std::string Stamp(const char* what) { return std::string(what) + " at " + std::to_string(Now()); }
};

TEST_F(TransitionCommandTest, InAndOutPlaysTheInMovePausesAndEndsWithTheOutMove) {
  command->transitionType = Type::InAndOut;
  // The wait starts when the command notices the end of the in move: completed at 0.5, noticed at
  // 0.75, plus 3 s of pause gives 3.75. The out move then takes its own 0.5 s delay and completes
  // at 4.25, which the command notices at 4.5.
  command->SetInAndOutWaitTime(3);
  command->Execute();
  TicksUntilEnd(command, 0.25f);
  // The command looks at the manager before the manager's delayed move of a frame, so it sees the
  // end of each move in the next frame.
  EXPECT_THAT(journal, ElementsAre("in started at 0.500000", "in completed at 0.500000", "out started at 4.250000",
                                   "out completed at 4.250000", "command ended at 4.500000"));
}

TEST_F(TransitionCommandTest, AMoveIsWaitedForOnlyWhenAskedAndOnlyWhileItRuns) {
  struct Case {
    const char* label;
    Type type;
    bool wait;
    bool startIn;
    State stateAfterExecute;
    // Checked before any tick, so it tells a command that ended inside Execute from one that still
    // waits.
    bool executingAfterExecute;
  };
  const Case cases[] = {
      {"in", Type::In, true, false, State::TransitionIn, true},
      {"in without waiting", Type::In, false, false, State::TransitionIn, false},
      {"in when already in", Type::In, true, true, State::In, false},
      {"out", Type::Out, true, true, State::TransitionOut, true},
      {"in instantly", Type::InInstantly, true, false, State::In, false},
      {"out instantly", Type::OutInstantly, true, true, State::Out, false},
  };
  for (const Case& c : cases) {
    // The instant moves bring the page to a settled state, so a case doesn't depend on where the
    // previous one left it.
    page->TransitionOut(true);
    if (c.startIn) page->TransitionIn(true);
    command->transitionType = c.type;
    command->waitTransitionComplete = c.wait;
    command->Execute();
    // With a delay of 0.5 s the page already reports TransitionIn or TransitionOut while the delay
    // runs, before the started event.
    EXPECT_EQ(page->State(), c.stateAfterExecute) << c.label;
    EXPECT_EQ(command->IsExecuting(), c.executingAfterExecute) << c.label;
    TicksUntilEnd(command, 0.25f);
    if (c.wait) {
      EXPECT_FALSE(page->IsInTransition()) << c.label << ": the command waited for the move";
    }
    // Without waiting, the command is over while the page still has its 0.5 s delay ahead. One
    // more second lets that move finish before the next case resets the page.
    RunFor(1, 0.25f);
  }
}

TEST_F(TransitionCommandTest, WithoutAManagerItEndsAtOnce) {
  command->transition = nullptr;
  // One end is expected per Execute, even for InAndOut, which has two moves. No frame runs in
  // between, hence the three equal times of 0.
  for (Type type : {Type::In, Type::InAndOut, Type::OutInstantly}) {
    command->transitionType = type;
    command->Execute();
    EXPECT_FALSE(command->IsExecuting());
  }
  EXPECT_THAT(journal,
              ElementsAre("command ended at 0.000000", "command ended at 0.000000", "command ended at 0.000000"));
}

TEST_F(TransitionCommandTest, ThePauseOfInAndOutCountsScaledOrRealTime) {
  command->transitionType = Type::InAndOut;
  command->waitTransitionComplete = false;
  page->SetDelayIn(0);
  page->SetDelayOut(0);
  // A negative wait is clamped to 0. With no delays and no waiting for moves, nothing is left to
  // spread over frames, so both moves happen inside Execute.
  command->SetInAndOutWaitTime(-1);
  EXPECT_EQ(command->InAndOutWaitTime(), 0);
  command->Execute();  // no pause at all
  EXPECT_FALSE(command->IsExecuting());
  EXPECT_EQ(page->State(), State::Out);

  command->SetInAndOutWaitTime(1);
  // At half speed a tick of 0.25 real seconds adds 0.125 scaled ones. The pause of 1 s therefore
  // takes 8 ticks (2 real seconds) on scaled time and 4 ticks (1 real second) on real time.
  world().time().SetTimeScale(0.5f);
  for (bool real : {false, true}) {
    command->ignoreTimeScale = real;
    const float start = RealNow();
    command->Execute();
    EXPECT_EQ(page->State(), State::In);
    TicksUntilEnd(command, 0.25f);
    EXPECT_FLOAT_EQ(RealNow() - start, real ? 1.f : 2.f) << real;
    EXPECT_EQ(page->State(), State::Out);
  }
}

// ---- Tweens ----------------------------------------------------------------------------------

class TweenFloatCommandTest : public TimedCommandTest {
 protected:
  TweenFloatCommand* tween = nullptr;
  std::vector<float> values;
  std::vector<float> times;  // the scaled time of each value

  TweenFloatCommandTest() {
    tween = Make("tween")->AddComponent<TweenFloatCommand>();
    // Both lists grow in the same call, so values[i] was published at times[i].
    tween->valueUpdate.AddListener([this](float value) {
      values.push_back(value);
      times.push_back(Now());
    });
  }
};

TEST_F(TweenFloatCommandTest, ATweenToItsOwnStartEndsAtOnceWithoutValues) {
  tween->SetTweenFrom(2);
  tween->SetTweenTo(2);
  // The start delay is skipped as well: with equal ends the total time is 0 despite the delay of 1
  // s, and Execute ends before a frame runs.
  tween->SetDelayStart(1);
  EXPECT_EQ(tween->TotalTime(), 0);
  tween->Execute();
  EXPECT_FALSE(tween->IsExecuting());
  RunFor(1);
  EXPECT_THAT(values, IsEmpty());
}

TEST_F(TweenFloatCommandTest, TheTimeByDistanceMakesTenUnitsTakeFiveSecondsAndTheLastValueIsTheEnd) {
  // Written as 0.f because the setter also accepts a number component, and a plain 0 could be read
  // as a null pointer.
  tween->SetTweenFrom(0.f);
  tween->SetTweenTo(10);
  tween->setTimeByNumberAbsOffset = true;
  EXPECT_EQ(tween->TotalTime(), 3);  // the time set now; the distance decides it only in a run

  tween->Execute();
  // 5 s in steps of 0.25 s are 20 ticks with one value each. The first value comes after one step:
  // 0.25 / 5 of 10 units is 0.5.
  EXPECT_EQ(TicksUntilEnd(tween, 0.25f), 20);
  EXPECT_EQ(tween->TweenTime(), 5);
  // An assertion that stops the test, because front() and back() are undefined on an empty vector.
  ASSERT_EQ(values.size(), 20u);
  EXPECT_FLOAT_EQ(values.front(), 0.5f);  // the start value is never published
  EXPECT_EQ(values.back(), 10);
  EXPECT_EQ(times.back(), 5);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

TEST_F(TweenFloatCommandTest, DelaysAndTheTweenRunOnScaledOrRealTime) {
  struct Case {
    const char* label;
    bool ignoreTimeScale;
    float timeScale;
    // The first value comes one tick after the start delay. At half speed the delay of 1 s lasts 2
    // real seconds, so it is seen at 2.25, and the whole 2.5 s take 5 real seconds. Ignoring the
    // scale gives the same times at scale 0 as at scale 1.
    float firstValueAfter;  // real seconds
    float endAfter;
  };
  // 1 s before, 1 s of tween, 0.5 s after.
  const Case cases[] = {
      {"scaled", false, 1, 1.25f, 2.5f},
      {"scaled at half speed", false, 0.5f, 2.25f, 5},
      {"real while frozen", true, 0, 1.25f, 2.5f},
  };
  for (const Case& c : cases) {
    values.clear();
    world().time().SetTimeScale(c.timeScale);
    tween->ignoreTimeScale = c.ignoreTimeScale;
    tween->SetTweenTime(1);
    tween->SetDelayStart(1);
    tween->SetDelayEnd(0.5f);
    EXPECT_EQ(tween->TotalTime(), 2.5f);
    const float start = RealNow();
    // Negative means that no value has come yet; a measured time can't be below 0.
    float firstValueAt = -1;
    tween->valueUpdate.AddListener([&](float) {
      if (firstValueAt < 0) firstValueAt = RealNow() - start;
    });
    tween->Execute();
    TicksUntilEnd(tween, 0.25f);
    // The listener refers to locals of this loop pass, so it must go before they do. The fixture's
    // own recorder is removed with it, which doesn't matter here because the checks read only
    // firstValueAt.
    tween->valueUpdate.RemoveAllListeners();
    EXPECT_FLOAT_EQ(firstValueAt, c.firstValueAfter) << c.label;
    EXPECT_FLOAT_EQ(RealNow() - start, c.endAfter) << c.label;
  }
}

TEST_F(TweenFloatCommandTest, ATweenWithoutTimePublishesItsEndInTheFirstFrame) {
  tween->SetTweenFrom(1);
  tween->SetTweenTo(4);
  // A negative time is clamped to 0. Unlike a tween with equal ends, this one has a value to
  // publish, so it stays executing after Execute and needs one frame, in which it jumps straight
  // to 4.
  tween->SetTweenTime(-2);
  EXPECT_EQ(tween->TweenTime(), 0);
  tween->Execute();
  EXPECT_TRUE(tween->IsExecuting());
  Tick();
  EXPECT_FALSE(tween->IsExecuting());
  EXPECT_THAT(values, ElementsAre(4));
}

TEST_F(TweenFloatCommandTest, TheSettersTakeNumbersAndClampTimes) {
  auto* number = Make("number")->AddComponent<FloatBehaviour>();
  number->SetValue(0.75f);
  tween->SetTweenFrom(number);
  // The offset is added to the start value, so the start has to be set first: 0.75 + 2 is 2.75,
  // and with the number as offset 0.75 + 0.75 is 1.5.
  tween->SetTweenToByOffset(2);
  EXPECT_EQ(tween->TweenFrom(), 0.75f);
  EXPECT_EQ(tween->TweenTo(), 2.75f);
  tween->SetTweenToByOffset(number);
  EXPECT_EQ(tween->TweenTo(), 1.5f);
  // The cast selects the overload that takes a number component; a missing number counts as 0.
  tween->SetTweenTo(static_cast<NumberBehaviour*>(nullptr));
  EXPECT_EQ(tween->TweenTo(), 0);
  tween->SetTweenTime(number);
  EXPECT_EQ(tween->TweenTime(), 0.75f);

  tween->SetDelayStart(-1);
  tween->SetDelayEnd(-1);
  EXPECT_EQ(tween->DelayStart(), 0);
  EXPECT_EQ(tween->DelayEnd(), 0);
  // Both delays were clamped to 0, which leaves only the tween time of 0.75.
  EXPECT_EQ(tween->TotalTime(), 0.75f);
}

// ---- Time scale ------------------------------------------------------------------------------

class ScaleTimeCommandTest : public TimedCommandTest {
 protected:
  ScaleTimeCommand* command = nullptr;

  ScaleTimeCommandTest() {
    command = Make("slow motion")->AddComponent<ScaleTimeCommand>();
    command->SetTimeScale(0.5f);
    command->duration = 2;
  }
  float TimeScale() { return world().time().timeScale(); }
  // Looks in the list of factors rather than at the clock. The list changes as soon as a factor is
  // added or removed, while the clock's scale follows in a later frame, so tests check the two
  // separately.
  bool Registered() {
    const auto& factors = TimeScaler::ScaleNumbers();
    return std::find(factors.begin(), factors.end(), command->TimeScaleWithSource()) != factors.end();
  }
};

TEST_F(ScaleTimeCommandTest, TheFactorHoldsForItsRealSecondsAmongTheOthersAndGoesAfterwards) {
  auto* other = Make("other");
  // Factors multiply: 0.5 from here and 0.5 from the command give 0.25.
  TimeScaler::AddScale(0.5f, other);
  command->Execute();
  Tick(0.25f);
  EXPECT_EQ(TimeScale(), 0.25f);

  // One tick before and six here make 1.75 real seconds, just short of the duration of 2. Counted
  // in scaled time, the command would need four times as many frames.
  world().RunFrames(6, 0.25f);
  EXPECT_TRUE(command->IsExecuting());
  EXPECT_EQ(TimeScale(), 0.25f);
  Tick(0.25f);  // 2 real seconds
  EXPECT_FALSE(command->IsExecuting());
  EXPECT_FALSE(Registered());
  Tick(0.25f);
  EXPECT_EQ(TimeScale(), 0.5f);  // the other factor stays
}

TEST_F(ScaleTimeCommandTest, StoppingDisablingOrDeactivatingMidRunRemovesTheFactorAtOnce) {
  struct Case {
    const char* label;
    std::function<void(ScaleTimeCommand*)> stop;
    // Makes the command able to run again for the next case; a stopped one needs nothing.
    std::function<void(ScaleTimeCommand*)> undo;
  };
  const Case cases[] = {
      {"stop", [](ScaleTimeCommand* c) { c->Stop(); }, [](ScaleTimeCommand*) {}},
      {"disable", [](ScaleTimeCommand* c) { c->SetEnabled(false); }, [](ScaleTimeCommand* c) { c->SetEnabled(true); }},
      {"deactivate", [](ScaleTimeCommand* c) { c->gameObject()->SetActive(false); },
       [](ScaleTimeCommand* c) { c->gameObject()->SetActive(true); }},
  };
  for (const Case& c : cases) {
    command->Execute();
    Tick(0.25f);
    ASSERT_EQ(TimeScale(), 0.5f) << c.label;
    c.stop(command);
    // No tick lies between the stop and this check: the factor must leave the list within the call
    // itself. The clock returns to 1, the scale without factors, in the next frame.
    EXPECT_FALSE(Registered()) << c.label;
    Tick(0.25f);
    EXPECT_EQ(TimeScale(), 1) << c.label;
    c.undo(command);
  }
  // Enabled again, it still restores at its end.
  command->Execute();
  // Half a second longer than the duration, so the clock also has frames in which to take up the
  // removal.
  RunFor(2.5f, 0.25f);
  EXPECT_FALSE(Registered());
  EXPECT_EQ(TimeScale(), 1);
}

TEST_F(ScaleTimeCommandTest, AFrozenGameGoesOnAfterTheDurationAndANewFactorTakesEffectNextFrame) {
  // Negative factors are clamped to 0, which freezes scaled time. The command can still end
  // because its duration counts real seconds.
  command->SetTimeScale(-3);
  EXPECT_EQ(command->TimeScale(), 0);
  command->Execute();
  Tick(0.25f);
  EXPECT_EQ(TimeScale(), 0);
  const float frozenAt = Now();

  // Changing the factor during the run replaces it without restarting the duration: three ticks
  // have passed by the count below, so 5 of the 8 ticks that make 2 s remain.
  command->SetTimeScale(0.25f);
  Tick(0.25f);
  Tick(0.25f);
  EXPECT_EQ(TimeScale(), 0.25f);
  EXPECT_EQ(Now(), frozenAt);  // the factor came in after this frame's clock
  EXPECT_EQ(TicksUntilEnd(command, 0.25f), 5);
  EXPECT_FALSE(Registered());
}

// ---- Moving to a waypoint --------------------------------------------------------------------

class MoveToCommandTest : public TimedCommandTest {
 protected:
  MoveToCommand* move = nullptr;
  engine::Transform* mover = nullptr;
  engine::Transform* waypoint = nullptr;

  MoveToCommandTest() {
    mover = Make("mover")->transform();
    waypoint = Make("waypoint")->transform();
    // The mover starts at the origin without rotation, so a fraction of the way is the same
    // fraction of these values: half is (1, 2, -3) and 45 degrees.
    waypoint->SetPosition({2, 4, -6});
    waypoint->SetEulerAngles({0, 90, 0});
    move = Make("move")->AddComponent<MoveToCommand>();
    move->target = mover;
    move->destWaypoint = waypoint;
  }
};

TEST_F(MoveToCommandTest, HalfTheTimeIsHalfTheWayAndTheEndIsExactlyOnTheWaypoint) {
  move->Execute();
  Tick(0.25f);
  Tick(0.25f);
  ExpectExactly(mover->position(), Vector3(1, 2, -3));
  ExpectSameRotation(mover->rotation(), Quaternion::Euler(0, 45, 0));

  Tick(0.25f);
  EXPECT_TRUE(move->IsExecuting());
  Tick(0.25f);
  EXPECT_FALSE(move->IsExecuting());  // in the frame in which the tween completes
  ExpectExactly(mover->position(), waypoint->position());
  // Compared component by component, so the end has to be the waypoint's rotation itself and not
  // merely one close to it.
  const Quaternion r = mover->rotation(), w = waypoint->rotation();
  EXPECT_THAT((std::vector<float>{r.x, r.y, r.z, r.w}), ElementsAre(w.x, w.y, w.z, w.w));
}

TEST_F(MoveToCommandTest, InLocalSpaceTheMoveIsMadeInTheParentsValues) {
  engine::Transform* parent = Make("parent")->transform();
  parent->SetPosition({10, 0, 0});
  // The parent is both shifted and turned, so neither world values nor a mere subtraction of its
  // position would give the right local end.
  parent->SetEulerAngles({0, 90, 0});
  mover->SetParent(parent, false);
  mover->SetLocalPosition({0, 0, 0});
  move->transformSpace = MoveToCommand::TransformSpace::Local;
  move->Execute();
  RunFor(0.5f, 0.25f);
  const Vector3 localEnd = parent->InverseTransformPoint(waypoint->position());
  ExpectNear(mover->localPosition(), localEnd * 0.5f);

  RunFor(0.5f, 0.25f);
  EXPECT_FALSE(move->IsExecuting());
  // The local position is what the move writes, so it can match exactly. The world position is
  // computed back through the parent and gets a tolerance.
  ExpectExactly(mover->localPosition(), localEnd);
  ExpectNear(mover->position(), waypoint->position());
  ExpectSameRotation(mover->rotation(), waypoint->rotation());
}

TEST_F(MoveToCommandTest, AMovingWaypointIsFollowedAndTheRotationCanStay) {
  move->tweenRotation = false;
  move->tweener.time = 2;
  mover->SetEulerAngles({0, 0, 30});
  move->Execute();
  RunFor(0.5f, 0.25f);
  // The way is measured from the original start to the waypoint's current place. A quarter of the
  // time has brought the mover to (0.5, 1, -1.5); at half time it must be at (4, 0, 0), with
  // nothing left of the old y and z.
  waypoint->SetPosition({8, 0, 0});
  RunFor(0.5f, 0.25f);  // half way to where the waypoint is now
  ExpectExactly(mover->position(), Vector3(4, 0, 0));
  TicksUntilEnd(move, 0.25f);
  ExpectExactly(mover->position(), Vector3(8, 0, 0));
  // The waypoint is turned by 90 degrees about y, so the mover's own 30 degrees about z show that
  // its rotation was left alone.
  ExpectSameRotation(mover->rotation(), Quaternion::Euler(0, 0, 30));
}

TEST_F(MoveToCommandTest, AMissingTargetOrWaypointEndsTheMove) {
  move->destWaypoint = nullptr;
  move->Execute();
  EXPECT_FALSE(move->IsExecuting());

  move->destWaypoint = waypoint;
  move->Execute();
  Tick(0.25f);
  const Vector3 reached = mover->position();
  // Destroyed in the middle of a run, the waypoint ends the move in the next frame, and the mover
  // stays where it had got to instead of jumping to an end.
  engine::DestroyImmediate(waypoint->gameObject());
  Tick(0.25f);
  EXPECT_FALSE(move->IsExecuting());
  ExpectExactly(mover->position(), reached);
}

}  // namespace
}  // namespace wx
