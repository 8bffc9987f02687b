/*
 * Exercises a tree branch whose size follows a power number: its fruit chance, the growth of its
 * leaves at start-up and its breaking. MakeBranch wires power, scale visual, transition and leaf
 * template together, and each test picks the curve that turns power into scale. Start-up spreads
 * over frames, so tests that need leaves tick four times before looking at them. The power and
 * visual pointers belong to the branch made last.
 */
#include "presentation/tree_branch.h"

#include <gtest/gtest.h>

#include "duel/tests/duel_test.h"
#include "engine/render/mesh.h"
#include "engine/world.h"
#include "framework/numbers/float_behaviour.h"
#include "presentation/effect_power_visuals.h"
#include "presentation/plant_parts.h"
#include "transitions/transform_transitions.h"
#include "transitions/widget_transition_manager.h"

namespace wx {
namespace {

class TreeBranchTest : public duel_test::DuelTest {
 protected:
  // A branch sized by `scaleByPower` from a power number of range 0 to 99 (power 0 to start
  // with), and a leaf template.
  TreeBranch* MakeBranch(const engine::AnimationCurve& scaleByPower) {
    engine::GameObject* object = Make("branch");
    // Everything is attached while the object is off, so no component starts before the fields it
    // reads are set.
    object->SetActive(false);
    power = object->AddComponent<FloatBehaviour>();
    power->SetMaxValueAsFloat(99);
    visual = object->AddComponent<ScaleByEffectPower>();
    visual->EffectPower = power;
    visual->scaleByEffectPower = scaleByPower;
    // The branch stays switched on through its size changes.
    object->AddComponent<WidgetTransitionManager>()->autoActivate = false;
    object->AddComponent<ScaleTransitionWidget>();
    auto* branch = object->AddComponent<TreeBranch>();
    branch->effectPower = power;
    branch->leavesRoot = Make("leaves", object)->transform();

    engine::GameObject* leafTemplate = Make("leaf template");
    leafTemplate->SetActive(false);
    // The template leaf gets its renderer while off, then is switched on before the branch copies
    // it.
    auto* leaf = leafTemplate->AddComponent<TreeLeaf>();
    leaf->myMeshRenderer = leafTemplate->AddComponent<engine::MeshRenderer>();
    leafTemplate->SetActive(true);
    branch->LeavesTemplates = {leaf};
    object->SetActive(true);
    return branch;
  }

  FloatBehaviour* power = nullptr;
  ScaleByEffectPower* visual = nullptr;
};

TEST_F(TreeBranchTest, TheFruitChanceFollowsThePowerOnlyWhenAsked) {
  TreeBranch* branch = MakeBranch(engine::AnimationCurve::Linear(0, 1, 99, 1));
  struct Case {
    bool byEffect;
    float power;
    float chance;
  };
  // Without the flag the chance is 1 even at power 9. With it the same power gives 0.5, power 16
  // gives the full chance and power 0 none.
  for (const Case& c : {Case{false, 9, 1}, Case{true, 9, 0.5f}, Case{true, 16, 1}, Case{true, 0, 0}}) {
    branch->changeFruitRateByEffect = c.byEffect;
    power->SetValueAsFloat(c.power);
    EXPECT_FLOAT_EQ(branch->FruitRate(), c.chance) << "power " << c.power;
  }
}

TEST_F(TreeBranchTest, LeavesGrowAtStartUpOnlyFromTheThresholdScale) {
  struct Case {
    float scaleY;
    bool grown;
  };
  for (const Case& c : {Case{0.05f, false}, Case{0.1f, true}}) {
    TreeBranch* branch = MakeBranch(engine::AnimationCurve::Linear(0, 1, 99, 1));
    visual->EffectPower = nullptr;  // the size stays as set here
    // 0.1 is the threshold itself and counts as large enough; 0.05 falls short. Leaves are created
    // in both cases, but the smaller branch keeps them ungrown with their renderers off.
    branch->transform()->SetLocalScale({1, c.scaleY, 1});
    // The start-up waits a frame before each of its three steps.
    for (int frame = 0; frame < 4; ++frame) Tick();
    ASSERT_EQ(branch->Leaves.size(), 2u);
    EXPECT_TRUE(branch->hasInitialized);
    for (const auto& leaf : branch->Leaves) {
      EXPECT_EQ(leaf->isGrown, c.grown) << "scale y " << c.scaleY;
      EXPECT_EQ(leaf->MeshRenderer()->enabled(), c.grown) << "scale y " << c.scaleY;
    }
  }
}

TEST_F(TreeBranchTest, BreakingAtZeroScaleBreaksTheLeavesAndGivesTheSwitchBack) {
  // This curve goes from 0 at power 0 to 1 at power 9, so the branch starts at zero scale and
  // power 3 gives one third.
  TreeBranch* branch = MakeBranch(engine::AnimationCurve::Linear(0, 0, 9, 1));
  for (int frame = 0; frame < 4; ++frame) Tick();
  // The branch started too small for its leaves to grow by themselves, so they are grown by hand
  // to have something to break.
  branch->LeavesGrow();

  // Still above zero: the leaves stay, only the size is updated.
  power->SetValueAsFloat(3);
  branch->BranchBreak();
  RunFor(1);
  EXPECT_NEAR(branch->transform()->localScale().y, 1.0f / 3, 1e-3);
  for (const auto& leaf : branch->Leaves) EXPECT_TRUE(leaf->MeshRenderer()->enabled());

  // With the flag off a shrinking branch would take its time. Breaking at zero has to override
  // that for its own change and leave the flag as it found it.
  visual->instantTranWhenValueDecrease = false;
  power->SetValueAsFloat(0);
  branch->BranchBreak();
  for (const auto& leaf : branch->Leaves) EXPECT_FALSE(leaf->MeshRenderer()->enabled());
  // Read without a tick in between, so a gradual shrink would fail here.
  EXPECT_EQ(branch->transform()->localScale().y, 0);  // at once
  EXPECT_FALSE(visual->instantTranWhenValueDecrease);
}

}  // namespace
}  // namespace wx
