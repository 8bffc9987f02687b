/*
 * Checks how a wave's head and normal groups react to arriving blocked or unblocked, and how a
 * sand storm grows as it plays. The fixture builds a wave projectile with both groups; each wave
 * test then calls OnArrival and reads the transitions and, for the blocked wave, the particle
 * emitters. RunFor advances the time in 0.05 s steps, so an emitter's stop time is bracketed
 * between two checks. The storm test builds its own particle system and needs only the fixture's
 * world.
 */
#include "presentation/wave_visuals.h"

#include <gtest/gtest.h>

#include "duel/tests/duel_test.h"
#include "engine/particles/particle_system.h"
#include "engine/world.h"
#include "presentation/spell_projectile.h"
#include "transitions/widget_transition_manager.h"

namespace wx {
namespace {

class WaveVisualsTest : public duel_test::DuelTest {
 protected:
  // A wave projectile at the enemy with one head group and one normal group, each with base
  // water, foam and their transitions.
  void SetUp() override {
    DuelTest::SetUp();
    engine::GameObject* object = Make("wave");
    // The object stays inactive until its groups hang beneath it, so the controller wakes with the
    // whole hierarchy in place; the first test relies on it having found one group of each kind.
    object->SetActive(false);
    projectile = object->AddComponent<SpellProjectile>();
    projectile->SetTargetCreature(enemy);
    projectile->SetSource(Make("from")->transform());
    projectile->SetTarget(Make("to")->transform());
    projectile->SetDuration(100);
    controller = object->AddComponent<WaveGroupsController>();
    head = MakeGroup(object, true);
    normal = MakeGroup(object, false);
    object->SetActive(true);
    Tick();
  }

  WaveGroup* MakeGroup(engine::GameObject* wave, bool isHead) {
    engine::GameObject* object = Make(isHead ? "head" : "normal", wave);
    auto* group = object->AddComponent<WaveGroup>();
    group->isHeadGroup = isHead;
    group->baseWaterParticle = Make("water", object)->AddComponent<engine::ParticleSystem>();
    group->foamParticle = Make("foam", object)->AddComponent<engine::ParticleSystem>();
    for (auto* tran : {&group->fadeInTran, &group->fadeOutTran, &group->touchBoomTran, &group->blockedTran}) {
      auto* manager = Make("tran", object)->AddComponent<WidgetTransitionManager>();
      manager->autoActivate = false;
      *tran = manager;
    }
    group->baseWaterParticle->Play();
    group->foamParticle->Play();
    return group;
  }

  // Counts a transition still under way as in, so a test can check right after a call without
  // waiting out its duration.
  static bool In(const engine::Ref<TransitionManager>& tran) { return tran->IsInOrTransitionIn(); }

  SpellProjectile* projectile = nullptr;
  WaveGroupsController* controller = nullptr;
  WaveGroup* head = nullptr;
  WaveGroup* normal = nullptr;
};

TEST_F(WaveVisualsTest, ABlockedWaveCurlsAtOnceThenFadesAndStopsItsWater) {
  ASSERT_EQ(controller->headGroups.size(), 1u);
  ASSERT_EQ(controller->normalGroups.size(), 1u);
  EXPECT_TRUE(In(head->fadeInTran));
  controller->OnArrival(true);
  EXPECT_TRUE(In(head->blockedTran));
  EXPECT_FALSE(In(head->touchBoomTran));
  EXPECT_FALSE(In(head->fadeOutTran));
  EXPECT_TRUE(In(normal->fadeOutTran));

  // After 0.35 s the curl has handed over to the fade, which was still out right after the
  // arrival.
  RunFor(0.35f, 0.05f);
  EXPECT_TRUE(In(head->fadeOutTran));
  EXPECT_FLOAT_EQ(dynamic_cast<WidgetTransitionManager*>(head->fadeOutTran.get())->durationIn, 1.5f);
  RunFor(0.6f, 0.05f);  // 0.95 s after the arrival
  EXPECT_TRUE(head->baseWaterParticle->isEmitting());
  RunFor(0.1f, 0.05f);  // 1.05 s
  EXPECT_FALSE(head->baseWaterParticle->isEmitting());
  EXPECT_TRUE(head->foamParticle->isEmitting());
  RunFor(0.3f, 0.05f);  // 1.35 s
  EXPECT_FALSE(head->foamParticle->isEmitting());
}

TEST_F(WaveVisualsTest, AnUnblockedWaveCrashesOnTheTargetUnlessItCannotBeHurt) {
  struct Case {
    bool invincible;
    bool touched;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    // The first case leaves the crash transition in, so both are snapped out before the next
    // arrival; otherwise the invincible case would still read it as in.
    for (auto* tran : {&head->fadeOutTran, &head->touchBoomTran}) (*tran)->TransitionOut(true);
    enemy->Stats()->SetInvincible(c.invincible);
    controller->OnArrival(false);
    EXPECT_EQ(In(head->touchBoomTran), c.touched) << "invincible " << c.invincible;
    EXPECT_EQ(In(head->fadeOutTran), !c.touched) << "invincible " << c.invincible;
  }
}

TEST_F(WaveVisualsTest, TheSandStormWidensAndItsGrainsGrowWithPlayTime) {
  engine::GameObject* object = Make("storm");
  auto* system = object->AddComponent<engine::ParticleSystem>();
  system->shape.scale = {1, 2, 3};
  system->main.startSize = engine::MinMaxCurve(0.1f, 0.2f);
  object->AddComponent<SandStormParticleController>();
  system->Play();
  RunFor(3.05f, 0.05f);
  // Width and height grow fourfold, 1 to 4 and 2 to 8, while z keeps its 3; both ends of the start
  // size grow by the same factor.
  EXPECT_NEAR(system->shape.scale.x, 4, 1e-2);
  EXPECT_NEAR(system->shape.scale.y, 8, 2e-2);
  EXPECT_FLOAT_EQ(system->shape.scale.z, 3);
  EXPECT_NEAR(system->main.startSize.constantMin, 0.4f, 1e-3);
  EXPECT_NEAR(system->main.startSize.constantMax, 0.8f, 1e-3);
}

}  // namespace
}  // namespace wx
