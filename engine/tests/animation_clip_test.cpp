/*
 * Tests how clips, controllers and override controllers act on real objects through an animator.
 * The fixture builds one body, three clips and a two-layer graph that all the tests share, and
 * most tests call Evaluate with chosen times instead of ticking the world, so each expected pose
 * can be worked out from the keys. The results are read from the arm's transform, the renderer's
 * material and the animator's own state.
 */
#include "engine/animation/animation_clip.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/testing/fixture.h"

namespace engine {
namespace {

using Channel = AnimationClip::Channel;
using Mode = AnimatorController::ConditionMode;

// A body with an arm that carries a renderer, a controller of an idle state, a cast state and a
// conjure layer, and clips that move the arm and colour it.
class AnimationTest : public testing::EngineTest {
 protected:
  AnimationTest() {
    body = Make("body");
    // The clips address their target by the name "Arm" below the animator's object, so this name
    // and parent must match the keys.
    arm = Make("Arm", body);
    renderer = arm->AddComponent<Renderer>();
    skin = world().resources().Create<Material>("skin");
    skin->SetColor("_Glow", Color(0, 0, 0, 0));
    renderer->SetSharedMaterial(skin);
    animator = body->AddComponent<Animator>();

    // The arm rises from y 0 to 10 in the first second and falls back in the next, so the loop
    // joins without a jump.
    idle = Clip("idle", 2, true);
    idle->AddKey("Arm", Channel::LocalPosition, 0, {0, 0, 0});
    idle->AddKey("Arm", Channel::LocalPosition, 1, {0, 10, 0});
    idle->AddKey("Arm", Channel::LocalPosition, 2, {0, 0, 0});
    // The cast moves only x and the idle only y, so a test can tell from the arm's position which
    // clip is posing it.
    cast = Clip("cast", 1, false);
    cast->AddKey("Arm", Channel::LocalPosition, 0, {0, 0, 0});
    cast->AddKey("Arm", Channel::LocalPosition, 1, {100, 0, 0});
    cast->AddColorKey("Arm", "_Glow", 0, Color(0, 0, 0, 0));
    cast->AddColorKey("Arm", "_Glow", 1, Color(1, 1, 0, 1));
    conjure = Clip("conjure", 1, true);
    // One key holds the scale at 3 for the whole clip, so the layer's effect depends on its weight
    // alone and not on the time.
    conjure->AddKey("Arm", Channel::LocalScale, 0, {3, 3, 3});

    controller = world().resources().Create<AnimatorController>("mage");
    controller->AddParameter("Cast", AnimatorParameterType::Trigger);
    controller->AddParameter("CastType", AnimatorParameterType::Float);
    controller->AddParameter("Mood", AnimatorParameterType::Int, 2);
    const int base = controller->AddLayer("Base");
    controller->AddState(base, "Idle", idle);
    controller->AddState(base, "Cast", cast);
    controller->AddState(base, "Big Cast", cast);
    // The two conditions on CastType overlap between 4.5 and 5. The tests that set the trigger use
    // 9, which passes only Greater 4.5, and 1, which passes only Less 5.
    controller->AddTransition(base, "", "Cast", {{Mode::If, "Cast", 0}, {Mode::Less, "CastType", 5}}, 0);
    controller->AddTransition(base, "", "Big Cast", {{Mode::If, "Cast", 0}, {Mode::Greater, "CastType", 4.5f}}, 0);
    AnimatorController::Transition* back = controller->AddTransition(base, "Cast", "Idle", {}, 0);
    // With no conditions, the exit time alone ends the cast: at normalised time 1, one second into
    // this clip, it goes back to Idle.
    back->hasExitTime = true;
    back->exitTime = 1;
    // The layer starts at weight 0, so the base poses can be tested without its scale showing.
    const int layer = controller->AddLayer("Conjure", 0);
    controller->AddState(layer, "Hold", conjure);
    animator->SetRuntimeAnimatorController(controller);
  }
  AnimationClip* Clip(const char* name, float length, bool loop) {
    auto* clip = world().resources().Create<AnimationClip>(name);
    clip->length = length;
    clip->loop = loop;
    return clip;
  }
  Vector3 ArmAt() const { return arm->transform()->localPosition(); }

  GameObject* body;
  GameObject* arm;
  Renderer* renderer;
  Material* skin;
  Animator* animator;
  AnimationClip* idle;
  AnimationClip* cast;
  AnimationClip* conjure;
  AnimatorController* controller;
};

TEST_F(AnimationTest, ClipsPoseTheObjectsBelowLoopingOrHoldingTheirEnd) {
  animator->Evaluate(0.5f);
  // Half a second is midway between the keys at 0 s and 1 s, so y is midway between 0 and 10.
  EXPECT_NEAR(ArmAt().y, 5, 1e-4);
  animator->Evaluate(2.f);  // a loop wraps: 2.5 s is 0.5 s into the idle again
  EXPECT_NEAR(ArmAt().y, 5, 1e-4);

  animator->Play("Cast");
  animator->Evaluate(0.25f);
  EXPECT_NEAR(ArmAt().x, 25, 1e-4);
  EXPECT_NEAR(ArmAt().y, 0, 1e-4);  // the idle no longer moves it: back where it stood
  // A quarter of the way from alpha 0 to alpha 1.
  EXPECT_NEAR(renderer->material()->GetColor("_Glow").a, 0.25f, 1e-4);
  EXPECT_FLOAT_EQ(skin->GetColor("_Glow").a, 0);  // the renderer's own copy is coloured
}

TEST_F(AnimationTest, ParametersOfEachKindStartTransitionsAndTriggersAreTaken) {
  EXPECT_EQ(animator->GetInteger("Mood"), 2);
  animator->SetFloat("CastType", 9);
  animator->SetTrigger("Cast");
  animator->Evaluate(0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Big Cast"));
  // A state answers to its bare name and to its name with the layer in front.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base.Big Cast"));
  // Taking the transition clears the trigger; otherwise it would start another cast.
  EXPECT_FALSE(animator->GetBool("Cast"));

  animator->Play("Idle");
  animator->SetFloat("CastType", 1);
  animator->SetTrigger("Cast");
  animator->Evaluate(0.5f);
  ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Cast"));
  // 0.5 s and 0.6 s make 1.1 s, past the exit time of 1.
  animator->Evaluate(0.6f);  // the cast ends, and its exit goes back to the idle
  animator->Evaluate(0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  animator->SetInteger("CastType", 3);  // a float is not written as an int
  EXPECT_FLOAT_EQ(animator->GetFloat("CastType"), 1);
  // The refused SetInteger gives the only warning of the whole test.
  EXPECT_EQ(logs().Count(LogType::Warning), 1);
}

TEST_F(AnimationTest, LayersLieOverTheBaseByTheirWeightAndCrossFadesBlend) {
  EXPECT_EQ(animator->GetLayerIndex("Conjure"), 1);
  animator->Evaluate(0.f);
  EXPECT_NEAR(arm->transform()->localScale().x, 1, 1e-4);  // a layer of weight 0 changes nothing
  animator->SetLayerWeight(1, 0.5f);
  // Evaluating with no time poses the arm again with the new weight, without moving playback on.
  animator->Evaluate(0.f);
  // Halfway from the base scale of 1 to the layer's 3: 1 + (3 - 1) * 0.5 = 2.
  EXPECT_NEAR(arm->transform()->localScale().x, 2, 1e-4);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1);

  animator->Play("Cast", 0, 1.f);  // the arm at 100
  animator->CrossFade("Idle", 0.5f);  // half a second of blending
  animator->Evaluate(0.25f);
  EXPECT_TRUE(animator->IsInTransition(0));
  // Half of the 0.5 s blend has passed, and the idle leaves x at 0, so x is halfway from 100 to 0.
  // The cast is past its last key and adds no movement of its own.
  EXPECT_NEAR(ArmAt().x, 50, 1e-3);
  animator->Evaluate(0.25f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_NEAR(ArmAt().x, 0, 1e-4);
}

TEST_F(AnimationTest, AnOverrideControllerPlaysItsClipsInPlaceOfTheGraphs) {
  AnimationClip* wave = Clip("wave", 1, false);
  wave->AddKey("Arm", Channel::LocalPosition, 0, {0, -40, 0});
  auto* over = world().resources().Create<AnimatorOverrideController>("over", controller);
  // The clips are counted, not the states: cast serves both "Cast" and "Big Cast" but counts once.
  EXPECT_EQ(over->overridesCount(), 3);
  over->SetOverride("idle", wave);
  over->SetOverride("nothing", cast);  // no clip of that name: nothing changes
  EXPECT_EQ(over->Override("idle"), wave);
  EXPECT_EQ(over->Override("nothing"), nullptr);

  animator->SetFloat("CastType", 7);
  animator->SetRuntimeAnimatorController(over);  // the same graph: where it stands is kept
  EXPECT_FLOAT_EQ(animator->GetFloat("CastType"), 7);
  animator->Evaluate(0.1f);
  // The single key holds y at -40 at every time, so the time reached in the idle does not matter.
  EXPECT_NEAR(ArmAt().y, -40, 1e-4);

  // An override of the override keeps the first one's clips where it has none of its own.
  AnimationClip* bow = Clip("bow", 1, false);
  bow->AddKey("Arm", Channel::LocalPosition, 0, {7, 0, 0});
  auto* outer = world().resources().Create<AnimatorOverrideController>("outer", over);
  AnimationClipPairs pairs;
  outer->GetOverrides(pairs);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0].first, idle);
  // The pairs show only the outer controller's own overrides: idle has none here, although the
  // inner one replaces it with wave.
  EXPECT_EQ(pairs[0].second, nullptr);
  // The pairs are in the order idle, cast, conjure, so index 1 is cast.
  pairs[1].second = bow;
  outer->ApplyOverrides(pairs);
  EXPECT_EQ(outer->Resolve(cast), bow);
  // The outer controller has nothing for idle, so the answer comes from the inner one.
  EXPECT_EQ(outer->Resolve(idle), wave);
}

TEST_F(AnimationTest, EventsRunOnceEachTimePlaybackPassesThem) {
  std::vector<float> calls;
  idle->AddEvent(0, [&](GameObject& animated) {
    EXPECT_EQ(&animated, body);
    calls.push_back(0);
  });
  idle->AddEvent(1.5f, [&](GameObject&) { calls.push_back(1.5f); });
  animator->Evaluate(1.f);
  // The first stretch includes its starting point, so the event at time 0 runs.
  EXPECT_EQ(calls, (std::vector<float>{0}));
  animator->Evaluate(1.f);  // past 1.5 and round to 2, the start of the next loop
  EXPECT_EQ(calls, (std::vector<float>{0, 1.5f, 0}));
  animator->Evaluate(0.2f);
  // Playback goes from 2 s to 2.2 s. The event at the loop's start already ran when 2 s was
  // reached and does not run again.
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(AnimationTest, ChangingTheGraphPutsWhatItMovedBackAndNoneEmptiesIt) {
  animator->Play("Cast", 0, 0.5f);
  // No time passes, but the arm is posed at the normalised time given to Play: half of the way to
  // 100.
  animator->Evaluate(0.f);
  ASSERT_NEAR(ArmAt().x, 50, 1e-4);
  auto* other = world().resources().Create<AnimatorController>("other");
  other->AddLayer("Base");
  animator->SetRuntimeAnimatorController(other);
  // The new graph has a layer but no states, so nothing poses the arm and it returns to where it
  // stood before the clips moved it.
  EXPECT_NEAR(ArmAt().x, 0, 1e-4);
  EXPECT_FALSE(animator->HasParameter(Animator::StringToHash("Cast")));
  animator->SetRuntimeAnimatorController(nullptr);
  EXPECT_EQ(animator->layerCount(), 0);
}

}  // namespace
}  // namespace engine
