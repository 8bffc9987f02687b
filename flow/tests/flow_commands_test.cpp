/*
 * Checks the commands that run over frames: sequences, branches, holds, waits and commands started
 * by a parent command. A test builds commands on new objects, calls Execute, moves time on with
 * Tick or RunFrames, and then reads IsExecuting or the journal. The journal collects lines in the
 * order the events fire, so comparing it as a whole shows what ran, in which order, and what did
 * not run. Two differences matter throughout: work done within Execute needs no frame at all, and
 * a run that is stopped gives Stopped without the Ended that follows a normal end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "flow/commands/branch_command.h"
#include "flow/commands/exe_commands_by_parent.h"
#include "flow/commands/execute_cmd_command.h"
#include "flow/commands/hang_on_command.h"
#include "flow/commands/instant_command.h"
#include "flow/commands/sequence_command.h"
#include "flow/commands/wait_audio_command.h"
#include "flow/commands/wait_command_command.h"
#include "flow/commands/wait_conditions_command.h"
#include "flow/commands/wait_for_animator_state_command.h"
#include "flow/commands/wait_time_command.h"
#include "flow/commands/wait_transition_command.h"
#include "flow/conditions/switch_condition_scene_object_active.h"
#include "transitions/simple_transition_manager.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Logic = Switch::LogicType;
using State = TransitionManager::StateTypes;

class FlowCommandTest : public engine::testing::EngineTest {
 protected:
  // Filled by the listeners that Step and Watch add. Tests that loop over cases clear it first, as
  // commands of earlier cases have written to the same list.
  std::vector<std::string> journal;

  int Frame() { return world().time().frameCount(); }
  // Frames of `step` seconds until the command has ended; -1 when it still executes after `limit`.
  int FramesUntilEnd(const RoutineCommandBehavior* command, float step, int limit = 20) {
    // The command is asked before a frame is run, so one that ended within Execute gives 0. One
    // that ends exactly in the last allowed frame gives the limit and not -1.
    int frames = 0;
    while (command->IsExecuting() && frames < limit) {
      Tick(step);
      ++frames;
    }
    return command->IsExecuting() ? -1 : frames;
  }

  // An instant command that notes "<name> started" and "<name> ended" and lets `frames` frames
  // pass between the two.
  InstantCommand* Step(const std::string& name, engine::GameObject* parent = nullptr, int frames = 0) {
    auto* step = Make(name, parent)->AddComponent<InstantCommand>();
    step->delayFrames = frames;
    // The name is captured by copy because the listener outlives this call.
    step->started.AddListener([this, name] { journal.push_back(name + " started"); });
    step->ended.AddListener([this, name] { journal.push_back(name + " ended"); });
    return step;
  }
  // Notes "<label> Started", "<label> Stopped" and "<label> Ended".
  void Watch(RoutineCommandBehavior* command, const std::string& label) {
    // These lines differ from those of Step only in the capital letter: "step Started" comes from
    // the signal of the base command, "step started" from the instant command's own event.
    command->Started.Add([this, label](RoutineCommandBehavior*) { journal.push_back(label + " Started"); });
    command->Stopped.Add([this, label](RoutineCommandBehavior*) { journal.push_back(label + " Stopped"); });
    command->Ended.Add([this, label](RoutineCommandBehavior*) { journal.push_back(label + " Ended"); });
  }
  // A condition on the object that holds while `flag` is active.
  SwitchConditionSceneObjectActive* ConditionOn(engine::GameObject* object, engine::GameObject* flag) {
    // Conditions add up on the object, so calling this twice gives a command two conditions to
    // combine with its logic.
    auto* condition = object->AddComponent<SwitchConditionSceneObjectActive>();
    condition->activeValues.emplace_back(flag);
    return condition;
  }
};

// ---- Sequences -------------------------------------------------------------------------------

TEST_F(FlowCommandTest, ASequenceOfInstantChildrenRunsThemAllInTheFrameItStarts) {
  auto* sequence = Make("Sequence")->AddComponent<SequenceCommand>();
  Step("a", sequence->gameObject());
  Step("b", sequence->gameObject());
  Step("c", sequence->gameObject());
  Watch(sequence, "sequence");

  // No frame is run after this call, so the whole sequence has to finish inside it.
  sequence->Execute();
  EXPECT_THAT(journal, ElementsAre("sequence Started", "a started", "a ended", "b started", "b ended", "c started",
                                   "c ended", "sequence Stopped", "sequence Ended"));
  EXPECT_FALSE(sequence->IsExecuting());
}

TEST_F(FlowCommandTest, ASequenceSkipsSwitchedOffChildrenAndRunsOnlyTheFirstCommandOfAChild) {
  auto* sequence = Make("Sequence")->AddComponent<SequenceCommand>();
  engine::GameObject* root = sequence->gameObject();
  // From here on come four kinds of children that are passed over: an inactive object, a disabled
  // command, an object without a command, and a command that sits one level too deep.
  Step("inactive", root)->gameObject()->SetActive(false);
  Step("disabled", root)->SetEnabled(false);
  Make("no command", root);
  InstantCommand* first = Step("first", root);
  // A hold does not end by itself, so the sequence could not be finished at the end of the test if
  // it ran this one too.
  first->gameObject()->AddComponent<HangOnCommand>();  // second on its object: not part of the sequence
  Step("grandchild", Make("holder", root));
  Step("last", root);

  sequence->Execute();
  EXPECT_THAT(journal, ElementsAre("first started", "first ended", "last started", "last ended"));
  EXPECT_FALSE(sequence->IsExecuting());
}

TEST_F(FlowCommandTest, ASequenceWaitsForEachChildAndWalksTheChildrenItFoundAtTheStart) {
  auto* sequence = Make("Sequence")->AddComponent<SequenceCommand>();
  InstantCommand* a = Step("a", sequence->gameObject(), 2);
  InstantCommand* b = Step("b", sequence->gameObject(), 1);
  std::vector<int> frames;
  // Both steps write into the same list, which therefore reads: a started, a ended, b started, b
  // ended.
  for (InstantCommand* step : {a, b}) {
    step->started.AddListener([&] { frames.push_back(Frame()); });
    step->ended.AddListener([&] { frames.push_back(Frame()); });
  }
  const int start = Frame();

  // The children are collected by this call, so the step added right after it stays out of the
  // run. With delays of 2 and 1 frames, a ends at start + 2 and b at start + 4, and the fifth
  // frame is the one in which the sequence sees that b has ended.
  sequence->Execute();
  Step("added later", sequence->gameObject());
  world().RunFrames(5, 0.1f);

  // The sequence looks at a child before the child's own step of a frame, so each child starts
  // in the frame after the one before it ended.
  EXPECT_THAT(frames, ElementsAre(start, start + 2, start + 3, start + 4));
  EXPECT_THAT(journal, ElementsAre("a started", "a ended", "b started", "b ended"));
  EXPECT_FALSE(sequence->IsExecuting());
}

TEST_F(FlowCommandTest, StoppingASequenceStopsTheRunningChildAndStartsNoOther) {
  auto* sequence = Make("Sequence")->AddComponent<SequenceCommand>();
  auto* hold = Make("hold", sequence->gameObject())->AddComponent<HangOnCommand>();
  Step("after", sequence->gameObject());
  Watch(hold, "hold");
  sequence->Execute();
  Tick();
  ASSERT_TRUE(hold->IsExecuting());

  sequence->Stop();
  EXPECT_FALSE(sequence->IsExecuting());
  EXPECT_FALSE(hold->IsExecuting());
  // Gives the next child time to start if the stop had failed to end the sequence. The journal
  // then holds no "hold Ended", since the hold was stopped and did not end normally.
  world().RunFrames(3, 0.1f);
  EXPECT_THAT(journal, ElementsAre("hold Started", "hold Stopped"));
}

TEST_F(FlowCommandTest, ASequenceWithConditionsRunsOnlyWhenTheyHold) {
  struct Case {
    const char* label;
    std::vector<bool> flags;  // one condition per flag, holding while it is set
    Logic logic;
    bool runs;
  };
  // With no condition the sequence runs. One condition that holds beside one that fails is what
  // tells And from Or.
  const Case cases[] = {
      {"no condition", {}, Logic::And, true},
      {"held", {true}, Logic::And, true},
      {"failed", {false}, Logic::And, false},
      {"one of two with And", {true, false}, Logic::And, false},
      {"one of two with Or", {true, false}, Logic::Or, true},
  };
  for (const Case& c : cases) {
    journal.clear();
    auto* sequence = Make("Sequence")->AddComponent<SequenceCommandWithConditions>();
    sequence->logic = c.logic;
    for (bool flag : c.flags) {
      engine::GameObject* flagObject = Make("flag");
      flagObject->SetActive(flag);
      ConditionOn(sequence->gameObject(), flagObject);
    }
    Step("child", sequence->gameObject());
    Watch(sequence, "sequence");

    sequence->Execute();
    const std::vector<std::string> child = {"child started", "child ended"};
    // Failing conditions leave out only the children. The sequence itself still starts, stops and
    // ends normally within Execute, so those listening for its end are not left waiting.
    std::vector<std::string> expected = {"sequence Started"};
    if (c.runs) expected.insert(expected.end(), child.begin(), child.end());
    expected.insert(expected.end(), {"sequence Stopped", "sequence Ended"});
    EXPECT_EQ(journal, expected) << c.label;
  }
}

// ---- Branches --------------------------------------------------------------------------------

TEST_F(FlowCommandTest, ABranchRunsTheFirstCommandWhoseConditionsHoldAndWaitsForIt) {
  engine::GameObject* off = Make("off");
  off->SetActive(false);
  InstantCommand* failing = Step("failing");
  ConditionOn(failing->gameObject(), off);
  InstantCommand* bare = Step("bare", nullptr, 2);  // no condition: holds
  InstantCommand* later = Step("later");
  auto* branch = Make("Branch")->AddComponent<BranchCommand>();
  // The entries are tried in order: the null one is passed over, failing has a condition that does
  // not hold, and bare is taken. Later would qualify too but comes after it, and the default is
  // not needed.
  branch->branches = {{nullptr, Logic::And}, {failing, Logic::And}, {bare, Logic::And}, {later, Logic::And}};
  branch->defaultBranchCommand = Step("default");

  branch->Execute();
  // Bare has a delay of 2 frames and ends in the second one. The branch looked at it earlier in
  // that frame, so it needs a third to finish.
  world().RunFrames(2, 0.1f);
  EXPECT_TRUE(branch->IsExecuting());  // it sees the end of "bare" in the next frame
  Tick();
  EXPECT_FALSE(branch->IsExecuting());
  EXPECT_THAT(journal, ElementsAre("bare started", "bare ended"));
}

TEST_F(FlowCommandTest, ABranchFallsBackToItsDefaultAndEndsAtOnceWithoutARunnableCommand) {
  struct Case {
    const char* label;
    bool withDefault;
    std::function<void(InstantCommand*)> prepareDefault;
    std::vector<std::string> journal;
  };
  // The default runs only if there is one, its component is enabled and its object is active along
  // with its parents. Otherwise the branch ends within Execute and the journal stays empty.
  const Case cases[] = {
      {"default", true, [](InstantCommand*) {}, {"default started", "default ended"}},
      {"no default", false, [](InstantCommand*) {}, {}},
      {"default under an inactive object",
       true,
       [this](InstantCommand* d) {
         engine::GameObject* hidden = Make("hidden");
         // Only the parent is switched off. The command's object keeps its own active flag, so the
         // case fails if the branch looks at that flag alone.
         d->transform()->SetParent(hidden->transform());
         hidden->SetActive(false);
       },
       {}},
      {"disabled default", true, [](InstantCommand* d) { d->SetEnabled(false); }, {}},
  };
  for (const Case& c : cases) {
    journal.clear();
    engine::GameObject* off = Make("off");
    off->SetActive(false);
    InstantCommand* failing = Step("failing");
    ConditionOn(failing->gameObject(), off);
    auto* branch = Make("Branch")->AddComponent<BranchCommand>();
    branch->branches = {{failing, Logic::And}};
    if (c.withDefault) {
      InstantCommand* fallback = Step("default");
      c.prepareDefault(fallback);
      branch->defaultBranchCommand = fallback;
    }
    branch->Execute();
    EXPECT_FALSE(branch->IsExecuting()) << c.label;
    EXPECT_EQ(journal, c.journal) << c.label;
  }
}

// ---- Running another command -----------------------------------------------------------------

TEST_F(FlowCommandTest, ExecuteCmdWaitsForOneFullRunOrOnlyStartsIt) {
  for (bool wait : {true, false}) {
    auto* target = Make("target")->AddComponent<HangOnCommand>();
    auto* command = Make("ExecuteCmd")->AddComponent<ExecuteCmdCommand>();
    command->command = target;
    command->waitCommandComplete = wait;

    command->Execute();
    EXPECT_TRUE(target->IsExecuting()) << wait;
    // When it waits, the command executes as long as its target. When it does not, it has ended
    // before Execute returns, while the target goes on holding.
    EXPECT_EQ(command->IsExecuting(), wait) << wait;
    target->StopHangOn();
    // One frame is enough for both: the target ends in it, and the waiting command ends in that
    // same frame.
    Tick();
    EXPECT_FALSE(target->IsExecuting()) << wait;
    EXPECT_FALSE(command->IsExecuting()) << wait;
  }
}

TEST_F(FlowCommandTest, StoppingExecuteCmdLeavesTheOtherCommandRunningToItsEnd) {
  auto* target = Make("target")->AddComponent<HangOnCommand>();
  auto* command = Make("ExecuteCmd")->AddComponent<ExecuteCmdCommand>();
  command->command = target;
  Watch(target, "target");
  command->Execute();
  Tick();

  // Ends only the waiting. The target is released separately below and still reports a normal end
  // with Stopped and Ended.
  command->Stop();
  EXPECT_TRUE(target->IsExecuting());
  target->StopHangOn();
  Tick();
  EXPECT_THAT(journal, ElementsAre("target Started", "target Stopped", "target Ended"));
}

TEST_F(FlowCommandTest, ExecuteCmdEndsAtOnceWithoutACommandOrWithOneThatRefusesToRun) {
  auto* command = Make("ExecuteCmd")->AddComponent<ExecuteCmdCommand>();
  command->Execute();
  EXPECT_FALSE(command->IsExecuting());

  auto* target = Make("target")->AddComponent<HangOnCommand>();
  // A disabled target does not start, so it would give no end to wait for. The command notices
  // this and ends within Execute.
  target->SetEnabled(false);
  command->command = target;
  command->Execute();
  EXPECT_FALSE(command->IsExecuting());
  EXPECT_FALSE(target->IsExecuting());
}

// ---- Holding and frame delays ----------------------------------------------------------------

TEST_F(FlowCommandTest, HangOnHoldsUntilReleasedAndEveryRunHoldsAgain) {
  auto* hold = Make("hold")->AddComponent<HangOnCommand>();
  hold->StopHangOn();  // before the run: no effect
  hold->Execute();
  world().RunFrames(3, 0.1f);
  EXPECT_TRUE(hold->IsExecuting());

  hold->StopHangOn();
  Tick();
  EXPECT_FALSE(hold->IsExecuting());

  // The earlier release does not carry over into this run, which has to be released again.
  hold->Execute();
  Tick();
  EXPECT_TRUE(hold->IsExecuting());
}

TEST_F(FlowCommandTest, AnInstantCommandLetsItsFramesPassBetweenStartedAndEnded) {
  struct Case {
    int delayFrames;
    InstantCommand::FrameType type;
    float frameSeconds;
    int framesBetween;
  };
  // A delay of zero or less lets no frame pass, so -2 behaves like 0 and both events come in the
  // frame of Execute.
  const Case cases[] = {
      {3, InstantCommand::FrameType::Frame, 0.1f, 3},
      {0, InstantCommand::FrameType::Frame, 0.1f, 0},
      {-2, InstantCommand::FrameType::Frame, 0.1f, 0},
      // Two physics steps of 0.02 s in each frame of 0.05 s: the third step comes in the second frame.
      {3, InstantCommand::FrameType::PhysicsStep, 0.05f, 2},
  };
  world().time().SetFixedDeltaTime(0.02f);
  for (const Case& c : cases) {
    InstantCommand* step = Step("step");
    step->delayFrames = c.delayFrames;
    step->delayFrameType = c.type;
    int startedAt = -1, endedAt = -1;
    step->started.AddListener([&] { startedAt = Frame(); });
    step->ended.AddListener([&] { endedAt = Frame(); });

    step->Execute();
    // Bounded at five frames, so a command that never ends fails the check below and does not hang
    // the test.
    for (int i = 0; i < 5 && step->IsExecuting(); ++i) Tick(c.frameSeconds);
    EXPECT_FALSE(step->IsExecuting()) << c.delayFrames;
    EXPECT_EQ(endedAt - startedAt, c.framesBetween) << c.delayFrames << " " << static_cast<int>(c.type);
  }
}

TEST_F(FlowCommandTest, AnInstantCommandDestroysItselfOrItsObjectAfterARunThatEndsNormally) {
  struct Case {
    InstantCommand::DestroyTarget target;
    bool componentGone;
    bool objectGone;
  };
  // Destroying the object takes the component with it, which is why SceneObject expects both to be
  // gone, while Behaviour leaves the object in place.
  const Case cases[] = {
      {InstantCommand::DestroyTarget::None, false, false},
      {InstantCommand::DestroyTarget::Behaviour, true, false},
      {InstantCommand::DestroyTarget::SceneObject, true, true},
  };
  for (const Case& c : cases) {
    journal.clear();
    InstantCommand* step = Step("step");
    step->destroyOnEnded = c.target;
    Watch(step, "step");
    // These references turn empty when their target is destroyed, so they can still be tested
    // after the frame in which the raw pointer stops being valid.
    const engine::Ref<InstantCommand> component(step);
    const engine::Ref<engine::GameObject> object(step->gameObject());

    step->Execute();
    // The instant command's own events lie inside the run: after the base command's Started and
    // before its Stopped and Ended.
    EXPECT_THAT(journal, ElementsAre("step Started", "step started", "step ended", "step Stopped", "step Ended"));
    EXPECT_TRUE(component);  // destruction waits for the end of the frame
    Tick();
    EXPECT_EQ(!component, c.componentGone) << static_cast<int>(c.target);
    EXPECT_EQ(!object, c.objectGone) << static_cast<int>(c.target);
  }
}

// ---- Waiting for time ------------------------------------------------------------------------

TEST_F(FlowCommandTest, WaitTimeCountsScaledOrRealSeconds) {
  struct Case {
    const char* label;
    float time;
    bool ignoreTimeScale;
    float timeScale;
    int frames;  // of 0.25 real seconds until it ends; -1: still waiting after 20
  };
  // A frame of 0.25 s at half speed counts 0.125 s, so 1 s takes 8 frames and not 4. At scale 0
  // scaled time stands still and the wait does not end, while real time still needs 4 frames. Zero
  // and negative times end within Execute.
  const Case cases[] = {
      {"scaled", 1, false, 1, 4},           {"scaled at half speed", 1, false, 0.5f, 8}, {"frozen", 1, false, 0, -1},
      {"real while frozen", 1, true, 0, 4}, {"nothing to wait", 0, false, 1, 0},         {"negative", -1, false, 1, 0},
  };
  for (const Case& c : cases) {
    // The scale belongs to the world and outlasts a case, so each case sets its own.
    world().time().SetTimeScale(c.timeScale);
    auto* wait = Make("wait")->AddComponent<WaitTimeCommand>();
    wait->time = c.time;
    wait->ignoreTimeScale = c.ignoreTimeScale;
    wait->Execute();
    EXPECT_EQ(FramesUntilEnd(wait, 0.25f), c.frames) << c.label;
  }
}

TEST_F(FlowCommandTest, ARandomizedWaitDrawsItsTimeAtEveryRunAndKeepsTheLastDraw) {
  auto* wait = Make("wait")->AddComponent<WaitTimeCommand>();
  wait->randomizeTime = true;
  wait->randomTimeRange = RandomRangeFloat(1, 2);
  std::vector<float> draws;
  for (int run = 0; run < 3; ++run) {
    wait->Execute();
    draws.push_back(wait->Time());
    EXPECT_GE(wait->Time(), 1) << run;
    EXPECT_LE(wait->Time(), 2) << run;
    // The wait lasts the drawn time rounded up to whole frames: a draw of 1.234 s takes 124
    // frames, or 1.24 s, which is inside the tolerance of little more than one frame. The limit of
    // 300 frames leaves room for the longest draw of 2 s, about 200 frames.
    EXPECT_NEAR(FramesUntilEnd(wait, 0.01f, 300) * 0.01f, draws.back(), 0.011f) << run;
  }
  // Neighbouring runs have to differ, which shows that Execute draws anew and does not reuse the
  // first value.
  EXPECT_NE(draws[0], draws[1]);
  EXPECT_NE(draws[1], draws[2]);
  EXPECT_EQ(wait->Time(), draws.back());
}

// ---- Waiting for another command, conditions, animators and transitions ------------------------

TEST_F(FlowCommandTest, WaitCommandEndsWhenTheOtherCommandReachesTheAwaitedState) {
  using Awaited = WaitCommandCommand::CommandStateType;
  for (Awaited awaited : {Awaited::Executing, Awaited::NotExecuting}) {
    auto* other = Make("other")->AddComponent<HangOnCommand>();
    // The other command has to begin in the opposite state, because a state that is already
    // reached ends the wait within Execute.
    if (awaited == Awaited::NotExecuting) other->Execute();
    auto* wait = Make("wait")->AddComponent<WaitCommandCommand>();
    wait->command = other;
    wait->waitForState = awaited;

    wait->Execute();
    world().RunFrames(3, 0.1f);
    EXPECT_TRUE(wait->IsExecuting());
    if (awaited == Awaited::Executing)
      other->Execute();
    else
      other->StopHangOn();
    Tick();
    EXPECT_FALSE(wait->IsExecuting()) << static_cast<int>(awaited);

    // Already there (or nothing to watch): it ends within Execute.
    wait->Execute();
    EXPECT_FALSE(wait->IsExecuting());
    // With no command to watch there is no state to wait for, so the wait ends at once.
    wait->command = nullptr;
    wait->Execute();
    EXPECT_FALSE(wait->IsExecuting());
  }
}

TEST_F(FlowCommandTest, WaitCommandGivesUpAfterItsTimeOutOfScaledSeconds) {
  auto* other = Make("other")->AddComponent<HangOnCommand>();  // never executes
  auto* wait = Make("wait")->AddComponent<WaitCommandCommand>();
  wait->command = other;
  wait->timeOut = 2;

  wait->Execute();
  // Seven frames of 0.25 s make 1.75 s, just short of the limit, and the eighth reaches 2 s.
  world().RunFrames(7, 0.25f);
  EXPECT_TRUE(wait->IsExecuting());
  Tick(0.25f);  // 2 scaled seconds
  EXPECT_FALSE(wait->IsExecuting());

  world().time().SetTimeScale(0);
  wait->Execute();
  // This is 25 s of real time, but at scale 0 the time-out does not advance and the wait goes on.
  world().RunFrames(100, 0.25f);
  EXPECT_TRUE(wait->IsExecuting());
}

TEST_F(FlowCommandTest, WaitConditionsEndsWhenTheConditionsFoundAtTheStartHold) {
  auto* wait = Make("wait")->AddComponent<WaitConditionsCommand>();
  // Without a condition nothing is left to wait for, so the run is over before Execute returns.
  wait->Execute();  // no condition
  EXPECT_FALSE(wait->IsExecuting());

  engine::GameObject* a = Make("a");
  engine::GameObject* b = Make("b");
  a->SetActive(false);
  b->SetActive(false);
  ConditionOn(wait->gameObject(), a);
  ConditionOn(wait->gameObject(), b);
  wait->logic = Logic::And;
  wait->Execute();
  engine::GameObject* off = Make("off");
  off->SetActive(false);
  // Under And this failing condition would keep the wait going for good if the run took it in, so
  // the end below shows that the list was fixed at the start.
  ConditionOn(wait->gameObject(), off);  // added during the run: not seen by it
  a->SetActive(true);
  // Only a holds at this point, which is not enough for And.
  Tick();
  EXPECT_TRUE(wait->IsExecuting());
  b->SetActive(true);
  Tick();
  EXPECT_FALSE(wait->IsExecuting());

  wait->logic = Logic::Or;
  // A new run collects the conditions again and now finds three. Or is met by a and b, where And
  // would still wait for off.
  wait->Execute();  // a and b hold; off does not
  EXPECT_FALSE(wait->IsExecuting());
}

TEST_F(FlowCommandTest, WaitForAnimatorStateEndsOnceTheStateHasPlayedFarEnough) {
  struct Case {
    const char* label;
    const char* stateName;
    float normalizedTime;
    bool blendOut;  // the layer starts blending from "Base.Attack" into "Base.Idle" for 0.5 s
    bool allowTransition;
    int frames;  // of 0.125 s until it ends; -1: still waiting after 20
  };
  // "Base.Attack" lasts 1 s. The animator advances after the command has looked, so the command
  // sees a frame's progress in the next frame.
  const Case cases[] = {
      {"a quarter", "Base.Attack", 0.25f, false, false, 3},
      {"one full play", "Base.Attack", 1, false, true, 9},
      {"a quarter while blending out", "Base.Attack", 0.25f, true, true, 3},
      {"not while blending out", "Base.Attack", 0.25f, true, false, -1},
      {"another state", "Base.Idle", 0, false, true, -1},
  };
  // A frame is 0.125 s. A quarter of the 1 s state takes two frames and is seen in the third, and
  // a full play takes eight and is seen in the ninth. Base.Idle is not playing in the last case,
  // so even a required time of 0 does not end that wait.
  for (const Case& c : cases) {
    auto* animator = Make("animator")->AddComponent<engine::Animator>();
    animator->AddState(0, "Base.Attack", 1);
    animator->AddState(0, "Base.Idle", 1);
    animator->AddBool("done", c.blendOut);
    // With "done" set from the start, the animator blends into Base.Idle for 0.5 s, or four
    // frames. The quarter of Base.Attack is reached during that blend: it counts if
    // allowTransition is set, and if not, the state is gone once the blend is over and the wait
    // does not end.
    animator->AddTransition(0, "Base.Attack", "Base.Idle", "done", true, 0.5f);
    auto* wait = Make("wait")->AddComponent<WaitForAnimatorStateCommand>();
    wait->animator = animator;
    wait->stateName = c.stateName;
    wait->normalizedTime = c.normalizedTime;
    wait->allowTransition = c.allowTransition;

    wait->Execute();
    EXPECT_EQ(FramesUntilEnd(wait, 0.125f), c.frames) << c.label;
  }

  auto* wait = Make("wait")->AddComponent<WaitForAnimatorStateCommand>();
  wait->Execute();  // no animator
  EXPECT_FALSE(wait->IsExecuting());
}

TEST_F(FlowCommandTest, WaitAudioEndsWhenTheSourceStopsPlaying) {
  auto* source = Make("source")->AddComponent<engine::AudioSource>();
  source->SetClip(world().resources().Create<engine::AudioClip>("chime", 1.f));
  auto* wait = Make("wait")->AddComponent<WaitAudioCommand>();
  wait->audioSource = source;

  // The source has to be playing before the wait begins, since a source that is not playing is
  // what ends it.
  source->Play();
  wait->Execute();
  EXPECT_EQ(FramesUntilEnd(wait, 0.25f), 4);  // the clip lasts a second
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  wait->Execute();
  Tick(0.25f);
  source->Pause();  // a paused source is not playing
  // A wait does not last through a pause: the next frame finds the source silent and ends the run,
  // although the clip has not played to its end.
  Tick(0.25f);
  EXPECT_FALSE(wait->IsExecuting());

  wait->audioSource = nullptr;
  wait->Execute();
  EXPECT_FALSE(wait->IsExecuting());
}

TEST_F(FlowCommandTest, WaitTransitionEndsWhenTheManagerReachesTheTargetState) {
  engine::GameObject* pageObject = Make("page");
  // Inactive until outWhenAwake is cleared, so that the manager does not move out when it wakes
  // and its state stays Unkown for the first part of the test.
  pageObject->SetActive(false);
  auto* page = pageObject->AddComponent<SimpleTransitionManager>();
  page->outWhenAwake = false;
  pageObject->SetActive(true);
  ASSERT_EQ(page->State(), State::Unkown);
  auto* wait = Make("wait")->AddComponent<WaitTransitionCommand>();
  wait->transition = page;
  wait->targetState = State::In;

  // With this set, a manager in the Unkown state is not waited for, so the run ends within Execute
  // although In has not been reached.
  wait->ignoreUnkownState = true;
  wait->Execute();
  EXPECT_FALSE(wait->IsExecuting());

  // Now Unkown is a state like any other that is not the target, and the wait lasts until the
  // manager is In.
  wait->ignoreUnkownState = false;
  wait->Execute();
  // The delay makes the waiting visible: after four frames of 0.1 s only 0.4 s have passed, and
  // the two frames after that go beyond 0.5 s.
  page->SetDelayIn(0.5f);
  page->TransitionIn();
  world().RunFrames(4, 0.1f);
  EXPECT_TRUE(wait->IsExecuting());
  world().RunFrames(2, 0.1f);
  EXPECT_EQ(page->State(), State::In);
  EXPECT_FALSE(wait->IsExecuting());

  wait->transition = nullptr;
  wait->Execute();
  EXPECT_FALSE(wait->IsExecuting());
}

// ---- Commands run by a parent command ------------------------------------------------------------

class ExeCommandsByParentTest : public FlowCommandTest {
 protected:
  // These three are null until Build has been called, so a test calls it before it uses them.
  HangOnCommand* parent = nullptr;
  ExeCommandsByParent* trigger = nullptr;
  HangOnCommand* command = nullptr;

  // parent (a held command) / holder / child with the trigger and a held command.
  void Build(ExeCommandsByParent::ExeEventTypes type, bool stopOnParentEnded) {
    // The parent command sits two levels above the trigger, with a holder in between that has no
    // command, so the search has to go on past the nearest parent object.
    parent = Make("Parent")->AddComponent<HangOnCommand>();
    engine::GameObject* child = Make("Child", Make("Holder", parent->gameObject()));
    // The trigger is added and set up before its command exists, so these tests hold only if it
    // does not collect the commands at the moment it is added.
    trigger = child->AddComponent<ExeCommandsByParent>();
    trigger->exeEventType = type;
    trigger->stopOnParentEnded = stopOnParentEnded;
    command = child->AddComponent<HangOnCommand>();
    Watch(command, "command");
  }
};

TEST_F(ExeCommandsByParentTest, StartCommandsRunWithTheParentAndStopWhenItEndsNormally) {
  Build(ExeCommandsByParent::ExeEventTypes::Start, true);
  EXPECT_EQ(trigger->ParentCommand(), parent);

  parent->Execute();
  // No frame has passed, so the command was started within the parent's own Execute.
  EXPECT_TRUE(command->IsExecuting());
  parent->StopHangOn();
  Tick();
  EXPECT_FALSE(command->IsExecuting());
  // There is no "command Ended", because the command was stopped from outside and did not finish
  // by itself.
  EXPECT_THAT(journal, ElementsAre("command Started", "command Stopped"));

  // A stopped parent does not stop them.
  parent->Execute();
  parent->Stop();
  EXPECT_TRUE(command->IsExecuting());
}

TEST_F(ExeCommandsByParentTest, EndCommandsRunOnlyAfterANormalEndOfTheParent) {
  Build(ExeCommandsByParent::ExeEventTypes::End, false);
  trigger->logInfo = true;

  parent->Execute();
  EXPECT_FALSE(command->IsExecuting());
  parent->Stop();
  EXPECT_FALSE(command->IsExecuting());
  // Logging is on, so an empty log shows that neither the start nor the stop of the parent set the
  // trigger off.
  EXPECT_THAT(logs().Lines(), IsEmpty());

  parent->Execute();
  parent->StopHangOn();
  Tick();
  EXPECT_TRUE(command->IsExecuting());
  EXPECT_THAT(logs().Lines(), ElementsAre("[Log] Exe commands by parent on End: Child (HangOnCommand)"));
}

TEST_F(ExeCommandsByParentTest, TheTriggerListensOnceThroughDisablesUntilItIsDestroyed) {
  Build(ExeCommandsByParent::ExeEventTypes::Start, false);
  int runs = 0;
  command->Started.Add([&](RoutineCommandBehavior*) { ++runs; });
  // The trigger is left disabled, having been enabled again in between. The parent's start must
  // still reach it, and must give one run and not two.
  trigger->SetEnabled(false);
  trigger->SetEnabled(true);
  trigger->SetEnabled(false);  // still listening while disabled

  parent->Execute();
  EXPECT_EQ(runs, 1);
  // Frees the command and the parent for a second run. Otherwise an unchanged count at the end
  // could simply mean that the command was still executing.
  command->StopHangOn();
  parent->Stop();
  Tick();

  // Removed at once and not at the end of the frame, because the parent runs again straight away.
  engine::DestroyImmediate(trigger);
  parent->Execute();
  EXPECT_EQ(runs, 1);
}

TEST_F(ExeCommandsByParentTest, TheLogLineNamesEveryCommandOfTheObject) {
  Build(ExeCommandsByParent::ExeEventTypes::Start, false);
  // Joins the hold on the same object after the trigger was set up. Both appear in one log line in
  // the order they were added, separated by a comma.
  command->gameObject()->AddComponent<WaitTimeCommand>();
  trigger->logInfo = true;
  parent->Execute();
  EXPECT_THAT(logs().Lines(),
              ElementsAre("[Log] Exe commands by parent on Start: Child (HangOnCommand), Child (WaitTimeCommand)"));
  // A trigger with no command above it reports null as its parent.
  EXPECT_THAT(Make("orphan")->AddComponent<ExeCommandsByParent>()->ParentCommand(), nullptr);
}

}  // namespace
}  // namespace wx
