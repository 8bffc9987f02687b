// The player's choice of clips for the mage's customizable actions: saved choices, the clips a
// model plays for them, the overrider that swaps one clip at run time, and the preview and
// expression buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/testing/fixture.h"
#include "presentation/animation_runtime_overrider.h"
#include "presentation/creature_animation_customizer.h"
#include "presentation/customizable_animation.h"
#include "presentation/customizable_animation_screens.h"

namespace wx {
namespace {

using Channel = engine::AnimationClip::Channel;

// A model whose head the clips move to tell them apart: its idle and its "smile" expression, which
// the "preview" and "smile" triggers play from the idle; and an action with three smiles.
class AnimationCustomizationTest : public engine::testing::EngineTest {
 protected:
  // Each clip puts the head at its own height, so one number tells which clip played: 0 for the
  // idle, 1 for the original smile, 2 for the wave, and 10, 11 or 12 for the three choices.
  AnimationCustomizationTest() {
    model = Make("model");
    head = Make("Head", model)->transform();
    animator = model->AddComponent<engine::Animator>();
    graph = world().resources().Create<engine::AnimatorController>("mage");
    for (const char* trigger : {"preview", "smile"})
      graph->AddParameter(trigger, engine::AnimatorParameterType::Trigger);
    graph->AddLayer("Base");
    graph->AddState(0, "Idle", Clip("idle", 0));
    graph->AddState(0, "Smile", Clip("smile", 1));
    graph->AddState(0, "Wave", Clip("wave", 2));
    // Both triggers leave from Idle alone. A trigger set during Wave or Smile has no transition to
    // take there, which the preview test relies on.
    for (const char* trigger : {"preview", "smile"})
      graph->AddTransition(0, "Idle", "Smile", {{engine::AnimatorController::ConditionMode::If, trigger, 0}}, 0);
    animator->SetRuntimeAnimatorController(graph);

    smiles = world().resources().Create<CustomizableAnimation>("expression_smile");
    // This is the name of the clip to replace, \"smile\", and not of the state that plays it,
    // \"Smile\".
    smiles->sourceAnimationName = "smile";
    smiles->displayName = "Smile";
    for (int i = 0; i < 3; ++i)
      smiles->animationClips.push_back({"smile " + std::to_string(i), Clip("smile_" + std::to_string(i), 10.f + i)});
    setting = world().resources().Create<CustomizableAnimationSetting>("customizable");
    setting->customizableAnimations.emplace_back(smiles);
  }
  engine::AnimationClip* Clip(const std::string& name, float headHeight) {
    auto* clip = world().resources().Create<engine::AnimationClip>(name);
    clip->AddKey("Head", Channel::LocalPosition, 0, {0, headHeight, 0});
    return clip;
  }
  // Enters the state directly, without a trigger, and evaluates so that the pose reaches the head.
  // The animator is left in Smile afterwards, which matters to whatever next asks whether the
  // model is idle.
  float HeadAfterSmile() {
    animator->Play("Smile", 0, 0);
    animator->Evaluate(0.1f);
    return head->localPosition().y;
  }
  CreatureAnimationCustomizer* MakeCustomizer() {
    // Set up before it is enabled, as a scene sets it.
    auto* customizer = model->AddComponent<CreatureAnimationCustomizer>();
    // AddComponent would otherwise enable it with its fields still unset; the second SetEnabled is
    // the one that finds the animator, the setting and the source controller.
    customizer->SetEnabled(false);
    customizer->animator = animator;
    customizer->customizableAnimationSetting = setting;
    customizer->sourceAnimatorController =
        world().resources().Create<engine::AnimatorOverrideController>("asset", graph);
    customizer->SetEnabled(true);
    Tick();
    return customizer;
  }

  engine::GameObject* model;
  engine::Transform* head;
  engine::Animator* animator;
  engine::AnimatorController* graph;
  CustomizableAnimation* smiles;
  CustomizableAnimationSetting* setting;
};

TEST_F(AnimationCustomizationTest, TheChoiceGoesRoundTheClipsAndAListeningModelPlaysItAtOnce) {
  EXPECT_EQ(smiles->SelectedClipIndex(), 0);
  EXPECT_EQ(smiles->SelectedClipName(), "smile 0");
  MakeCustomizer();
  // 10 and not 1: the stored choice, index 0, is already in force once the customizer is enabled,
  // before a selection changes.
  EXPECT_EQ(HeadAfterSmile(), 10);

  int changes = 0;
  smiles->onSelectionChange.AddListener([&] { ++changes; });
  smiles->SelectClip(2);
  EXPECT_EQ(HeadAfterSmile(), 12);
  // The step goes past the end of the three clips, from 2 round to 0; PreviousClip below goes from
  // 0 back to 2.
  smiles->NextClip();
  EXPECT_EQ(smiles->SelectedClipIndex(), 0);
  EXPECT_EQ(HeadAfterSmile(), 10);
  smiles->PreviousClip();
  EXPECT_EQ(smiles->SelectedClipIndex(), 2);
  // One notice for each of SelectClip, NextClip and PreviousClip; reading the selection raises
  // none.
  EXPECT_EQ(changes, 3);

  // A saved index the list no longer reaches stands for the last clip.
  smiles->SelectClip(7);
  EXPECT_EQ(smiles->SelectedClipName(), "smile 2");
  EXPECT_EQ(HeadAfterSmile(), 12);
  // The step starts from the clip that index 7 stands for, so 2 goes on to 0. Stepping from the
  // raw number would give 8, which is 2 in a round of three.
  smiles->NextClip();
  EXPECT_EQ(smiles->SelectedClipIndex(), 0);
}

TEST_F(AnimationCustomizationTest, OverridesByNameAndTheLaterOfTwoActionsWins) {
  AnimationClipOverrides overrides;
  auto* over = world().resources().Create<engine::AnimatorOverrideController>("over", graph);
  // Fills the pairs with the clips of the controller. They have no replacement yet, which is why
  // Get(\"smile\") is null below although the name is known.
  over->GetOverrides(overrides.pairs());
  // A name the controller does not have is ignored rather than added, so reading it back gives
  // null as well.
  overrides.Set("nothing", smiles->animationClips[1].animationClip.get());
  EXPECT_EQ(overrides.Get("smile"), nullptr);
  EXPECT_EQ(overrides.Get("nothing"), nullptr);

  auto* waves = world().resources().Create<CustomizableAnimation>("expression_wave");
  // Both actions now aim at the same source clip. The smiles offer their clip at height 10 and the
  // wave, listed after them, its clip at 30; the result of 30 shows that the list order decides.
  waves->sourceAnimationName = "smile";
  waves->animationClips.push_back({"wave", Clip("wave_0", 30)});
  setting->customizableAnimations.emplace_back(waves);
  MakeCustomizer();
  EXPECT_EQ(HeadAfterSmile(), 30);
}

TEST_F(AnimationCustomizationTest, TheOverriderWrapsTheControllerOnceAndOnlyInTheIdle) {
  auto* overrider = model->AddComponent<AnimationRuntimeOverrider>();
  overrider->sourceAnimationName = "smile";
  // Without an animator the call ends in a warning and changes nothing, so the calls after the
  // assignment start from the plain graph.
  overrider->OverrideAnimation(smiles->animationClips[1].animationClip.get());
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "Animator not Assign to AnimationRuntimeOverrider"));

  overrider->animator = animator;
  overrider->OverrideAnimation(smiles->animationClips[1].animationClip.get());
  // The first override puts a wrapper round the graph. The next one must reuse it: wrapping again
  // each time would stack controllers and replace the one the animator runs.
  engine::RuntimeAnimatorController* wrapper = animator->runtimeAnimatorController();
  overrider->OverrideAnimation(smiles->animationClips[2].animationClip.get());
  EXPECT_EQ(animator->runtimeAnimatorController(), wrapper) << "one wrapper serves every override";
  // Checks the second override and also moves the model out of its idle, which sets up the refusal
  // below. Had that last override been taken, the head would be at 10.
  EXPECT_EQ(HeadAfterSmile(), 12);

  // Outside the idle nothing is swapped.
  overrider->OverrideAnimation(smiles->animationClips[0].animationClip.get());
  EXPECT_EQ(HeadAfterSmile(), 12);
}

TEST_F(AnimationCustomizationTest, ThePreviewAndTheExpressionPlayFromTheIdleOnly) {
  engine::GameObject* screen = Make("screen");
  auto* editor = screen->AddComponent<CreatureAnimationCustomizeEditor>();
  editor->previewAnimator = animator;
  engine::GameObject* selectorObject = Make("selector", screen);
  auto* selector = selectorObject->AddComponent<CustomizableAnimationSelector>();
  auto* overrider = selectorObject->AddComponent<AnimationRuntimeOverrider>();
  overrider->sourceAnimationName = "smile";
  // Only the editor was given the animator. After this tick the overrider below it in the
  // hierarchy has the same one, without an assignment of its own.
  Tick();
  ASSERT_EQ(overrider->animator.get(), animator);
  selector->SetCustomizableAnimation(smiles);
  smiles->SelectClip(1);

  // Away from the idle: the clip stays as it was, the model goes back to the idle and plays it.
  animator->Play("Wave", 0, 0);
  // Called in Wave, so the override is refused, but the preview still brings the model back to the
  // idle and fires its trigger from there.
  selector->PreviewClip();
  animator->Evaluate(0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Smile"));
  // Height 1 is the original smile: the selected clip, at 11, was not put in.
  EXPECT_EQ(head->localPosition().y, 1);
  // From the idle the same call does swap the clip, and the head goes to 11.
  animator->Play("Idle", 0, 0);
  selector->PreviewClip();
  animator->Evaluate(0.1f);
  EXPECT_EQ(head->localPosition().y, 11);

  auto* manager = Make("menu")->AddComponent<CustomizableAnimationPlayerManager>();
  manager->runtimeOverrider = overrider;
  // The button has no overrider of its own; the one it uses is set on the manager above it.
  auto* player = Make("smile button", manager->gameObject())->AddComponent<CreatureExpressAnimationPlayer>();
  player->customizableAnimation = smiles;
  player->triggerName = "smile";
  // The preview has left the model in Smile, so the button refuses and logs instead of cutting
  // into the running animation.
  player->OverrideAndPlay();
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Other Animation is being Played"));
  animator->Play("Idle", 0, 0);
  // Another choice than the one just previewed: 10 after 11 proves that the button puts in the
  // current selection when it plays.
  smiles->SelectClip(0);
  player->OverrideAndPlay();
  animator->Evaluate(0.1f);
  EXPECT_EQ(head->localPosition().y, 10);
}

}  // namespace
}  // namespace wx
