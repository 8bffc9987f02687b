/*
 * Exercises the small components that dress a creature or an effect: overlay materials, particle
 * set-ups, sounds synced to particles, path movement, constraints and curve setters. Several of
 * them do their set-up when their object becomes active, so the tests often build an object
 * inactive, add and configure the components, and then switch it on. What is written per frame
 * needs a Tick or RunFor before it is checked. The fixture's pointers are filled by its Make
 * helpers and refer to the objects made last.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "duel/creature.h"
#include "engine/constraint.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/testing/fixture.h"
#include "engine/testing/log_capture.h"
#include "engine/world.h"
#include "flow/commands/transition_command.h"
#include "framework/numbers/float_behaviour.h"
#include "media/paths/bezier_path.h"
#include "media/paths/bezier_path_tube_renderer.h"
#include "presentation/creature_body_parts.h"
#include "presentation/creature_material_overlays.h"
#include "presentation/creature_ui_bindings.h"
#include "presentation/particle_helpers.h"
#include "transitions/look_transitions.h"
#include "ui/sounds/audio_transitions.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

class MaterialOverlaysTest : public engine::testing::EngineTest {
 protected:
  engine::Material* NewMaterial(const char* name) { return world().resources().Create<engine::Material>(name); }

  // A creature whose model wears one material of that base colour.
  Creature* MakeCreature(engine::Color baseColor) {
    auto* creature = Make("mage")->AddComponent<Creature>();
    skin = NewMaterial("skin");
    skin->SetColor("_BaseColor", baseColor);
    model = Make("model", creature->gameObject())->AddComponent<engine::SkinnedMeshRenderer>();
    model->SetSharedMaterial(skin);
    return creature;
  }

  // An overlay that picks its blend mode, with a colour widget beside it.
  CreatureAddedMaterialController* MakeOverlay() {
    engine::GameObject* object = Make("overlay");
    // Kept inactive until the target material and the blend flag are in place, because activation
    // already reads the material: defaultBlendModeValue is 7 straight afterwards.
    object->SetActive(false);
    auto* overlay = object->AddComponent<CreatureAddedMaterialController>();
    widget = object->AddComponent<ColorTransitionWidget>();
    overlay->targetMaterial = NewMaterial("glow");
    overlay->targetMaterial->SetFloat("_Blend", 7);
    overlay->isSpecficBlendMode = true;
    object->SetActive(true);
    return overlay;
  }

  // Set by MakeCreature (skin, model) and MakeOverlay (widget); null until then, and overwritten
  // by each further call.
  engine::Material* skin = nullptr;
  engine::SkinnedMeshRenderer* model = nullptr;
  ColorTransitionWidget* widget = nullptr;
};

TEST_F(MaterialOverlaysTest, TheCreaturesBrightnessPicksMultiplyOrAdditive) {
  // The first colour peaks higher, 0.6 against 0.5, though its channel average is lower, 0.33
  // against 0.4, so the rows tell a peak-based brightness from an averaged one. A peak of exactly
  // 0.5 still gives Additive. The expected out colour is the neutral one of each mode: white
  // changes nothing when multiplied, black nothing when added.
  const struct {
    engine::Color base;
    CreatureAddedMaterialController::BlendModeTypes mode;
    float blend;
    engine::Color out;
  } cases[] = {
      {{0.6f, 0.3f, 0.1f, 1}, CreatureAddedMaterialController::BlendModeTypes::Multiply, 3, {1, 1, 1, 1}},
      {{0.5f, 0.5f, 0.2f, 1}, CreatureAddedMaterialController::BlendModeTypes::Additive, 2, {0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    CreatureAddedMaterialController* overlay = MakeOverlay();
    EXPECT_EQ(overlay->defaultBlendModeValue, 7);
    overlay->SetCreature(MakeCreature(c.base));
    EXPECT_EQ(overlay->blendMode, c.mode);
    EXPECT_EQ(overlay->MaterialAddingInstance()->GetFloat("_Blend"), c.blend);
    EXPECT_EQ(widget->colorOut, c.out);
    EXPECT_EQ(overlay->MaterialAddingInstance()->GetColor("_BaseColor"), c.base);
    // The asset itself is left as it was.
    EXPECT_EQ(overlay->targetMaterial->GetFloat("_Blend"), 7);
  }
  CreatureAddedMaterialController* overlay = MakeOverlay();
  // No creature is needed here: Default brings back the 7 that was on the material at activation.
  overlay->SetBlendMode(CreatureAddedMaterialController::BlendModeTypes::Default);
  EXPECT_EQ(overlay->MaterialAddingInstance()->GetFloat("_Blend"), 7);
}

TEST_F(MaterialOverlaysTest, AddingTwiceLeavesOneOverlayRightAfterTheModelsMaterial) {
  CreatureAddedMaterialController* overlay = MakeOverlay();
  overlay->SetCreature(MakeCreature({0.2f, 0.2f, 0.2f, 1}));
  engine::Material* eyes = NewMaterial("eyes");
  // A second material is put behind the skin after the creature is set, which tells inserting
  // right after the first material from appending at the end.
  model->SetSharedMaterials({skin, eyes});
  overlay->AddMaterialToCreature();
  engine::Material* first = overlay->MaterialLastAdded();
  overlay->AddMaterialToCreature();
  engine::Material* second = overlay->MaterialLastAdded();
  EXPECT_NE(first, second);
  EXPECT_THAT(model->sharedMaterials(), ElementsAre(skin, second, eyes));

  // The colour widget drives the overlay's colour each frame.
  widget->SetColorIn({1, 0, 0, 1});
  // At progress 1 the widget stands fully on its in colour, red; the tick then carries that colour
  // to the instance now on the model.
  widget->UpdateWidgetProgress(1, true);
  Tick();
  EXPECT_EQ(second->color(), engine::Color(1, 0, 0, 1));

  overlay->RemoveMaterialFromCreature();
  EXPECT_THAT(model->sharedMaterials(), ElementsAre(skin, eyes));
  EXPECT_EQ(overlay->MaterialLastAdded(), nullptr);
}

TEST_F(MaterialOverlaysTest, ABodyGetsOneSharedInstanceAndASecondAddReplacesIt) {
  engine::GameObject* root = Make("mage");
  engine::GameObject* body = Make("body", root);
  body->AddComponent<CreatureBodyParts>();
  auto* arm = Make("arm", body)->AddComponent<engine::MeshRenderer>();
  auto* leg = Make("leg", body)->AddComponent<engine::MeshRenderer>();
  // Sits beside the body, not below it, so it must stay without ice while CreatureBodyParts marks
  // a body.
  auto* staff = Make("staff", root)->AddComponent<engine::MeshRenderer>();
  engine::Material* skin = NewMaterial("skin");
  for (engine::MeshRenderer* renderer : {arm, leg, staff}) renderer->SetSharedMaterial(skin);

  auto* adder = Make("frost")->AddComponent<MeshRenderersMaterialAddController>();
  adder->targetRoot = root->transform();
  adder->Material = NewMaterial("ice");
  adder->AddMaterialToTargets();
  engine::Material* first = adder->materialInstance.get();
  adder->AddMaterialToTargets();
  engine::Material* second = adder->materialInstance.get();
  EXPECT_NE(first, second);
  EXPECT_THAT(arm->sharedMaterials(), ElementsAre(skin, second));
  EXPECT_THAT(leg->sharedMaterials(), ElementsAre(skin, second));
  EXPECT_THAT(staff->sharedMaterials(), ElementsAre(skin));
  // One entry per renderer on the body, arm and leg; without clearing on the second add there
  // would be four.
  EXPECT_EQ(adder->materialsAdded.size(), 2u);

  adder->RemoveMaterialFromTargets();
  EXPECT_THAT(arm->sharedMaterials(), ElementsAre(skin));
  EXPECT_TRUE(adder->materialsAdded.empty());

  // Without a body every mesh below the root is taken, with a warning.
  engine::testing::LogCapture log;
  engine::Destroy(body->GetComponent<CreatureBodyParts>());
  // Lets the destruction take effect, so that the next gathering no longer finds a body and falls
  // back to the root: arm, leg and staff.
  Tick();
  adder->UpdateTargetRenderers();
  EXPECT_EQ(adder->targetRenderersList.size(), 3u);
  EXPECT_TRUE(log.Has(engine::LogType::Warning, "target's Body not found,still get meshes from root's all childrens"));
}

TEST_F(MaterialOverlaysTest, TheAdjustorWritesTheHeightOnceThePointMoves) {
  engine::GameObject* object = Make("fog");
  object->SetActive(false);
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  engine::Material* fog = NewMaterial("fog");
  renderer->SetSharedMaterial(fog);
  auto* adjustor = object->AddComponent<MeshRenderMaterialAdjustor>();
  // The threshold is the object's height plus this offset: 0 + 0.5 gives 0.5 at first, and 2 + 0.5
  // gives 2.5 after the move.
  adjustor->originCenterY = 0.5f;
  object->SetActive(true);
  Tick();
  ASSERT_NE(adjustor->runTimeMaterial.get(), nullptr);
  EXPECT_NE(adjustor->runTimeMaterial.get(), fog);
  EXPECT_EQ(renderer->sharedMaterial(), adjustor->runTimeMaterial.get());
  EXPECT_FLOAT_EQ(adjustor->runTimeMaterial->GetFloat("_VerticalFogThreshold"), 0.5f);
  object->transform()->SetPosition({0, 2, 0});
  Tick();
  EXPECT_FLOAT_EQ(adjustor->runTimeMaterial->GetFloat("_VerticalFogThreshold"), 2.5f);
}

TEST_F(MaterialOverlaysTest, ParticleSetUpsTakeTheMeshAndTheDelayByHeight) {
  // A steady 0.25 per unit of height would give 0.75 at height 3; the expected 0.5 shows that the
  // delay levels off.
  const struct {
    float height;
    float delay;
  } cases[] = {{0, 0}, {1, 0.25f}, {3, 0.5f}};
  for (const auto& c : cases) {
    engine::GameObject* object = Make("column");
    object->SetActive(false);
    object->transform()->SetPosition({0, c.height, 0});
    auto* system = object->AddComponent<engine::ParticleSystem>();
    object->AddComponent<ParticleStartDelayByHeight>();
    object->SetActive(true);
    EXPECT_FLOAT_EQ(system->main.startDelay.constant(), c.delay) << c.height;
  }
  engine::GameObject* object = Make("rock");
  object->SetActive(false);
  auto* system = object->AddComponent<engine::ParticleSystem>();
  auto* mesh = world().resources().Create<engine::Mesh>("rock");
  // The setter takes the mesh from the filter beside it, so the filter is filled before the object
  // is switched on.
  object->AddComponent<engine::MeshFilter>()->mesh = mesh;
  object->AddComponent<ParticleShapeMeshSetter>();
  object->SetActive(true);
  EXPECT_EQ(system->shape.shapeType, engine::ParticleSystemShapeType::Mesh);
  EXPECT_EQ(system->shape.mesh.get(), mesh);
}

TEST_F(MaterialOverlaysTest, CopyingOnlyYTurnsWithTheTargetAndKeepsPitch) {
  engine::GameObject* target = Make("target");
  engine::GameObject* object = Make("follower");
  object->transform()->SetEulerAngles({30, 0, 0});
  auto* copy = object->AddComponent<CopyRotationValue>();
  copy->copyY = true;
  copy->SetTarget(target->transform());
  target->transform()->SetEulerAngles({0, 90, 0});
  Tick();
  const engine::Vector3 angles = object->transform()->eulerAngles();
  EXPECT_NEAR(angles.x, 30, 1e-3);
  EXPECT_NEAR(angles.y, 90, 1e-3);
  EXPECT_NEAR(angles.z, 0, 1e-3);
}

TEST_F(MaterialOverlaysTest, TheSoundFollowsItsParticlesDelayLifetimeAndDuration) {
  engine::GameObject* object = Make("crackle");
  object->SetActive(false);
  auto* system = object->AddComponent<engine::ParticleSystem>();
  system->main.startDelay = 0.3f;
  // A lifetime between two bounds: the sound's out duration takes the upper one, 1.5, so it lasts
  // as long as the longest-lived particle.
  system->main.startLifetime = engine::MinMaxCurve(0.5f, 1.5f);
  system->main.duration = 2;
  auto* sound = object->AddComponent<AudioTransitionManager>();
  sound->autoActivate = false;
  auto* command = object->AddComponent<TransitionCommand>();
  object->AddComponent<ParticleAudioPlayerSync>();
  // The sync copies its values on activation. The start delay becomes the delay in, and the
  // system's duration of 2 becomes the command's wait between in and out.
  object->SetActive(true);
  EXPECT_EQ(sound->autoControl, AudioTransitionManager::AutoControlTypes::AutoPlayStop);
  EXPECT_FLOAT_EQ(sound->DelayIn(), 0.3f);
  EXPECT_FLOAT_EQ(sound->DurationIn(), 0);
  EXPECT_FLOAT_EQ(sound->DurationOut(), 1.5f);
  EXPECT_EQ(command->transitionType, TransitionCommandBase::TransitionTypes::InAndOut);
  EXPECT_FLOAT_EQ(command->InAndOutWaitTime(), 2);
}

TEST_F(MaterialOverlaysTest, ThePathWidgetMovesBetweenItsProgressesAndWarnsWithoutAPath) {
  auto* path = Make("path")->AddComponent<BezierPathOfArrayPoints>();
  // Two points make a straight path 10 long, so x reads as ten times the path progress.
  path->points = {{0, 0, 0}, {10, 0, 0}};
  engine::GameObject* object = Make("leaf");
  auto* widget = object->AddComponent<BezierMoveTransitionWidget>();
  widget->SetBezierPath(path);
  // Progress is held to the range 0 to 1: 1.4 ends at x 10 and -1 at x 0.
  const struct {
    float progress;
    float x;
  } cases[] = {{0.5f, 5}, {1.4f, 10}, {-1, 0}};
  for (const auto& c : cases) {
    widget->UpdateTransitionProgress(c.progress);
    EXPECT_FLOAT_EQ(object->transform()->position().x, c.x) << c.progress;
  }
  // The path is now covered from 0.5 to 1, so half progress gives 0.5 + 0.5 * 0.5 = 0.75, which is
  // x 7.5.
  widget->SetBezierProgressOut(0.5f);
  widget->UpdateTransitionProgress(0.5f);
  EXPECT_FLOAT_EQ(object->transform()->position().x, 7.5f);

  engine::testing::LogCapture log;
  widget->SetBezierPath(nullptr);
  // Without a path the call logs a warning and leaves the position alone; progress 0 would
  // otherwise have moved the leaf to x 5.
  widget->UpdateTransitionProgress(0);
  EXPECT_FLOAT_EQ(object->transform()->position().x, 7.5f);
  EXPECT_TRUE(log.Has(engine::LogType::Warning, "No bezierPath assign to this widget, transition can not work!"));
}

TEST_F(MaterialOverlaysTest, TheConstraintIsPinnedToABodyPointOfItsOwner) {
  Creature* mage = MakeCreature(engine::Color::white);
  auto* parts = model->gameObject()->AddComponent<CreatureBodyParts>();
  engine::GameObject* hand = Make("hand", model->gameObject());
  hand->transform()->SetPosition({3, 1, 0});
  parts->handLeft = hand->transform();
  engine::GameObject* stray = Make("stray");

  // Under the mage with a source already there (it is replaced), and away from the mage with
  // the owner named and no source yet (it is added).
  const struct {
    const char* what;
    bool underTheMage;
  } cases[] = {{"the creature above", true}, {"a named owner", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* spark = Make("spark", c.underTheMage ? mage->gameObject() : nullptr);
    spark->SetActive(false);
    auto* constraint = spark->AddComponent<engine::PositionConstraint>();
    constraint->constraintActive = false;
    // The stray source has another transform and a weight of 0.5, so the checks below tell
    // replacing it from adding a second one or keeping its weight.
    if (c.underTheMage) constraint->AddSource({stray->transform(), 0.5f});
    auto* pin = spark->AddComponent<ConstraintOnBodyPart>();
    pin->bodypartName = "handLeft";
    // Given before activation, since outside the mage's hierarchy there is no creature above to
    // find.
    if (!c.underTheMage) pin->SetOwner(mage);
    spark->SetActive(true);
    // The pin fills in the source and switches the constraint on; the constraint then has to run
    // to carry the spark to the hand.
    Tick();
    ASSERT_EQ(constraint->sourceCount(), 1);
    EXPECT_EQ(constraint->GetSource(0).sourceTransform.get(), hand->transform());
    EXPECT_FLOAT_EQ(constraint->GetSource(0).weight, 1);
    EXPECT_TRUE(constraint->constraintActive);
    EXPECT_EQ(spark->transform()->position(), engine::Vector3(3, 1, 0));
  }
}

TEST_F(MaterialOverlaysTest, TheCreatureOfTheDisplayAroundIsHandedOnWhenEnabled) {
  Creature* mage = MakeCreature(engine::Color::white);
  engine::GameObject* display = Make("display");
  auto* sync = display->AddComponent<CreatureInfoSync>();
  engine::GameObject* aura = Make("aura", display);
  aura->SetActive(false);
  auto* setter = aura->AddComponent<AutoCreatureSetter>();
  std::vector<Creature*> found;
  setter->onCreatureSyncFound.AddListener([&](const engine::Ref<Creature>& c) { found.push_back(c.get()); });

  aura->SetActive(true);  // the display shows nobody yet
  EXPECT_TRUE(found.empty());
  // The lookup happens on enabling, so the aura is switched off, the actor is set, and the aura is
  // switched on again; a mage set while it is off is reported once.
  aura->SetActive(false);
  sync->SetActor(mage);
  aura->SetActive(true);
  EXPECT_THAT(found, ElementsAre(mage));
}

TEST_F(MaterialOverlaysTest, OneRingOfTheTubeSwellsOverTheTimersRangeThenHolds) {
  auto* tube = Make("vine")->AddComponent<BezierPathTubeRenderer>();
  // Both keys start at 1, and the setter changes just the first; the last check confirms that the
  // second stays 1.
  tube->ringScaleByPathProgress = engine::AnimationCurve::Linear(0, 1, 1, 1);
  engine::GameObject* object = Make("swell");
  auto* timer = object->AddComponent<FloatBehaviour>();
  // With a maximum of 2, time 1 is half the range and the 1 to 3 curve gives 2; time 2 gives 3,
  // and at time 3 the value holds.
  timer->SetMaxValue(2);
  auto* setter = object->AddComponent<BezierPathTubeRingScaleSetter>();
  setter->pathTubeRenderer = tube;
  setter->timer = timer;
  setter->ScaleByTime = engine::AnimationCurve::Linear(0, 1, 1, 3);
  const struct {
    float at;
    float scale;
  } cases[] = {{1, 2}, {2, 3}, {3, 3}};
  float ran = 0;
  for (const auto& c : cases) {
    RunFor(c.at - ran, 0.25f);
    ran = c.at;
    EXPECT_NEAR(tube->ringScaleByPathProgress.keys()[0].value, c.scale, 1e-4f) << c.at;
  }
  EXPECT_FLOAT_EQ(tube->ringScaleByPathProgress.keys()[0].time, 0);
  EXPECT_FLOAT_EQ(tube->ringScaleByPathProgress.keys()[1].value, 1);
}

}  // namespace
}  // namespace wx
