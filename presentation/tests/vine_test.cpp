/*
 * Tests a growing vine: its bone, the tube drawn along it, and the bursts, fires and rings of
 * spikes that sit on it. VineFixture makes the switched-off vine and its tube, and the fixtures
 * built on it add a straight bone driven by power, a bone of movable points, or spike templates.
 * Growth progress comes from the power number and decides what is shown or bursts. The vine is
 * switched on after its bone and mesh are attached.
 */
#include "presentation/vine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "duel/tests/duel_test.h"
#include "engine/constraint.h"
#include "engine/math/mathf.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/world.h"
#include "flow/commands/transition_command.h"
#include "framework/numbers/float_behaviour.h"
#include "media/paths/bezier_path.h"
#include "media/paths/bezier_path_tube_renderer.h"
#include "motion/layout/transform_layout.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/plant_parts.h"
#include "presentation/visual_random.h"
#include "transitions/transform_transitions.h"
#include "transitions/widget_transition_manager.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Builds a vine on a switched-off object, its bone points where the test puts them.
class VineFixture : public duel_test::DuelTest {
 protected:
  engine::GameObject* NewVine() {
    engine::GameObject* object = Make("vine");
    object->SetActive(false);
    vine = object->AddComponent<VineController>();
    // Randomising is turned off so the points stay at the coordinates the test computes with.
    vine->randomVine = false;
    return object;
  }
  // The vine's tube, drawn by a mesh renderer on its object; with a path through its children
  // (the mesh points) when asked.
  BezierPathTubeRenderer* NewMesh(engine::GameObject* vineObject, bool throughChildren) {
    // Stores the tube on the current vine, so NewVine must have been called first.
    engine::GameObject* object = Make("mesh", vineObject);
    // The mesh object itself is left out of the path, so the first child is the first point and
    // indices line up with the bone's.
    if (throughChildren) object->AddComponent<BezierPathOfTransformPoints>()->selfAsRootPoint = false;
    object->AddComponent<engine::MeshFilter>();
    meshRenderer = object->AddComponent<engine::MeshRenderer>();
    auto* tube = object->AddComponent<BezierPathTubeRenderer>();
    vine->vineMesh = tube;
    return tube;
  }

  VineController* vine = nullptr;
  engine::MeshRenderer* meshRenderer = nullptr;
};

class VineTest : public VineFixture {
 protected:
  // A vine following its power, with a straight bone of six points up the y axis and six mesh
  // points, each with a burst.
  void SetUp() override {
    DuelTest::SetUp();
    engine::GameObject* object = NewVine();
    // Makes the growth progress a function of the power number, which is how the tests below set
    // the vine's length.
    vine->vineGrowProgressByEffectPower = true;
    power = object->AddComponent<FloatBehaviour>();
    power->SetMaxValueAsFloat(99);
    vine->effectPower = power;
    auto* bone = Make("bone", object)->AddComponent<BezierPathOfArrayPoints>();
    for (int i = 0; i < 6; ++i) bone->AddPoint({0, static_cast<float>(i), 0});
    vine->vineBone = bone;
    mesh = NewMesh(object, false);
    for (int i = 0; i < 6; ++i)
      bursts.push_back(Make("point", mesh->gameObject())->AddComponent<engine::ParticleSystem>());
    object->SetActive(true);
  }

  // Gives the indices of the bursts now playing, so a failed check shows which points burst and
  // not just how many.
  std::vector<int> Playing() const {
    std::vector<int> playing;
    for (size_t i = 0; i < bursts.size(); ++i)
      if (bursts[i]->isPlaying()) playing.push_back(static_cast<int>(i));
    return playing;
  }

  FloatBehaviour* power = nullptr;
  BezierPathTubeRenderer* mesh = nullptr;
  std::vector<engine::ParticleSystem*> bursts;
};

TEST_F(VineTest, TheGrowProgressFollowsThePowerAndHidesTheMeshAtZero) {
  struct Case {
    float power;
    float progress;
    bool shown;
  };
  // Power 0 means no vine and a hidden mesh, 1 already gives a tenth, and 9 gives the full length.
  // Power 12 stays at 1, so progress is capped.
  for (const Case& c : {Case{0, 0, false}, Case{1, 0.1f, true}, Case{9, 1, true}, Case{12, 1, true}}) {
    power->SetValueAsFloat(c.power);
    EXPECT_NEAR(vine->VineGrowProgress(), c.progress, 1e-5) << "power " << c.power;
    // The renderer is brought up to date by this call; changing the power alone is not relied on
    // here.
    vine->CheckVineDisplay();
    EXPECT_EQ(meshRenderer->enabled(), c.shown) << "power " << c.power;
  }
  power->SetValueAsFloat(5);
  EXPECT_GT(vine->VineGrowProgress(), 0.1f);
  EXPECT_LT(vine->VineGrowProgress(), 1.0f);
}

TEST_F(VineTest, ABreakBurstsEveryGapthPointOnlyWhenTheLengthChanged) {
  struct Case {
    int gap;
    std::vector<int> bursting;
  };
  // The gap is the number of points skipped before each burst. Of six points, gap 1 leaves 1, 3
  // and 5, and gap 2 leaves 2 and 5.
  for (const Case& c : {Case{1, {1, 3, 5}}, Case{2, {2, 5}}}) {
    for (auto* burst : bursts) burst->Stop();
    vine->breakOutPointGap = c.gap;
    // Each case has to look like a change of length. After the first case the remembered progress
    // is 1, and without this reset the second break at the same power would burst nothing.
    vine->lastVineGrowProgress = 0;
    power->SetValueAsFloat(9);
    vine->VineBreak();
    EXPECT_THAT(Playing(), ElementsAreArray(c.bursting)) << "gap " << c.gap;
  }
  for (auto* burst : bursts) burst->Stop();
  vine->VineBreak();  // the same length again
  EXPECT_THAT(Playing(), ElementsAre());
  // The break remembers the progress it saw, which is what made the repeated call do nothing.
  EXPECT_FLOAT_EQ(vine->lastVineGrowProgress, 1);
}

TEST_F(VineTest, RingsShowUpToATenthBelowTheGrowProgress) {
  engine::GameObject* ringTemplate = Make("ring template");
  ringTemplate->SetActive(false);
  auto* ringOfTemplate = ringTemplate->AddComponent<SpikyRing>();
  auto* ringTransition = ringTemplate->AddComponent<WidgetTransitionManager>();
  // Rings must not show themselves when their objects are switched on below, or the check could
  // not tell which ones the progress chose.
  ringTransition->autoActivate = false;
  ringOfTemplate->transitionManager = ringTransition;

  auto* spikes = Make("spikes", vine->gameObject())->AddComponent<VineSpikeController>();
  spikes->SpikeRingTemplate = ringOfTemplate;
  spikes->spikeParent = spikes->transform();
  spikes->autoActiveSpike = false;
  // A straight line from 0 to 1 over ten power steps, so power 5 is a progress of 0.5.
  vine->progressByEffectPower = engine::AnimationCurve::Linear(0, 0, 10, 1);
  power->SetValueAsFloat(5);
  spikes->SetSpikes();
  ASSERT_EQ(spikes->spikyRings.size(), 10u);
  EXPECT_NEAR(spikes->spikyRings.back()->ProgressPositionOnVine(), 1.0f, 1e-5);
  // The rings' objects have to be active for their transitions to start.
  for (const auto& ring : spikes->spikyRings) ring->gameObject()->SetActive(true);
  spikes->DisplaySpikesByVineProgress();
  std::vector<bool> shown;
  for (const auto& ring : spikes->spikyRings) shown.push_back(ring->transitionManager->IsInOrTransitionIn());
  // Rings stand at 0.1, 0.2 and so on up to 1. With progress 0.5 the limit is 0.4, and the ring at
  // 0.4 itself is already left out, so three are shown.
  EXPECT_THAT(shown, ElementsAre(true, true, true, false, false, false, false, false, false, false));
}

TEST_F(VineTest, ABurnLightsTheFiresAtTheBreakOutPointsTurnedAlongTheTubeAndHidesIt) {
  // The tube heads along -x: the bursts turn to 270 degrees about y.
  auto* meshPath = mesh->gameObject()->AddComponent<BezierPathOfArrayPoints>();
  // One path point for each break-out point, so every burst has a place on the tube to take its
  // direction from.
  for (int i = 0; i < 6; ++i) meshPath->AddPoint({-static_cast<float>(i), 0, 0});
  std::vector<engine::ParticleSystem*> fires;
  for (auto* burst : bursts) {
    // A plain child in front of the fire: lighting must find the child with the particle system,
    // not just take the first one.
    Make("spare", burst->gameObject());
    engine::GameObject* fire = Make("fire", burst->gameObject());
    fire->SetActive(false);
    fires.push_back(fire->AddComponent<engine::ParticleSystem>());
  }
  int breaks = 0;
  vine->onVineBreak.AddListener([&breaks] { ++breaks; });
  // Clears bursts left playing, so the later check on them speaks for the burn alone.
  for (auto* burst : bursts) burst->Stop();
  power->SetValueAsFloat(9);
  vine->VineBurn();

  std::vector<int> burning;
  for (size_t i = 0; i < fires.size(); ++i) {
    // A lit fire must be both active and playing, and an unlit one neither; an object switched on
    // without playing would fail.
    EXPECT_EQ(fires[i]->gameObject()->activeSelf(), fires[i]->isPlaying()) << i;
    if (fires[i]->isPlaying()) burning.push_back(static_cast<int>(i));
  }
  EXPECT_THAT(burning, ElementsAre(1, 3, 5));
  // Burning uses the same points as breaking, but lights the fires there in place of the bursts.
  EXPECT_THAT(Playing(), ElementsAre());
  // Start rotation is in radians, so 270 degrees reads as 1.5 pi.
  EXPECT_NEAR(bursts[3]->main.startRotationY.constant(), 1.5f * engine::Mathf::PI, 1e-3);
  EXPECT_NEAR(bursts[3]->main.startRotationX.constant(), 0, 1e-3);
  // Point 2 lies in the gap between break-out points, so its rotation is left at 0.
  EXPECT_FLOAT_EQ(bursts[2]->main.startRotationY.constant(), 0);
  EXPECT_FALSE(meshRenderer->enabled());
  // A burn counts as a break for listeners and is announced once.
  EXPECT_EQ(breaks, 1);
}

// A vine whose bone runs through five child transforms up the y axis, each able to sink to y = 0,
// and whose five mesh points each carry a parent constraint.
class VineBoneTest : public VineFixture {
 protected:
  void SetUp() override {
    DuelTest::SetUp();
    engine::GameObject* object = NewVine();
    engine::GameObject* boneObject = Make("bone", object);
    vine->vineBone = boneObject->AddComponent<BezierPathOfTransformPoints>();
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* point = Make("bone point", boneObject);
      // The offset of 0.5 in x shows whether sinking changes just the height or moves the point
      // sideways too.
      point->transform()->SetLocalPosition({0.5f, static_cast<float>(i), 0});
      bonePoints.push_back(point->transform());
      // The root stays where it is.
      if (i == 0) continue;
      point->AddComponent<MoveTransitionWidget>();
      auto* sink = point->AddComponent<WidgetTransitionManager>();
      // The points must stay where they were put until the vine is told to sink, so neither
      // switching on nor waking may move them.
      sink->autoActivate = false;
      sink->outWhenAwake = false;
    }
    mesh = NewMesh(object, true);
    // With five segments for five points, ring i goes round point i. RingCentre is compared with
    // the points on that footing.
    mesh->segments = 5;
    for (int i = 0; i < 5; ++i)
      follows.push_back(Make("mesh point", mesh->gameObject())->AddComponent<engine::ParentConstraint>());
    object->SetActive(true);
    // The out ends become the points, the in ends the points with y = 0.
    vine->RandomizedVine();
    // The start-up has grown the vine (which frees the mesh from the bone).
    RunFor(0.2f);
  }

  engine::Vector3 MeshPoint(int i) const { return follows[static_cast<size_t>(i)]->transform()->position(); }
  // The middle of ring i of the tube, in the world.
  engine::Vector3 RingCentre(int i) const {
    // Vertices are stored ring after ring, so ring i begins at i times the count round one ring.
    // Their average is in the mesh's own space and is turned into world space at the end.
    const std::vector<engine::Vector3>& v = mesh->mesh->vertices;
    const int around = mesh->RingVerticesCount();
    engine::Vector3 sum;
    for (int j = 0; j < around; ++j) sum += v[static_cast<size_t>(i * around + j)];
    return mesh->transform()->TransformPoint(sum / static_cast<float>(around));
  }

  BezierPathTubeRenderer* mesh = nullptr;
  std::vector<engine::Transform*> bonePoints;
  std::vector<engine::ParentConstraint*> follows;
};

TEST_F(VineBoneTest, WhileConstrainedEachMeshPointFollowsItsBonePointAndOnceFreedStaysPut) {
  // A source already there is replaced, not added to.
  engine::GameObject* elsewhere = Make("elsewhere");
  // The stray source would pull the point halfway towards the other object if it were kept, so the
  // count of exactly one below matters.
  follows[2]->AddSource({elsewhere->transform(), 1});
  vine->ConstraintOnBone();
  EXPECT_TRUE(vine->isMeshConstraintOnBone);
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(follows[static_cast<size_t>(i)]->sourceCount(), 1) << i;
    EXPECT_EQ(follows[static_cast<size_t>(i)]->GetSource(0).sourceTransform.get(), bonePoints[static_cast<size_t>(i)]);
    EXPECT_FLOAT_EQ(follows[static_cast<size_t>(i)]->GetSource(0).weight, 1);
  }
  // A constraint acts during the frame, so the moved bone point reaches the mesh after the next
  // tick.
  bonePoints[3]->SetLocalPosition({2, 7, 1});
  Tick();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(MeshPoint(i), bonePoints[static_cast<size_t>(i)]->position()) << i;
  // The tube is drawn through them: its fourth ring goes round the fourth point.
  EXPECT_EQ(RingCentre(3), (engine::Vector3{2, 7, 1}));

  // Growing releases the mesh from the bone.
  vine->VineGrow();
  // Growing clears the flag and also removes the sources; a source left behind would keep pulling
  // the point.
  EXPECT_FALSE(vine->isMeshConstraintOnBone);
  for (auto* follow : follows) EXPECT_EQ(follow->sourceCount(), 0);
  // The bone point moves again, but the mesh point must still be where the constraint last left
  // it.
  bonePoints[3]->SetLocalPosition({-4, 1, 0});
  Tick();
  EXPECT_EQ(MeshPoint(3), (engine::Vector3{2, 7, 1}));
}

TEST_F(VineBoneTest, SinkingDropsTheBonePointsToTheGroundAndTheFollowingTubeWithThem) {
  int sinks = 0;
  vine->onVineSink.AddListener([&sinks] { ++sinks; });
  // Start-up growth has already released the mesh, so without this the bone would sink and the
  // tube would stay up.
  vine->ConstraintOnBone();
  vine->VineSink();
  // The event comes at the call, before the points have travelled.
  EXPECT_EQ(sinks, 1);
  RunFor(1);
  for (int i = 0; i < 5; ++i) {
    // Height goes to 0 while x keeps its 0.5. The root has no transition and passes because it
    // started at height 0.
    EXPECT_EQ(bonePoints[static_cast<size_t>(i)]->localPosition(), (engine::Vector3{0.5f, 0, 0})) << i;
    EXPECT_NEAR(RingCentre(i).y, 0, 1e-4) << i;
    EXPECT_EQ(MeshPoint(i), bonePoints[static_cast<size_t>(i)]->position()) << i;
  }
}

// Rings made from a template with a ring layout, a spike spawner under the ring and a
// transition manager; each spike can grow, swell and break.
class SpikeRingTest : public VineTest {
 protected:
  // Builds on the straight vine of the base fixture. Both templates stay switched off, so they
  // serve as patterns for copies and do not act in the scene themselves.
  void SetUp() override {
    VineTest::SetUp();
    spikeTemplate = Make("spike template");
    spikeTemplate->SetActive(false);
    spikeTemplate->AddComponent<ScaleTransitionWidget>();
    auto* grow = spikeTemplate->AddComponent<WidgetTransitionManager>();
    grow->autoActivate = false;
    // The command is tied to the spike's own grow transition, so each copied spike plays its own.
    spikeTemplate->AddComponent<TransitionCommand>()->transition = grow;
    spikeTemplate->AddComponent<TreeLeaf>();

    ringTemplate = Make("ring template");
    ringTemplate->SetActive(false);
    ring = ringTemplate->AddComponent<SpikyRing>();
    ring->ringLayout = ringTemplate->AddComponent<TransformRingLayout>(false);
    auto* spawner = ringTemplate->AddComponent<TemplateSpawner>();
    spawner->template_ = spikeTemplate;
    // Spikes are copied from an inactive template, so the spawner has to switch each copy on.
    spawner->activateInstance = true;
    auto* show = ringTemplate->AddComponent<WidgetTransitionManager>();
    show->autoActivate = false;
    ring->transitionManager = show;

    spikes = Make("spikes", vine->gameObject())->AddComponent<VineSpikeController>();
    spikes->SpikeRingTemplate = ring;
    spikes->spikeParent = spikes->transform();
    // Three spikes a ring, which is the count the radius test expects.
    spikes->circleSpikeCount = 3;
    // The spawner is listed on the vine as well as placed below it, as the vine's list is filled
    // by hand here.
    vine->spikeControllers.push_back(spikes);
  }

  engine::GameObject* spikeTemplate = nullptr;
  engine::GameObject* ringTemplate = nullptr;
  SpikyRing* ring = nullptr;
  VineSpikeController* spikes = nullptr;
};

TEST_F(SpikeRingTest, ATinyIntervalGivesNoMoreRingsThanAVineCarries) {
  spikes->circleSpikeCount = 1;
  // Spacing 0.001 along a vine of length 1 would ask for about a thousand rings, and 1e-12 for far
  // more than an int can count. Both must end at the limit.
  for (float interval : {1e-3f, 1e-12f}) {
    // The rings of the round before would otherwise be included in the count.
    spikes->ClearSpikes();
    spikes->interval = interval;
    spikes->SetSpikes();
    EXPECT_EQ(spikes->spikyRings.size(), static_cast<size_t>(VineSpikeController::kMaxSpikeRings)) << interval;
  }
}

TEST_F(SpikeRingTest, SpikesTakeTheirSizeFromTheTubeRadiusAndAreLaidOutOnItOnce) {
  // The tube narrows from 0.3 at the root to 0 at the tip: the ring at 0.1 has radius 0.27.
  mesh->ringRadius = 0.3f;
  mesh->ringScaleByPathProgress = engine::AnimationCurve::Linear(0, 1, 1, 0);
  spikes->SetSpikes();
  ASSERT_EQ(spikes->spikyRings.size(), 10u);
  SpikyRing* first = spikes->spikyRings.front().get();
  EXPECT_NEAR(first->Radius(), 0.27f, 1e-5);
  ASSERT_EQ(first->Spikes().size(), 3u);
  for (const auto& spike : first->Spikes()) {
    // The scale is ten times the radius, so 0.27 gives 2.7. The leaf must record the same size as
    // its grown scale, or growing it later would undo the fit.
    EXPECT_NEAR(spike->transform()->localScale().x, 2.7f, 1e-4);
    EXPECT_NEAR(spike->GetComponent<TreeLeaf>()->ScaleOnGrown(), 2.7f, 1e-4);
    EXPECT_NEAR(spike->transform()->localPosition().magnitude(), 0.27f, 1e-5);
  }
  // The first spike stands along the ring's forward axis, at the full radius.
  EXPECT_NEAR(first->Spikes()[0]->transform()->localPosition().z, 0.27f, 1e-5);
  // The layout goes once it has laid the spikes out; the radius then reads 0 and is not kept.
  Tick();
  EXPECT_FALSE(first->ringLayout);
  EXPECT_EQ(first->Radius(), 0);
  // With the layout gone there is nothing to hold a radius, so the call has no effect. A radius
  // has to be set before that first frame.
  first->SetRadius(1);
  EXPECT_EQ(first->Radius(), 0);

  // Rings that ignore their radius leave the spikes' size alone.
  ring->radiusAffectSpikeScale = false;
  spikes->ClearSpikes();
  spikes->SetSpikes();
  EXPECT_NEAR(spikes->spikyRings.front()->Spikes()[0]->transform()->localScale().x, 1, 1e-5);
}

TEST_F(SpikeRingTest, HitSpikesSwellTwoAndAHalfTimesFromTheirCurrentSize) {
  mesh->ringRadius = 0.2f;
  spikes->SetSpikes();
  // Transitions on the spikes need an active ring above them, so this one is switched on before
  // the hit.
  spikes->spikyRings.front()->gameObject()->SetActive(true);
  engine::GameObject* spike = spikes->spikyRings.front()->Spikes()[0].get();
  // The tube's radius of 0.2 times ten gives the starting size of 2.
  ASSERT_NEAR(spike->transform()->localScale().x, 2, 1e-5);
  spikes->SpikesHit();
  EXPECT_EQ(spike->GetComponent<ScaleTransitionWidget>()->ScaleOut(), (engine::Vector3{2, 2, 2}));
  // The swelling ends at 2.5 times the size at the moment of the hit, 2 times 2.5 being 5, and
  // starts from the current size so there is no jump.
  EXPECT_EQ(spike->GetComponent<ScaleTransitionWidget>()->ScaleIn(), (engine::Vector3{5, 5, 5}));
  RunFor(1);
  EXPECT_NEAR(spike->transform()->localScale().y, 5, 1e-4);
}

TEST_F(SpikeRingTest, RingsRideTheTubeUnlessShownByTheGrowProgress) {
  auto* meshPath = mesh->gameObject()->AddComponent<BezierPathOfArrayPoints>();
  meshPath->AddPoint({0, 0, 0});
  meshPath->AddPoint({10, 0, 0});
  // The path is ten long and the rings are a tenth apart, so ring k should sit at x = k + 1 after
  // a frame.
  spikes->SetSpikes();
  Tick();
  for (size_t k = 0; k < spikes->spikyRings.size(); ++k)
    EXPECT_NEAR(
        (spikes->spikyRings[k]->transform()->position() - engine::Vector3{static_cast<float>(k + 1), 0, 0}).magnitude(),
        0, 1e-4)
        << k;

  spikes->displaySpikesByVineGrowProgress = true;
  // Swings the tube from x to z. Ring 4, at progress 0.5, would move to (0, 0, 5) if it still rode
  // the tube; staying at x = 5 shows it was left alone.
  meshPath->SetPoint(1, {0, 0, 10});
  Tick();
  EXPECT_NEAR(spikes->spikyRings[4]->transform()->position().x, 5, 1e-4);
}

TEST_F(SpikeRingTest, ARingStartsTurnedAboutItsUpAxisByWholeDegreesOfTheVisualsRandom) {
  // A second generator with the same seed predicts the ring's turn. This works as long as the ring
  // makes the first draw, so nothing that uses the shared visual random may run in between.
  VisualRandom().InitState(11);
  engine::Random expected(11);
  const float degrees = static_cast<float>(expected.Range(0, 360));
  ring->randomInitialRotation = true;
  engine::GameObject* turned = engine::Instantiate(ringTemplate, nullptr);
  turned->SetActive(true);
  Tick();
  // Compares by the angle between the rotations, because the same turn can be written as two
  // quaternions of opposite sign.
  EXPECT_LT(engine::Quaternion::Angle(turned->transform()->rotation(), engine::Quaternion::Euler({0, degrees, 0})),
            0.01f);

  // Set on the template, so it applies to copies made from here on and not to the ring already
  // turned.
  ring->randomInitialRotation = false;
  engine::GameObject* still = engine::Instantiate(ringTemplate, nullptr);
  still->SetActive(true);
  Tick();
  EXPECT_LT(engine::Quaternion::Angle(still->transform()->rotation(), engine::Quaternion::identity), 0.01f);
}

TEST_F(SpikeRingTest, ClearingDropsTheRingsButLeavesTheirObjects) {
  spikes->SetSpikes();
  // Object and component are tracked separately, since clearing is meant to remove one and keep
  // the other.
  const engine::Ref<engine::GameObject> object = spikes->spikyRings.front()->gameObject();
  const engine::Ref<SpikyRing> component = spikes->spikyRings.front();
  spikes->ClearSpikes();
  EXPECT_TRUE(spikes->spikyRings.empty());
  // The list empties at once, but the components are checked after a frame, when their removal has
  // taken effect.
  Tick();
  EXPECT_FALSE(component);
  EXPECT_TRUE(object);
}

}  // namespace
}  // namespace wx
