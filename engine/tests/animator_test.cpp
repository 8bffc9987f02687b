/*
 * Tests the animator's state machine: playback time, blends, parameters, refused calls and state
 * behaviours. Most tests use a small graph built directly on the animator without clips, so they
 * look at state names, normalised times and warnings rather than poses. The last test builds its
 * graph in a controller shared by two animators, to show that each runs its own copies of the
 * behaviours. Time moves by ticking the world, and a changed parameter takes effect only at the
 * next tick.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/testing/fixture.h"

namespace engine {
namespace {

// Two states of one second with half-second blends driven by "IsIn".
class AnimatorTest : public testing::EngineTest {
 protected:
  AnimatorTest() {
    animator = Make("body")->AddComponent<Animator>();
    animator->AddState(0, "Base.Out", 1.f);
    animator->AddState(0, "Base.In", 1.f);
    animator->AddBool("IsIn");
    // The transition starts when IsIn equals the given value, here true, and blends for 0.5 s; the
    // one back waits for false.
    animator->AddTransition(0, "Base.Out", "Base.In", "IsIn", true, 0.5f);
    animator->AddTransition(0, "Base.In", "Base.Out", "IsIn", false, 0.5f);
  }
  AnimatorStateInfo Current() const { return animator->GetCurrentAnimatorStateInfo(0); }
  Animator* animator;
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndPlaysItThroughItsLength) {
  EXPECT_TRUE(Current().IsName("Base.Out"));
  EXPECT_FLOAT_EQ(Current().normalizedTime, 0);
  Tick(0.25f);
  EXPECT_FLOAT_EQ(Current().normalizedTime, 0.25f);
  RunFor(1.f, 0.25f);
  // The first tick gives 0.25 and four steps of 0.25 s add 1. The time is not cut at the state's
  // length of 1 s.
  EXPECT_FLOAT_EQ(Current().normalizedTime, 1.25f);  // holds its last pose past the end
  EXPECT_FLOAT_EQ(Current().length, 1.f);
}

TEST_F(AnimatorTest, ABoolParameterStartsABlendThatEndsInTheNextState) {
  animator->SetBool("IsIn", true);
  EXPECT_FALSE(animator->IsInTransition(0));  // nothing moves until the layer advances
  Tick(0.25f);
  EXPECT_TRUE(animator->IsInTransition(0));
  // During a blend the state being left is still the current one, and the one being entered is the
  // next.
  EXPECT_TRUE(Current().IsName("Base.Out"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Base.In"));
  Tick(0.25f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(Current().IsName("Base.In"));
  // The new state plays from the start of the blend, so after 0.5 s of blending it is halfway
  // through its one second.
  EXPECT_FLOAT_EQ(Current().normalizedTime, 0.5f);
  // With no blend running there is no next state, which shows as a hash of 0.
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, 0);
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionTakesIt) {
  animator->AddState(0, "Base.Pressed", 1.f);
  animator->AddTrigger("Pressed");
  // A blend of zero length completes within the tick that starts it, so Pressed is current right
  // after one tick.
  animator->AddTransition(0, "Base.Out", "Base.Pressed", "Pressed", true, 0.f);
  animator->SetTrigger("Pressed");
  EXPECT_TRUE(animator->GetBool("Pressed"));
  Tick(0.25f);
  EXPECT_TRUE(Current().IsName("Base.Pressed"));
  EXPECT_FALSE(animator->GetBool("Pressed"));  // consumed

  // Set and reset before the layer advances: nothing happens.
  animator->Play("Base.Out", 0, 0.f);
  animator->SetTrigger("Pressed");
  animator->ResetTrigger("Pressed");
  Tick(0.25f);
  EXPECT_TRUE(Current().IsName("Base.Out"));

  // Bools and triggers are not written through each other's setters.
  animator->SetBool("Pressed", true);
  animator->SetTrigger("IsIn");
  EXPECT_FALSE(animator->GetBool("Pressed"));
  EXPECT_FALSE(animator->GetBool("IsIn"));
  // One warning for each setter used on a parameter of the other kind.
  EXPECT_EQ(logs().Count(LogType::Warning), 2);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTimeAndEndsABlend) {
  animator->SetBool("IsIn", true);
  Tick(0.1f);
  ASSERT_TRUE(animator->IsInTransition(0));
  animator->Play("Base.Out", 0, 1.f);
  // Play ends the blend at once, without waiting for a tick.
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(Current().IsName("Base.Out"));
  EXPECT_FLOAT_EQ(Current().normalizedTime, 1.f);
  // A normalised time that is not a number starts the state from 0. The state may be given by its
  // hash as well as by its name.
  animator->Play(Animator::StringToHash("Base.In"), 0, std::nanf(""));
  EXPECT_TRUE(Current().IsName("Base.In"));
  EXPECT_FLOAT_EQ(Current().normalizedTime, 0.f);
}

TEST_F(AnimatorTest, UnknownNamesAndLayersWarnAndChangeNothing) {
  animator->Play("Base.Nowhere", 0, 0.5f);
  animator->Play("Base.In", 3, 0.5f);
  animator->SetBool("Missing", true);
  EXPECT_FALSE(animator->GetBool("Missing"));
  // Layer indices stay below kMaxLayers, so this one is refused and no layer is added.
  animator->AddState(Animator::kMaxLayers, "Far.In", 1.f);
  EXPECT_EQ(animator->layerCount(), 1);
  EXPECT_TRUE(Current().IsName("Base.Out"));
  // Asking about a layer that does not exist gives an empty answer: false here, a hash of 0 below.
  EXPECT_FALSE(animator->IsInTransition(7));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(-1).fullPathHash, 0);
  // Four matches the two Play calls, SetBool and AddState, which leaves none for the questions
  // asked about missing things.
  EXPECT_EQ(logs().Count(LogType::Warning), 4);
  EXPECT_TRUE(logs().Has(LogType::Warning, "Animator.Play: State could not be found"));
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsLayers) {
  animator->SetEnabled(false);
  Tick(0.5f);
  EXPECT_FLOAT_EQ(Current().normalizedTime, 0);
  animator->SetEnabled(true);
  animator->speed = 2;
  Tick(0.25f);
  // 0.25 s at double speed gives 0.5. The half second spent disabled is not made up afterwards.
  EXPECT_FLOAT_EQ(Current().normalizedTime, 0.5f);
}

TEST(AnimatorHashTest, HashesAreStableAndDistinguishNames) {
  // The static_assert also requires the hash to be computable at compile time.
  static_assert(Animator::StringToHash("Base.In") == Animator::StringToHash("Base.In"));
  EXPECT_NE(Animator::StringToHash("Base.In"), Animator::StringToHash("Base.Out"));
  // A hash of 0 stands for "no state" in the state infos, so a real name must not produce it.
  EXPECT_NE(Animator::StringToHash("IsIn"), 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Writes what it is told into a shared list, under its own name.
class RecordingBehaviour : public StateMachineBehaviourOf<RecordingBehaviour> {
 public:
  std::string name;
  // Not owned, and used without a null check on entry and exit, so it must be set before an
  // animator plays the state.
  std::vector<std::string>* heard = nullptr;
  // Counted in each copy separately, which is how the test tells whose behaviour was run.
  int updates = 0;
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { heard->push_back(name + " enter"); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
  void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { heard->push_back(name + " exit"); }
};

TEST_F(AnimatorTest, StateBehavioursHearEntriesAsBlendsBeginAndExitsAsTheyEndEachAnimatorItsOwnCopies) {
  std::vector<std::string> heard;
  auto* graph = world().resources().Create<AnimatorController>("graph");
  graph->AddParameter("IsIn", AnimatorParameterType::Bool);
  const int base = graph->AddLayer("Base");
  for (const char* state : {"Out", "In"}) {
    auto* recorder = graph->AddState(base, state, nullptr)->AddStateMachineBehaviour<RecordingBehaviour>();
    // Name and list are filled in before any animator gets the graph, because the animators' own
    // copies must carry them.
    recorder->name = state;
    recorder->heard = &heard;
  }
  graph->AddTransition(base, "Out", "In", {{AnimatorController::ConditionMode::If, "IsIn", 0}}, 0.5f)->userName =
      "Enter";
  auto* first = Make("first")->AddComponent<Animator>();
  first->SetRuntimeAnimatorController(graph);
  auto* second = Make("second")->AddComponent<Animator>();
  second->SetRuntimeAnimatorController(graph);
  Tick(0.1f);
  // One entry from each of the two animators; both write to the same list.
  EXPECT_EQ(heard, (std::vector<std::string>{"Out enter", "Out enter"}));
  heard.clear();
  first->SetBool("IsIn", true);
  Tick(0.2f);
  // Only the first animator had its parameter set, so the second adds nothing.
  EXPECT_EQ(heard, std::vector<std::string>{"In enter"});
  const AnimatorTransitionInfo blending = first->GetAnimatorTransitionInfo(0);
  EXPECT_TRUE(blending.IsUserName("Enter"));
  EXPECT_FALSE(blending.IsUserName("Other"));
  // 0.2 s of a 0.5 s blend.
  EXPECT_NEAR(blending.normalizedTime, 0.4f, 1e-5f);
  // The blend has now run for 0.4 s, and the next tick takes it past 0.5 s and so to its end.
  Tick(0.2f);
  EXPECT_EQ(heard, std::vector<std::string>{"In enter"}) << "the blend still plays the state it leaves";
  Tick(0.2f);
  EXPECT_EQ(heard, (std::vector<std::string>{"In enter", "Out exit"}));
  EXPECT_EQ(first->GetAnimatorTransitionInfo(0).userNameHash, 0);
  // Updates went to the first animator's own copy of "Out", not to the graph's or the other's.
  EXPECT_EQ(static_cast<const RecordingBehaviour*>(graph->layers[0].states[0].behaviours[0].get())->updates, 0);
}

}  // namespace
}  // namespace engine
