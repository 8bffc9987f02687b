/*
 * Drives spell projectiles, visual spawners and cast triggers through simulated frames and checks
 * where they end up and which events they raise. Projectile tests go through Launch, which wires a
 * bolt between two fresh points and writes its arrival events into a shared list, so the order of
 * events can be compared as text. Later tests use the duel's player and enemy as the creatures
 * that visuals attach to or whose casts are heard. Several expectations depend on how many ticks
 * came before, so adding or removing one shifts the numbers.
 */
#include "presentation/spell_projectile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/creature_action_controller.h"
#include "duel/tests/duel_test.h"
#include "engine/constraint.h"
#include "engine/resources.h"
#include "engine/testing/log_capture.h"
#include "engine/world.h"
#include "framework/agents/agent_behaviour.h"
#include "presentation/creature_animator_controller.h"
#include "presentation/spell_visual_hooks.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SpellProjectileTest : public duel_test::DuelTest {
 protected:
  // A projectile from (0, 1, 0) to (0, 1, 10), its arrival events written down.
  SpellProjectile* Launch(float duration, bool blocked = false) {
    // Each launch replaces the fixture's source and target, while the event list carries on, so a
    // test that launches twice has to clear the list itself.
    source = Make("hand")->transform();
    source->SetPosition({0, 1, 0});
    target = Make("chest")->transform();
    target->SetPosition({0, 1, 10});
    engine::GameObject* object = Make("bolt");
    auto* projectile = object->AddComponent<SpellProjectile>();
    projectile->SetSource(source);
    projectile->SetTarget(target);
    projectile->SetDuration(duration);
    // The enemy is the creature hit, which is why making it invincible in a test changes the
    // arrival events.
    projectile->SetTargetCreature(enemy);
    projectile->willBeBlocked = blocked;
    projectile->onBlockedWhenArrival.AddListener([this] { events.push_back("blocked"); });
    projectile->onArrival.AddListener([this](bool b) { events.push_back(b ? "arrival(true)" : "arrival(false)"); });
    projectile->onArrivalToInvincibleTarget.AddListener([this] { events.push_back("invincible"); });
    return projectile;
  }
  float Z(const SpellProjectile* projectile) const { return projectile->transform()->position().z; }

  engine::Transform* source = nullptr;
  engine::Transform* target = nullptr;
  std::vector<std::string> events;
};

TEST_F(SpellProjectileTest, ABlockedProjectileToAnInvincibleTargetRaisesItsArrivalsInOrderAndLeaves) {
  enemy->Stats()->SetInvincible(true);
  // Held by a weak-style reference because the test later asks whether the object is gone; a raw
  // pointer could not answer that.
  engine::Ref<SpellProjectile> projectile = Launch(1, true);
  projectile->delayToDestory = 0.5f;
  projectile->movementType = SpellProjectile::MovementType::EaseFunction;
  projectile->easeType = EaseType::linear;
  Tick(0.25f);  // the flight starts on the projectile's first frame
  EXPECT_EQ(projectile->transform()->forward(), engine::Vector3(0, 0, 1));
  // A quarter of the one-second flight has passed, and linear easing puts the bolt at a quarter of
  // 10, which is 2.5.
  Tick(0.25f);
  EXPECT_NEAR(Z(projectile.get()), 2.5f, 1e-4);
  // It follows its target as it moves.
  target->SetPosition({0, 1, 20});
  // Progress is now 0.5 and is applied to the target's new distance: half of 20 is 10, not 5 plus
  // a step.
  Tick(0.25f);
  EXPECT_NEAR(Z(projectile.get()), 10, 1e-4);
  Tick(0.25f);
  EXPECT_THAT(events, IsEmpty());
  // Progress reaches 1 here. The three events come in one frame, with the blocked one first and
  // the invincible one last, and the argument of the arrival repeats that it was blocked.
  Tick(0.25f);
  EXPECT_NEAR(Z(projectile.get()), 20, 1e-4);
  EXPECT_THAT(events, ElementsAre("blocked", "arrival(true)", "invincible"));
  // A quarter second after arrival is still inside the half-second destroy delay; the run that
  // follows goes past it.
  Tick(0.25f);
  EXPECT_TRUE(projectile);
  RunFor(0.5f);
  EXPECT_FALSE(projectile);
}

TEST_F(SpellProjectileTest, TheCurveShapesTheFlightAndNoTimeArrivesAtOnce) {
  SpellProjectile* curved = Launch(1);
  curved->movementType = SpellProjectile::MovementType::AnimationCurve;
  curved->movementCurve = engine::AnimationCurve::Linear(0, 0, 1, 2);  // reaches the target halfway, then holds
  // The first frame starts the flight without counting towards it, so the next tick stands at time
  // 0.25.
  Tick(0.1f);
  Tick(0.25f);
  // The curve gives 0.5 at time 0.25, which is halfway along the 10 units.
  EXPECT_NEAR(Z(curved), 5, 1e-4);
  Tick(0.25f);
  EXPECT_NEAR(Z(curved), 10, 1e-4);
  // Being at the target is not arrival: at time 0.5 the curve already holds the bolt there, but
  // the event waits for the full duration.
  EXPECT_THAT(events, IsEmpty());

  struct Case {
    SpellProjectile::MovementType movement;
    float z;
  };
  // The eased flight lands on its target on the first frame; the curve's never leaves its source.
  for (const Case& c : {Case{SpellProjectile::MovementType::EaseFunction, 10},
                        Case{SpellProjectile::MovementType::AnimationCurve, 0}}) {
    // The curved bolt is still flying during these cases. Its clock goes from 0.5 to at most 0.8
    // over the three ticks below, short of its one second, so it adds no arrival to the list.
    // Another tick or two here could break that.
    events.clear();
    SpellProjectile* instant = Launch(0);
    instant->movementType = c.movement;
    float arrivedAt = -1;
    // Records the position at the moment of the event, since a later reading could not tell where
    // the bolt was when it arrived.
    instant->onArrival.AddListener([&](bool) { arrivedAt = Z(instant); });
    Tick(0.1f);
    // The curve case must have arrived after one frame, while the eased case gets a second one
    // before its arrival is checked.
    if (c.movement == SpellProjectile::MovementType::EaseFunction) Tick(0.1f);
    EXPECT_NEAR(arrivedAt, c.z, 1e-4);
    EXPECT_THAT(events, ElementsAre("arrival(false)"));
  }
}

TEST_F(SpellProjectileTest, AProjectileWithoutItsPointsWarnsAndStays) {
  engine::testing::LogCapture log;
  engine::Ref<SpellProjectile> projectile = Launch(0.1f);
  // The target is taken away before the first frame, so the flight meets the missing point when it
  // tries to start.
  projectile->SetTarget(nullptr);
  // One second is ten times the flight's duration, enough for an arrival to show up if the bolt
  // flew after all.
  RunFor(1);
  EXPECT_TRUE(log.Has(engine::LogType::Warning, "SpellProjectile has invalid params (Source, Target)!"));
  EXPECT_THAT(events, IsEmpty());
  EXPECT_TRUE(projectile);
}

TEST_F(SpellProjectileTest, TheSpawnerHangsItsVisualsOnTheModelAndWarnsOfWhatItCannot) {
  engine::GameObject* model = Make("model", enemy->gameObject());
  model->AddComponent<CreatureAnimatorController>();
  // The hand sits two levels below the model, so finding it by name takes a search through
  // descendants, not just direct children.
  engine::GameObject* hand = Make("handLeft", Make("arm", model));
  hand->transform()->SetPosition({1, 1, 1});
  auto* glow = world().resources().Create<engine::Prefab>("glow", [](engine::GameObject& root) {
    root.transform()->SetLocalPosition({0, 0.5f, 0});
  });
  auto* spawner = Make("hands glow")->AddComponent<CreatureSpellVFXSpawner>();
  // One entry is complete, one has no prefab and one names a missing point. The last two must each
  // warn and be skipped without stopping the others.
  spawner->localedVFXes = {{"handLeft", glow}, {"handLeft", nullptr}, {"tail", glow}};
  std::vector<engine::Transform*> made;
  spawner->onInstantiate.AddListener([&](const engine::Ref<engine::Transform>& t) { made.push_back(t.get()); });
  spawner->SpawnVFX();
  EXPECT_TRUE(made.empty()) << "no creature yet";

  // Capturing starts after the early call without a creature, so the list below holds just the
  // warnings of the second spawn.
  engine::testing::LogCapture log;
  spawner->SetCreature(enemy);
  spawner->SpawnVFX();
  ASSERT_EQ(spawner->equipedVFXes.size(), 1u);
  engine::GameObject* instance = spawner->equipedVFXes[0].get();
  EXPECT_EQ(instance->transform()->parent(), hand->transform());
  // The template's own offset is kept relative to the hand, even though the hand stands at (1, 1,
  // 1).
  EXPECT_EQ(instance->transform()->localPosition(), engine::Vector3(0, 0.5f, 0));
  EXPECT_THAT(made, ElementsAre(instance->transform()));
  // The index in the first message counts from zero, so VFX[1] is the second entry.
  EXPECT_THAT(log.Texts(engine::LogType::Warning), ElementsAre("CreatureSpellVFXSpawner VFX[1] has no VFX Object!",
                                                               "Failed to find VFX parent transform by name: tail"));

  spawner->ClearVFXes();
  // Gives the removed instances a frame to go before the hand's children are counted.
  Tick();
  EXPECT_TRUE(spawner->equipedVFXes.empty());
  EXPECT_EQ(hand->transform()->childCount(), 0);
}

TEST_F(SpellProjectileTest, AVisualKeepingItsWorldTurnFollowsTheCreatureThroughItsRotationConstraint) {
  engine::GameObject* model = Make("model", enemy->gameObject());
  model->AddComponent<CreatureAnimatorController>();
  engine::GameObject* hand = Make("handLeft", model);
  // The tilted hand tells the two behaviours apart: a visual that took its parent's rotation would
  // not read a plain 30 degrees about y.
  hand->transform()->SetEulerAngles({0, 0, 45});
  auto* trail = world().resources().Create<engine::Prefab>("trail", [](engine::GameObject& root) {
    root.transform()->SetLocalEulerAngles({0, 30, 0});
    root.AddComponent<engine::RotationConstraint>();
  });
  auto* spawner = Make("trails")->AddComponent<CreatureSpellVFXSpawner>();
  spawner->worldRotationStays = true;
  spawner->rotationOffSet = {0, 10, 0};
  spawner->localedVFXes = {{"handLeft", trail}};
  spawner->SetCreature(enemy);
  spawner->SpawnVFX();
  ASSERT_EQ(spawner->equipedVFXes.size(), 1u);
  engine::Transform* instance = spawner->equipedVFXes[0]->transform();
  EXPECT_NEAR(instance->eulerAngles().y, 30, 1e-3) << "the template's own world turn, not the hand's";
  auto* constraint = instance->GetComponent<engine::RotationConstraint>();
  // The template's constraint starts without sources; spawning adds the creature as its single
  // one.
  ASSERT_EQ(constraint->sourceCount(), 1);
  EXPECT_EQ(constraint->GetSource(0).sourceTransform.get(), enemy->transform());

  enemy->transform()->SetEulerAngles({0, 90, 0});
  Tick();
  // The constraint yields the creature's 90 degrees plus the offset of 10. The template's own 30
  // is not part of the sum once the constraint has run.
  EXPECT_NEAR(instance->eulerAngles().y, 100, 1e-2);
}

TEST_F(SpellProjectileTest, ASpawnedObjectTakesTheCastOfItsVisual) {
  using CastAgent = AgentBehaviour<SpellCastInfo>;
  engine::GameObject* visual = Make("visual");
  auto* own = visual->AddComponent<CastAgent>();
  auto* setter = visual->AddComponent<SpawnedObjectInfoSetter>();
  setter->infoToTran = own;
  auto cast = std::make_shared<SpellCastInfo>(player, enemy, MakeSpell("fire_out_flame"), 2);
  // The cast has to be on the visual's agent before the setter is called, as that is where it
  // reads what to hand on.
  own->SetActor(cast);
  engine::GameObject* spark = Make("spark");
  auto* sparkAgent = Make("core", spark)->AddComponent<CastAgent>();
  engine::GameObject* hidden = Make("hidden", spark);
  auto* hiddenAgent = hidden->AddComponent<CastAgent>();
  // Switched off before the call, so this agent must be passed over while the active one beside
  // it, also a child of the spark, gets the cast.
  hidden->SetActive(false);
  setter->SetBonusPowerNumber(spark->transform());
  EXPECT_EQ(sparkAgent->Actor(), cast);
  EXPECT_EQ(hiddenAgent->Actor(), nullptr);
}

TEST_F(SpellProjectileTest, TheSpellTriggerRaisesForListedSpellsOfItsCreatureOrItsOpponent) {
  SpellSetting* flame = MakeSpell("fire_out_flame", TacticsType::Attack, 0.25f);
  SpellSetting* rain = MakeSpell("water_out_rain", TacticsType::Attack, 0.25f);
  struct Case {
    bool opponent;
    Creature* caster;
    std::vector<std::string> events;
  };
  // The trigger hangs under the player. Without the opponent flag it hears the player, with it the
  // enemy, so in the last case the player's own casts leave the list empty.
  for (const Case& c :
       {Case{false, player, {"conjure", "conjure", "casted", "casted", "ended", "ended"}},
        Case{true, enemy, {"conjure", "conjure", "casted", "casted", "ended", "ended"}}, Case{true, player, {}}}) {
    engine::GameObject* object = Make("trigger", player->gameObject());
    // Kept off until its fields and listeners are set, so the trigger comes on with its creature
    // choice and spell list in place.
    object->SetActive(false);
    auto* trigger = object->AddComponent<CreatureSpellEventTrigger>();
    trigger->getOpponentCreature = c.opponent;
    // Listed twice, it raises twice; rain is not listed.
    trigger->targetSpell = {flame, flame};
    std::vector<std::string> seen;
    trigger->onConjureStart.AddListener([&] { seen.push_back("conjure"); });
    trigger->onCasted.AddListener([&] { seen.push_back("casted"); });
    trigger->onCastEnded.AddListener([&] { seen.push_back("ended"); });
    object->SetActive(true);
    c.caster->CastSpell(rain, 0);
    c.caster->CastSpell(flame, 0);
    RunFor(3, 0.125f);
    EXPECT_EQ(seen, c.events) << c.opponent << " " << c.caster->name();
    // The listeners hold a reference to this round's list, so the trigger must be gone before the
    // next round casts again.
    engine::Destroy(object);
    Tick();
  }
}

}  // namespace
}  // namespace wx
