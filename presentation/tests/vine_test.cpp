#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "duel/tests/duel_test.h"
#include "engine/particles/particle_system.h"
#include "engine/render/tube_mesh.h"
#include "engine/world.h"
#include "framework/numbers/float_behaviour.h"
#include "media/paths/bezier_path.h"
#include "presentation/vine.h"
#include "ui/transitions/widget_transition_manager.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class VineTest : public duel_test::DuelTest {
 protected:
  // A vine following its power, with a straight bone of six points up the y axis and six mesh
  // points, each with a burst.
  void SetUp() override {
    DuelTest::SetUp();
    engine::GameObject* object = Make("vine");
    object->SetActive(false);
    vine = object->AddComponent<VineController>();
    vine->randomVine = false;
    vine->vineGrowProgressByEffectPower = true;
    power = object->AddComponent<FloatBehaviour>();
    power->SetMaxValueAsFloat(99);
    vine->effectPower = power;
    auto* bone = Make("bone", object)->AddComponent<BezierPathOfArrayPoints>();
    for (int i = 0; i < 6; ++i) bone->AddPoint({0, static_cast<float>(i), 0});
    vine->vineBone = bone;
    mesh = Make("mesh", object)->AddComponent<engine::TubeRenderer>();
    vine->vineMesh = mesh;
    for (int i = 0; i < 6; ++i) bursts.push_back(Make("point", mesh->gameObject())->AddComponent<engine::ParticleSystem>());
    object->SetActive(true);
  }

  std::vector<int> Playing() const {
    std::vector<int> playing;
    for (size_t i = 0; i < bursts.size(); ++i)
      if (bursts[i]->isPlaying()) playing.push_back(static_cast<int>(i));
    return playing;
  }

  VineController* vine = nullptr;
  FloatBehaviour* power = nullptr;
  engine::TubeRenderer* mesh = nullptr;
  std::vector<engine::ParticleSystem*> bursts;
};

TEST_F(VineTest, TheGrowProgressFollowsThePowerAndHidesTheMeshAtZero) {
  struct Case {
    float power;
    float progress;
    bool shown;
  };
  for (const Case& c : {Case{0, 0, false}, Case{1, 0.1f, true}, Case{9, 1, true}, Case{12, 1, true}}) {
    power->SetValueAsFloat(c.power);
    EXPECT_NEAR(vine->VineGrowProgress(), c.progress, 1e-5) << "power " << c.power;
    vine->CheckVineDisplay();
    EXPECT_EQ(mesh->enabled(), c.shown) << "power " << c.power;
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
  for (const Case& c : {Case{1, {1, 3, 5}}, Case{2, {2, 5}}}) {
    for (auto* burst : bursts) burst->Stop();
    vine->breakOutPointGap = c.gap;
    vine->lastVineGrowProgress = 0;
    power->SetValueAsFloat(9);
    vine->VineBreak();
    EXPECT_THAT(Playing(), ElementsAreArray(c.bursting)) << "gap " << c.gap;
  }
  for (auto* burst : bursts) burst->Stop();
  vine->VineBreak();  // the same length again
  EXPECT_THAT(Playing(), ElementsAre());
  EXPECT_FLOAT_EQ(vine->lastVineGrowProgress, 1);
}

TEST_F(VineTest, RingsShowUpToATenthBelowTheGrowProgress) {
  engine::GameObject* ringTemplate = Make("ring template");
  ringTemplate->SetActive(false);
  auto* ringOfTemplate = ringTemplate->AddComponent<SpikyRing>();
  auto* ringTransition = ringTemplate->AddComponent<WidgetTransitionManager>();
  ringTransition->autoActivate = false;
  ringOfTemplate->transitionManager = ringTransition;

  auto* spikes = Make("spikes", vine->gameObject())->AddComponent<VineSpikeController>();
  spikes->SpikeRingTemplate = ringOfTemplate;
  spikes->spikeParent = spikes->transform();
  spikes->autoActiveSpike = false;
  vine->progressByEffectPower = engine::AnimationCurve::Linear(0, 0, 10, 1);
  power->SetValueAsFloat(5);
  spikes->SetSpikes();
  ASSERT_EQ(spikes->spikyRings.size(), 10u);
  EXPECT_NEAR(spikes->spikyRings.back()->ProgressPositionOnVine(), 1.0f, 1e-5);
  for (const auto& ring : spikes->spikyRings) ring->gameObject()->SetActive(true);
  spikes->DisplaySpikesByVineProgress();
  std::vector<bool> shown;
  for (const auto& ring : spikes->spikyRings) shown.push_back(ring->transitionManager->IsInOrTransitionIn());
  EXPECT_THAT(shown, ElementsAre(true, true, true, false, false, false, false, false, false, false));
}

}  // namespace
}  // namespace wx
