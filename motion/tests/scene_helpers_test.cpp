/*
 * Builds small scenes in code, calls one scene helper at a time and reads the result back from
 * transforms, active flags, counters or the log of a listener. Some helpers answer directly within
 * the call, while others act during a frame, so those tests call Tick before they look. Where a
 * component acts on its settings as it wakes or starts, its object is switched off first,
 * configured, and then switched on. Expected values are worked out by hand from the numbers set in
 * the same test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/game_object.h"
#include "engine/handheld.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/testing/fixture.h"
#include "motion/scene/exclusive_child_activation.h"
#include "motion/scene/scene_utilities.h"
#include "motion/scene/value_change_checker.h"

namespace wx {
namespace {

using engine::Vector3;

class SceneHelpersTest : public engine::testing::EngineTest {
 protected:
  // A parent of four children, the first one active.
  ExclusiveChildActivation* Exclusive(int count = 4) {
    engine::GameObject* parent = Make("parent");
    // The comparison leaves child 0 on and switches the others off, so a test knows which child is
    // active before its first call.
    for (int i = 0; i < count; ++i) Make("child " + std::to_string(i), parent)->SetActive(i == 0);
    // The component goes on last, when the children and their active flags are already in place
    // for it to find.
    return parent->AddComponent<ExclusiveChildActivation>();
  }
  static int ActiveChild(const ExclusiveChildActivation* exclusive) {
    // Stays -1 when no child is active. A second active child fails the expectation inside the
    // loop, and the search goes on, so the last one found is returned.
    int active = -1;
    for (int i = 0; i < exclusive->transform()->childCount(); ++i)
      if (exclusive->transform()->GetChild(i)->gameObject()->activeSelf()) {
        EXPECT_EQ(active, -1) << "more than one child is active";
        active = i;
      }
    return active;
  }
};

TEST_F(SceneHelpersTest, CheckersAnswerOnlyForANewValue) {
  IntChangeChecker counts;
  // The very first check already answers false for 0, so a new checker behaves as if it had last
  // seen 0.
  EXPECT_FALSE(counts.CheckHasChanged(0));
  EXPECT_TRUE(counts.CheckHasChanged(5));
  EXPECT_FALSE(counts.CheckHasChanged(5));
  EXPECT_EQ(counts.LastValue(), 5);

  Vector2ChangeChecker sizes;
  EXPECT_TRUE(sizes.CheckHasChanged({1, 1}));
  // A difference of about 0.000001 counts as the same value, while 0.0001 on the next line counts
  // as new. An exact float comparison would break the first of these.
  EXPECT_FALSE(sizes.CheckHasChanged({1.000001f, 1}));
  EXPECT_TRUE(sizes.CheckHasChanged({1.0001f, 1}));
}

TEST_F(SceneHelpersTest, ActivateChildAtWrapsAndRoundsHalvesToEven) {
  ExclusiveChildActivation* exclusive = Exclusive();
  struct Case {
    float index;
    int active;
  };
  // With four children, -1 wraps to 3, 5 to 1, and -6 to 2 (-6 + 8). A half goes to the even
  // neighbour: 2.5 becomes 2, and 3.5 becomes 4, which wraps to 0. Rounding must therefore not
  // leave an index of 4 unwrapped.
  const Case cases[] = {{-1, 3}, {5, 1}, {2.5f, 2}, {3.5f, 0}, {-6, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    exclusive->ActivateChildAt(c.index);
    EXPECT_EQ(ActiveChild(exclusive), c.active);
  }
  exclusive->ActivateChildAt(3);
  exclusive->ActivateNextChild();
  EXPECT_EQ(ActiveChild(exclusive), 0);
}

TEST_F(SceneHelpersTest, AChildSwitchedOnFromOutsideSwitchesTheLastOneOff) {
  ExclusiveChildActivation* exclusive = Exclusive();
  exclusive->ActivateChildAt(1);
  // This goes round the component, so for a moment children 1 and 3 are both on. The following
  // Tick gives the component its frame to notice and switch child 1 off.
  exclusive->transform()->GetChild(3)->gameObject()->SetActive(true);
  Tick();
  EXPECT_EQ(ActiveChild(exclusive), 3);
}

TEST_F(SceneHelpersTest, ExcludingTheLastTwoChildrenAlternate) {
  ExclusiveChildActivation* exclusive = Exclusive(2);
  Tick();
  // Child 0 is active at first, and leaving out the last choice of two leaves a single candidate.
  // The random draw thus has a fixed outcome and can be compared exactly.
  for (int expected : {1, 0, 1, 0}) {
    exclusive->RandomizeActiveChildExcludingLast();
    EXPECT_EQ(ActiveChild(exclusive), expected);
  }
}

TEST_F(SceneHelpersTest, RandomChoicesSkipMissingEntriesAndProbabilitiesHoldAtTheEnds) {
  engine::GameObject* chooser = Make("chooser");
  // Kept off until the listener and the entry are in place, so that a choice made on activation
  // would be counted.
  chooser->SetActive(false);
  auto* choose = chooser->AddComponent<RandomChooseObject>();
  int chosen = 0;
  choose->onChoose.AddListener([&chosen](engine::Ref<engine::Object>) { ++chosen; });
  engine::GameObject* gone = Make("gone");
  choose->choices.emplace_back(gone);
  // The list keeps its entry, which now refers to a destroyed object. Activation must then raise
  // no event.
  engine::DestroyImmediate(gone);
  chooser->SetActive(true);
  EXPECT_EQ(chosen, 0);
  // The list now holds one dead and one live entry. Whichever the draw would hit, the live one has
  // to be chosen, so one call gives exactly one event.
  choose->choices.emplace_back(Make("there"));
  choose->ChooseRandomly();
  EXPECT_EQ(chosen, 1);

  auto* trigger = Make("trigger")->AddComponent<ProbabilityEventTrigger>();
  int raised = 0;
  trigger->OnExecute.AddListener([&raised] { ++raised; });
  trigger->executeProbability = 1;
  for (int i = 0; i < 20; ++i) trigger->TryToExecute();
  EXPECT_EQ(raised, 20);
  // Below zero must behave like zero: the counter stays at the 20 reached with probability 1.
  // Twenty tries make a stray success or failure at either end likely to show.
  trigger->executeProbability = -0.1f;
  for (int i = 0; i < 20; ++i) trigger->TryToExecute();
  EXPECT_EQ(raised, 20);
}

TEST_F(SceneHelpersTest, AnimatorParametersFromEventsTruncateAndCompare) {
  engine::GameObject* object = Make("animated");
  auto* animator = object->AddComponent<engine::Animator>();
  auto* controller = world().resources().Create<engine::AnimatorController>("controller");
  controller->AddParameter("Progress", engine::AnimatorParameterType::Int);
  controller->AddParameter("Open", engine::AnimatorParameterType::Bool);
  animator->SetRuntimeAnimatorController(controller);
  auto* setter = object->AddComponent<SetAnimatorProperty>();
  setter->targetAnimator = animator;
  // No property name has been set yet, so this writes through the default one, "Progress".
  // Truncation goes towards zero, giving -2 where rounding down would give -3.
  setter->SetIngeter(-2.7f);
  EXPECT_EQ(animator->GetInteger("Progress"), -2);
  setter->propertyName = "Open";
  // 0.5 must come out true, so the value is compared and not truncated to an integer first, which
  // would make it 0 and false.
  setter->SetBool(0.5f);
  EXPECT_TRUE(animator->GetBool("Open"));
  setter->SetBool(0.f);
  EXPECT_FALSE(animator->GetBool("Open"));
}

TEST_F(SceneHelpersTest, DistanceFallsBackToItsDefaultWithoutATarget) {
  auto* distance = Make("distance")->AddComponent<DistanceCalc>();
  EXPECT_EQ(distance->ValueAsFloat(), 20);
  EXPECT_LT(distance->Progress(), 1e-30f);
  engine::GameObject* target = Make("target");
  target->transform()->SetPosition({3, 4, 0});
  distance->SetTargetSceneObject(target);
  // The measuring object is at the origin, so the offset (3, 4, 0) has length 5, which replaces
  // the default of 20.
  EXPECT_EQ(distance->ValueAsFloat(), 5);
  auto* sprite = world().resources().Create<engine::Sprite>("sprite");
  // A sprite is an asset without a place in the scene. Passing it clears the earlier target
  // instead of keeping it.
  distance->SetTargetAsObject(sprite);
  EXPECT_EQ(distance->Target(), nullptr);
}

TEST_F(SceneHelpersTest, TheGroundIsTheFirstTaggedObjectWithACollider) {
  engine::GameObject* bare = Make("bare");
  bare->SetTag("Ground");
  engine::GameObject* solid = Make("solid");
  solid->SetTag("Ground");
  auto* collider = solid->AddComponent<engine::BoxCollider>();
  // Added after both tagged objects, because the result is read without a Tick: the search has to
  // be finished once the component is added. The bare object counts among the finds but supplies
  // no collider.
  auto* finder = Make("finder")->AddComponent<GroundFinder>();
  EXPECT_EQ(finder->groundColliderFound.get(), collider);
  EXPECT_EQ(finder->gourndFounds.size(), 2u);
}

TEST_F(SceneHelpersTest, APlacerAtTheCamerasPlaceStaysAtTheCentre) {
  engine::GameObject* camera = Make("camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  engine::GameObject* centre = Make("centre");
  auto* placer = Make("placer")->AddComponent<SetPositionFromCameraToPlayer>();
  placer->center = centre->transform();
  // Camera and centre coincide here, so no direction runs from one to the other. The placer must
  // still give a usable position, the centre itself.
  Tick();
  EXPECT_EQ(placer->transform()->position(), Vector3::zero);
  camera->transform()->SetPosition({0, 0, -10});
  Tick();
  EXPECT_EQ(placer->transform()->position(), Vector3(0, 0, -5));
}

TEST_F(SceneHelpersTest, ASteppingScalerLoopsOrPingPongsAndStartsOnlyWhenAsked) {
  struct Case {
    TransformSteppingScaler::LoopMethod method;
    bool playOnStart;
    // The x scale expected after each of five ticks.
    std::vector<float> shown;
  };
  using Loop = TransformSteppingScaler::LoopMethod;
  // Looping jumps from 3 back to 1, while ping-pong turns round without showing 3 twice. Without
  // play on start the scale of 7 stays untouched.
  const Case cases[] = {
      {Loop::Loop, true, {1, 2, 3, 1, 2}},
      {Loop::PingPong, true, {1, 2, 3, 2, 1}},
      {Loop::Loop, false, {7, 7, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    engine::GameObject* object = Make("scaled");
    object->SetActive(false);
    // 7 is not among the steps, so it marks the object's own scale, both when nothing plays and
    // after a reset.
    object->transform()->SetLocalScale({7, 7, 7});
    auto* scaler = object->AddComponent<TransformSteppingScaler>();
    scaler->loopMethod = c.method;
    scaler->playOnStart = c.playOnStart;
    scaler->steppingScales = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    scaler->stepDuration = 0.1f;
    object->SetActive(true);
    std::vector<float> shown;
    for (int i = 0; i < 5; ++i) {
      // A tick lasts exactly one step duration, so each reading shows the next step.
      Tick(0.1f);
      shown.push_back(object->transform()->localScale().x);
    }
    EXPECT_EQ(shown, c.shown);
    scaler->StopAndReset();
    EXPECT_EQ(object->transform()->localScale(), Vector3(7, 7, 7));
    // Playing by hand works in all three cases, also where nothing played at the start, and begins
    // again at the first step.
    scaler->Play();
    Tick(0.1f);
    EXPECT_EQ(object->transform()->localScale(), Vector3(1, 1, 1));
    engine::DestroyImmediate(object);
  }
}

TEST_F(SceneHelpersTest, AVibrationReachesTheDevice) {
  Make("vibrate")->AddComponent<HandheldVibrate>()->Vibrate();
  EXPECT_EQ(engine::Handheld::VibrationCount(), 1);
}

}  // namespace
}  // namespace wx
