/*
 * Casts spells frame by frame and checks the order and the times of all that follows: queue
 * events, impacts, projectiles, sounds, spawned effects and shield blocks. The fixture subscribes
 * to the player's action queue and to both creatures' effects, and its handlers write lines such
 * as "SpellCast @0.75" into one shared journal, timed from the latest conjure start. A test sets
 * up the spell first, casts it, lets RunUntilDone step the world, then compares the journal with
 * the expected lines. Frames last an eighth of a second, which floating point holds exactly, so
 * the times can be compared as text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "duel/creature_action_cast_spell.h"
#include "duel/creature_action_cast_spell_settings.h"
#include "duel/creature_action_controller.h"
#include "duel/player_mage_behaviour.h"
#include "duel/tests/duel_test.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/format.h"
#include "engine/math/quaternion.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "framework/agents/agent_behaviour.h"
#include "persistence/document/save_file.h"
#include "persistence/values/savable_int.h"
#include "presentation/creature_body_parts.h"
#include "presentation/spell_hit_vfx_info.h"
#include "presentation/spell_projectile.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_setting.h"
#include "rules/effects/effect_shield.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_impact_shield.h"
#include "rules/spells/spell_impact_water_bullet.h"

namespace wx {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

using CastAgent = AgentBehaviour<SpellCastInfo>;
// The tests' projectiles stay after they land, to be looked at.
constexpr float kProjectileStays = 60;

// The player stands at the origin facing the enemy, 10 ahead and turned to face it back; each has
// a model with its chest at 1.5 and its right hand at (0.5, 1). The shield spell splits into three
// casts; the bolt is a single-hit attack with no damage of its own, which any shield blocks.
class CastSpellTest : public duel_test::DuelTest {
 protected:
  CastSpellTest() {
    // The half turn makes the enemy's forward (0, 0, -1), the direction the effects spawned at the
    // target are later checked for.
    enemy->transform()->SetPositionAndRotation({0, 0, 10}, engine::Quaternion::Euler(0, 180, 0));
    GiveModel(player);
    GiveModel(enemy);
    shield->impactScript = shieldImpact;
    // The shield effect reads its numbers through its setting.
    auto* shieldSetting = world().resources().CreateAt<EffectSetting>("Effects/shield", "shield");
    shieldSetting->type = EffectType::Shield;
    shieldSetting->spellImpactScript = shieldImpact;
    // A flat curve from power 1 to 7, so the number of casts does not depend on the power a test
    // casts with.
    shield->castsByPower = engine::AnimationCurve::Constant(1, 7, 3);
    bolt->impactScript = shieldImpact;
    bolt->elementType = ElementType::Water;
    // Only the player's queue is journalled, but impacts are noted on both creatures: the shield
    // lands on its caster, the bolt on the enemy.
    Journal(player->ActionController());
    impactsOn(player);
    impactsOn(enemy);
  }

  // The model is a child of the creature at local zero, so the points take on the creature's place
  // and turn. The enemy's chest, for example, stands at (0, 1.5, 10) in the world.
  void GiveModel(Creature* creature) {
    engine::GameObject* model = Make(creature->gameObject()->name() + " model", creature->gameObject());
    model->transform()->SetLocalPosition({0, 0, 0});
    auto* parts = model->AddComponent<CreatureBodyParts>();
    parts->chest = Point("chest", model, {0, 1.5f, 0});
    parts->handRight = Point("handRight", model, {0.5f, 1, 0});
  }
  // The position is local to the parent. The name matters too: tests tell by it whether a
  // projectile flies from "handRight" and to "chest".
  engine::Transform* Point(const std::string& name, engine::GameObject* parent, engine::Vector3 local) {
    engine::Transform* point = Make(name, parent)->transform();
    point->SetLocalPosition(local);
    return point;
  }
  // Seconds since the conjure started, to the eighth of a second the tests step by.
  std::string At() const { return engine::Format("{0}", world_time() - conjureStart); }
  // The const_cast lets const callers such as At read the clock; nothing in the world is changed
  // through it.
  double world_time() const { return const_cast<CastSpellTest*>(this)->world().time().timeAsDouble(); }
  void Note(const std::string& line) { journal.push_back(line + " @" + At()); }
  void Journal(CreatureActionController& queue) {
    // conjureStart is set before the line is noted, so the line itself reads @0 and each further
    // cast restarts the clock. When no conjure starts, times count from the former one, or from 0
    // if there was none.
    queue.SpellConjureStarted.Add([this](CreatureActionController*, CreatureActionCastSpell*) {
      conjureStart = world_time();
      Note("SpellConjureStarted");
    });
    queue.SpellConjureEnded.Add(
        [this](CreatureActionController*, CreatureActionCastSpell*) { Note("SpellConjureEnded"); });
    // The number passed along is that of the casts the spell splits into: 3 for the shield, 1 or 2
    // for the bolt in the tests below.
    queue.SpellCastReady.Add([this](CreatureActionController*, CreatureActionCastSpell*, int n) {
      Note("SpellCastReady(" + std::to_string(n) + ")");
    });
    queue.SpellCastStart.Add([this](CreatureActionController*, CreatureActionCastSpell*, int n) {
      Note("SpellCastStart(" + std::to_string(n) + ")");
    });
    queue.SpellCast.Add([this](CreatureActionController*, CreatureActionCastSpell*) { Note("SpellCast"); });
    queue.SpellContinuousCast.Add(
        [this](CreatureActionController*, CreatureActionCastSpell*) { Note("SpellContinuousCast"); });
    // A spawn without a transform still adds an entry, an empty one, so the size of the list is
    // the number of spawn events. The entries are Refs, which test false once their projectile is
    // destroyed.
    queue.SpellProjectileSpawn.Add([this](CreatureActionController*, engine::Transform* projectile) {
      projectiles.emplace_back(projectile ? projectile->GetComponent<SpellProjectile>() : nullptr);
      Note("SpellProjectileSpawn");
    });
    queue.SpellCastEnd.Add([this](CreatureActionController*, CreatureActionCastSpell*) { Note("SpellCastEnd"); });
    queue.AllActionsEnded.Add([this](CreatureActionController*) { Note("AllActionsEnded"); });
  }
  // An impact is counted when an effect starts to be applied to the creature, whoever applies it.
  // A shield put on directly by a test therefore leaves a line as well, which has to be cleared
  // before the cast under test.
  void impactsOn(Creature* creature) {
    creature->Effects()->ApplyEffectStarted.Add(
        [this, creature](CreatureEffectsManager*, std::shared_ptr<Effect>, std::shared_ptr<EffectChangeReason>) {
          Note("impact on " + creature->gameObject()->name());
        });
  }
  // A shield on the enemy, of power 6 (defence 11).
  std::shared_ptr<EffectShield> ShieldTheEnemy() {
    // Applying the impact directly bypasses the action queue, so the shield stands without a frame
    // passing. The journal is then cleared, or this impact would be counted by Impacts().
    shieldImpact->ApplySpellImpact(enemy, enemy, std::make_shared<SpellCastInfo>(enemy, enemy, shield, 0));
    journal.clear();
    return std::dynamic_pointer_cast<EffectShield>(enemy->Effects()->GetEffectOfType(EffectType::Shield));
  }
  // The agent goes on the root before the builder runs; through it a test reads which cast a
  // spawned object belongs to. The name and the builder are captured by copy because the prefab
  // may run the lambda after this call has returned.
  engine::Prefab* Template(const std::string& name, std::function<void(engine::GameObject&)> builder = {}) {
    return world().resources().Create<engine::Prefab>(name, [name, builder](engine::GameObject& root) {
      root.AddComponent<CastAgent>();
      if (builder) builder(root);
    });
  }
  engine::GameObject* Spawned(const std::string& name) { return world().Find(name); }
  // Times are rounded to thousandths to absorb the tiny differences between the two clocks. Adding
  // 0.0 turns a negative zero into a plain one: a difference of -0.0001 rounds to -0, which could
  // otherwise print with its sign and not match "@0".
  std::vector<std::string> Sounds() {
    std::vector<std::string> sounds;
    for (const engine::AudioPlay& play : engine::AudioOutput::Current().plays())
      // Sound keeps the unscaled clock, which sums the same frames in another order.
      sounds.push_back(play.clip->name() + " @" +
                       engine::Format("{0}", std::round((play.time - conjureStart) * 1000) / 1000 + 0.0));
    return sounds;
  }
  // The limit of 200 frames is 25 seconds of game time, so a cast that never finishes fails a
  // comparison instead of hanging the run. The queue is asked before each frame: a cast already
  // done passes no time at all.
  void RunUntilDone() {
    for (int frame = 0; frame < 200 && !player->ActionController().AllComplete(); ++frame) Tick(0.125f);
  }
  // Searching backwards from position 0 can match only at the start of the line, so this is a
  // prefix test; each match adds 1.
  int Impacts() const {
    int count = 0;
    for (const std::string& line : journal) count += line.rfind("impact on", 0) == 0;
    return count;
  }

  SpellImpactShield* shieldImpact = world().resources().Create<SpellImpactShield>("shield impact");
  SpellSetting* shield = MakeSpell("metal_in_shield", TacticsType::Defence);
  SpellSetting* bolt = MakeSpell("water_out_bolt", TacticsType::Attack);
  SaveFile* saveFile = world().resources().CreateAt<SaveFile>("Save/save", "save");
  double conjureStart = 0;
  std::vector<std::string> journal;
  // The handler appends to this list and nothing empties it between casts, so a test that casts
  // repeatedly and reads index 0 must clear it itself.
  std::vector<engine::Ref<SpellProjectile>> projectiles;
};

TEST_F(CastSpellTest, ASpellOfThreeCastsLandsEachImpactAtItsTime) {
  // Three shields of 3 stay below the maximum power, which would overload the shield.
  shieldImpact->durationBase = 0;
  // The first cast sets off at 0.5 + 0.25 = 0.75, its projectile spawns at 1, and the impact comes
  // at 0.75 + 0.75 + 0.125 = 1.625. Each later cast waits 0.125, flies 0.5 and waits 0.125 for its
  // impact: 1.625 + 0.75 = 2.375, then 3.125. The closing 0.5 ends the action at 3.625.
  shield->conjureTime = 0.5f;
  shield->DelayToCastStart = 0.25f;
  shield->castTime = 0.75f;
  shield->spellProjectileDelay = 0.25f;
  shield->spellProjectileDelayWhenContinuous = 0.125f;
  shield->impactScriptApplyDelay = 0.125f;
  shield->spellCastEndDelayAfterImpact = 0.5f;
  shield->projectileTemplate = Template("shield projectile", [](engine::GameObject& root) {
    root.AddComponent<SpellProjectile>()->delayToDestory = kProjectileStays;
  });
  player->CastSpell(shield, 0);
  RunUntilDone();

  EXPECT_THAT(journal,
              ElementsAre("SpellConjureStarted @0", "SpellConjureEnded @0.5", "SpellCastReady(3) @0.5",
                          "SpellCastStart(3) @0.75", "SpellCast @0.75", "SpellProjectileSpawn @1",
                          "impact on Player @1.625", "SpellContinuousCast @1.625", "SpellProjectileSpawn @1.75",
                          "impact on Player @2.375", "SpellContinuousCast @2.375", "SpellProjectileSpawn @2.5",
                          "impact on Player @3.125", "SpellCastEnd @3.125", "AllActionsEnded @3.625"));
  // The three impacts add up on one shield: 3 + 3 + 3.
  EXPECT_EQ(player->Effects()->GetEffectOfType(EffectType::Shield)->Power(), 9);
  // Each projectile flies from the caster's right hand to the target's chest for castTime less
  // the first delay.
  ASSERT_EQ(projectiles.size(), 3u);
  for (const auto& projectile : projectiles) {
    ASSERT_TRUE(projectile);
    EXPECT_EQ(projectile->Duration(), 0.5f);
    EXPECT_EQ(projectile->Source()->gameObject()->name(), "handRight");
    EXPECT_EQ(projectile->Target()->position(), engine::Vector3(0, 1.5f, 0));
    EXPECT_EQ(projectile->TargetCreature(), player);
    EXPECT_FALSE(projectile->willBeBlocked);
    // Each has landed on its target.
    EXPECT_EQ(projectile->transform()->position(), engine::Vector3(0, 1.5f, 0));
  }
}

TEST_F(CastSpellTest, WithoutAProjectileEachCastWaitsItsFlightOnly) {
  shieldImpact->durationBase = 0;
  // Both projectile delays are set, yet neither may be waited. The first still shortens the
  // flight: castTime, 0.5 here, less 0.25 leaves 0.25 a cast, so the impacts come at 0.75, 1 and
  // 1.25.
  shield->spellProjectileDelay = 0.25f;
  shield->spellProjectileDelayWhenContinuous = 0.125f;
  player->CastSpell(shield, 0);
  RunUntilDone();
  EXPECT_THAT(journal, ElementsAre("SpellConjureStarted @0", "SpellConjureEnded @0.5", "SpellCastReady(3) @0.5",
                                   "SpellCastStart(3) @0.5", "SpellCast @0.5", "impact on Player @0.75",
                                   "SpellContinuousCast @0.75", "impact on Player @1", "SpellContinuousCast @1",
                                   "impact on Player @1.25", "SpellCastEnd @1.25", "AllActionsEnded @1.75"));
}

// Only the first projectile takes a frame for a delay of 0; every other wait of no time ends at once.
TEST_F(CastSpellTest, WaitsOfNoTimeEndAtOnce) {
  struct Case {
    bool projectile;
    std::vector<std::string> events;
  };
  // The second case differs by one frame: all that follows the first spawn happens within the
  // frame at 0.125, including the two later spawns.
  const Case cases[] = {
      {false,
       {"SpellConjureStarted @0", "SpellConjureEnded @0", "SpellCastReady(3) @0", "SpellCastStart(3) @0",
        "SpellCast @0", "impact on Player @0", "SpellContinuousCast @0", "impact on Player @0",
        "SpellContinuousCast @0", "impact on Player @0", "SpellCastEnd @0", "AllActionsEnded @0"}},
      {true,
       {"SpellConjureStarted @0", "SpellConjureEnded @0", "SpellCastReady(3) @0", "SpellCastStart(3) @0",
        "SpellCast @0", "SpellProjectileSpawn @0.125", "impact on Player @0.125", "SpellContinuousCast @0.125",
        "SpellProjectileSpawn @0.125", "impact on Player @0.125", "SpellContinuousCast @0.125",
        "SpellProjectileSpawn @0.125", "impact on Player @0.125", "SpellCastEnd @0.125", "AllActionsEnded @0.125"}},
  };
  shieldImpact->durationBase = 0;
  shield->conjureTime = shield->castTime = shield->spellCastEndDelayAfterImpact = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.projectile);
    // A null template is what selects the cast without a projectile.
    shield->projectileTemplate = c.projectile ? Template("shield projectile",
                                                         [](engine::GameObject& root) {
                                                           root.AddComponent<SpellProjectile>()->delayToDestory =
                                                               kProjectileStays;
                                                         })
                                              : nullptr;
    journal.clear();
    player->CastSpell(shield, 0);
    RunUntilDone();
    EXPECT_EQ(journal, c.events);
    // The shield of 9 must go before the next case, whose three impacts would otherwise stack on
    // it.
    player->Effects()->RemoveEffectOfType(
        EffectType::Shield, std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::TimeElapse));
  }
}

TEST_F(CastSpellTest, TheCastSpawnsItsEffectsAtTheBodyPointsAndPlaysItsSounds) {
  auto clip = [&](const char* name) { return world().resources().Create<engine::AudioClip>(name, 0.5f); };
  bolt->conjureVFX = Template("conjure");
  bolt->conjureSFX = clip("conjure sfx");
  bolt->conjureVoice = clip("conjure voice");
  bolt->castSourceVFX = Template("cast source");
  // The delay must not move the cast's sounds, which are expected at 0.5, when the conjuring ends,
  // and not at 0.75.
  bolt->castVFXSpawnDelay = 0.25f;
  bolt->castTargetVFX = Template("cast target");
  bolt->castSFX = clip("cast sfx");
  bolt->castVoice = clip("cast voice");
  // The hit info sits on a child of the effect, so the check below proves that the cast also fills
  // in components beneath the root.
  bolt->impactVFX = Template("impact", [](engine::GameObject& root) {
    engine::World::Current().CreateGameObject("hit info", &root)->AddComponent<SpellHitVFXInfo>();
  });
  bolt->impactSFX = clip("impact sfx");
  bolt->impactType = SpellSetting::SpellImpactType::Area;
  player->CastSpell(bolt, 1);
  RunUntilDone();

  EXPECT_THAT(Sounds(),
              ElementsAre("conjure sfx @0", "conjure voice @0", "cast sfx @0.5", "cast voice @0.5", "impact sfx @1"));
  struct Spawn {
    const char* name;
    engine::Vector3 position;
    engine::Vector3 forward;
  };
  // The conjure effect appears at the player's chest and the cast source at the right hand, both
  // facing ahead. The two effects at the target stand at the enemy's origin, not its chest, and
  // face back towards the caster.
  for (const Spawn& s :
       {Spawn{"conjure(Clone)", {0, 1.5f, 0}, {0, 0, 1}}, Spawn{"cast source(Clone)", {0.5f, 1, 0}, {0, 0, 1}},
        Spawn{"cast target(Clone)", {0, 0, 10}, {0, 0, -1}}, Spawn{"impact(Clone)", {0, 0, 10}, {0, 0, -1}}}) {
    engine::GameObject* spawned = Spawned(s.name);
    ASSERT_NE(spawned, nullptr) << s.name;
    EXPECT_EQ(spawned->transform()->position(), s.position) << s.name;
    EXPECT_EQ(spawned->transform()->forward(), s.forward) << s.name;
    // Every spawned effect knows the cast.
    EXPECT_EQ(spawned->GetComponent<CastAgent>()->Actor()->Spell(), bolt) << s.name;
  }
  SpellHitVFXInfo* hit = Spawned("impact(Clone)")->GetComponentInChildren<SpellHitVFXInfo>();
  EXPECT_EQ(hit->Source(), player);
  EXPECT_EQ(hit->Target(), enemy);
  EXPECT_EQ(Impacts(), 1);
}

// A cast that a shield blocks flies to a point in front of the target, at the distance of the
// spell's height, and lands nothing; the shield tries its block when the projectile arrives.
TEST_F(CastSpellTest, ABlockedCastFliesShortOfItsTargetAndLandsNothing) {
  // Held as a Ref because the asset is destroyed halfway through the cases; the Ref then tests
  // false and the asset is not destroyed twice.
  engine::Ref<CreatureActionCastSpellSettings> settings = world().resources().CreateAt<CreatureActionCastSpellSettings>(
      CreatureActionCastSpellSettings::kResourcePath, "cast_spell");
  settings->blockDistanceLowPosition = 0.25f;
  struct Case {
    BlockHeightTypes height;
    bool withSettings;
    float distance;
  };
  bolt->projectileTemplate = Template("bolt projectile", [](engine::GameObject& root) {
    root.AddComponent<SpellProjectile>()->delayToDestory = kProjectileStays;
  });
  // One shield serves all four cases, so its power runs down from 6 to the 2 checked at the end.
  auto enemyShield = ShieldTheEnemy();
  std::vector<std::string> attempts;
  // The attempt is expected at 1: half a second of conjuring, then the half second of cast time.
  enemyShield->CastBlocked.Add([&](std::shared_ptr<SpellCastInfo>, bool blocked) {
    attempts.push_back(engine::Format("{0} @{1}", blocked, world_time() - conjureStart));
  });
  // The order matters: cases with the asset come first, as it is gone for good after them. Low
  // uses the 0.25 set above and Middle the asset's own 0.7; without the asset Low falls back to
  // 0.5. A height outside the enum gives 1, which puts the point at z = 10 - 1 = 9.
  for (const Case& c : {Case{BlockHeightTypes::Low, true, 0.25f}, Case{BlockHeightTypes::Middle, true, 0.7f},
                        Case{BlockHeightTypes::Low, false, 0.5f}, Case{static_cast<BlockHeightTypes>(7), false, 1}}) {
    // Without the asset, the distances of a new one.
    if (!c.withSettings && settings) engine::DestroyImmediate(settings.get());
    bolt->blockHeightType = c.height;
    journal.clear();
    attempts.clear();
    projectiles.clear();
    player->CastSpell(bolt, 0);
    RunUntilDone();
    const std::string label = engine::Format("{0} {1}", c.height, c.withSettings);
    ASSERT_EQ(projectiles.size(), 1u) << label;
    engine::Transform* waypoint = projectiles[0]->Target();
    ASSERT_NE(waypoint, nullptr) << label;
    EXPECT_EQ(waypoint->gameObject()->name(), "hit miss target") << label;
    EXPECT_EQ(waypoint->position(), engine::Vector3(0, 1.5f, 10 - c.distance)) << label;
    EXPECT_TRUE(projectiles[0]->willBeBlocked) << label;
    EXPECT_EQ(Impacts(), 0) << label;
    EXPECT_THAT(attempts, ElementsAre("True @1")) << label;
    // The point goes 10 seconds after it was made.
    const engine::Ref<engine::GameObject> point = waypoint->gameObject();
    while (world_time() - conjureStart < 10.375) Tick(0.125f);
    // The point is made when the cast sets off at 0.5, so it is still there at 10.375 and gone in
    // the next frame, at 10.5.
    EXPECT_TRUE(point) << label;
    Tick(0.125f);
    EXPECT_FALSE(point) << label;
  }
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              Contains("Failed to load CreatureActionCastSpellSettings in Resources path: Action Settings/cast_spell"));
  // Each attempt cost the shield 1.
  EXPECT_EQ(enemyShield->Power(), 2);
}

TEST_F(CastSpellTest, ACastTheShieldDoesNotReactToHitsThroughIt) {
  auto enemyShield = ShieldTheEnemy();
  // The area impact is what gets this bolt past the shield; the same bolt without it is blocked in
  // the test above.
  bolt->impactType = SpellSetting::SpellImpactType::Area;
  player->CastSpell(bolt, 0);
  RunUntilDone();
  EXPECT_EQ(Impacts(), 1);
  // Nor does one's own shield stop one's own spell.
  shieldImpact->ApplySpellImpact(player, player, std::make_shared<SpellCastInfo>(player, player, shield, 0));
  journal.clear();
  // A single cast, so that one impact is the full count.
  shield->castsByPower = engine::AnimationCurve::Constant(1, 7, 1);
  player->CastSpell(shield, 0);
  RunUntilDone();
  EXPECT_EQ(Impacts(), 1);
  // A miss point is made only for a cast that is to be blocked, so its absence shows that neither
  // spell was.
  EXPECT_EQ(Spawned("hit miss target"), nullptr);
}

// A shield that is gone before a cast's projectile arrives does nothing: the cast it had decided to
// block lands, and a later cast of the same spell does not show the block of the one before.
TEST_F(CastSpellTest, AShieldGoneBeforeItsAttemptBlocksNothing) {
  bolt->impactScript = world().resources().Create<SpellImpactWaterBullet>("wave impact");
  bolt->castsByPower = engine::AnimationCurve::Constant(1, 7, 2);
  bolt->projectileTemplate = Template("bolt projectile", [](engine::GameObject& root) {
    root.AddComponent<SpellProjectile>()->delayToDestory = kProjectileStays;
  });
  auto enemyShield = ShieldTheEnemy();
  // The first spawn comes after the first cast was judged but before its projectile arrives, which
  // is just when the shield has to vanish. The handler runs again for the second projectile, hence
  // the check that the shield is still there.
  player->ActionController().SpellProjectileSpawn.Add([&](CreatureActionController*, engine::Transform*) {
    if (enemy->Effects()->HasEffectOfType(EffectType::Shield))
      enemy->Effects()->RemoveEffect(enemyShield,
                                     std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::TimeElapse));
  });
  std::vector<bool> attempts;
  // The shared pointer keeps the shield object alive after its removal, so an attempt made on it
  // in spite of that would still be recorded here.
  enemyShield->CastBlocked.Add([&](std::shared_ptr<SpellCastInfo>, bool blocked) { attempts.push_back(blocked); });
  player->CastSpell(bolt, 0);
  RunUntilDone();
  ASSERT_EQ(projectiles.size(), 2u);
  EXPECT_TRUE(projectiles[0]->willBeBlocked);
  EXPECT_FALSE(projectiles[1]->willBeBlocked);
  // A cast judged after the shield has gone aims at the chest itself instead of a miss point.
  EXPECT_EQ(projectiles[1]->Target()->gameObject()->name(), "chest");
  EXPECT_EQ(Impacts(), 2);
  EXPECT_THAT(attempts, IsEmpty());
}

// Each cast's attempt shows and pays for the decision made when that cast set off, whatever the
// shield has become since; the next cast is decided anew.
TEST_F(CastSpellTest, EachCastsAttemptCarriesOutTheDecisionMadeForIt) {
  bolt->impactScript = world().resources().Create<SpellImpactWaterBullet>("wave impact");  // 3 a hit
  bolt->castsByPower = engine::AnimationCurve::Constant(1, 7, 2);
  // With a defence of 6 the first hit of 3 is judged blocked. The handler below then takes 4,
  // leaving 2, and the first attempt takes 1 more. The second hit of 3 meets a defence of 1 and
  // gets through, and its own attempt uses up the last point.
  shieldImpact->defenseBase = 0;  // the defence is the power
  auto enemyShield = ShieldTheEnemy();
  // SpellCast is raised for the first cast only, later ones raise SpellContinuousCast, so the 4
  // are taken once.
  player->ActionController().SpellCast.Add(
      [&](CreatureActionController*, CreatureActionCastSpell*) { enemyShield->LosePower(4); });
  std::vector<std::string> shown;
  enemy->Effects()->EffectWorked.Add([&](auto*, auto, const EffectWorkInfo& info) { shown.push_back(info.message); });
  player->CastSpell(bolt, 0);
  RunUntilDone();
  // The first message says that the hit was blocked, the second that the guard was broken.
  EXPECT_THAT(shown, ElementsAre("格挡", "破防"));
  // The first cast is kept off, the second lands; the two attempts took the shield's last 2.
  EXPECT_EQ(Impacts(), 1);
  EXPECT_FALSE(enemy->Effects()->HasEffectOfType(EffectType::Shield));
}

TEST_F(CastSpellTest, NothingLandsOnATargetInvincibleWhenTheCastBegan) {
  auto* impactSound = world().resources().Create<engine::AudioClip>("impact sfx", 0.5f);
  bolt->impactSFX = impactSound;
  bolt->impactVFX = Template("impact");
  bolt->impactType = SpellSetting::SpellImpactType::Area;
  bolt->projectileTemplate = Template("bolt projectile", [](engine::GameObject& root) {
    root.AddComponent<SpellProjectile>()->delayToDestory = kProjectileStays;
  });
  // Must precede the cast, since the target's state is read as the cast begins.
  enemy->Stats()->SetInvincible(true);
  player->CastSpell(bolt, 0);
  // Invincibility lost during the cast changes nothing.
  Tick(0.125f);
  enemy->Stats()->SetInvincible(false);
  RunUntilDone();
  // The cast keeps its full length although nothing lands: the projectile takes a frame to spawn
  // after 0.5, flies for 0.5 and the closing 0.5 follows. Only the impact line is absent.
  EXPECT_THAT(journal, ElementsAre("SpellConjureStarted @0", "SpellConjureEnded @0.5", "SpellCastReady(1) @0.5",
                                   "SpellCastStart(1) @0.5", "SpellCast @0.5", "SpellProjectileSpawn @0.625",
                                   "SpellCastEnd @1.125", "AllActionsEnded @1.625"));
  EXPECT_EQ(Spawned("impact(Clone)"), nullptr);
  EXPECT_THAT(Sounds(), IsEmpty());
}

TEST_F(CastSpellTest, OnlyALocalPlayersCastsAreCounted) {
  // Three casts in one spell, so the count of 1 below shows that spells are counted and not their
  // single casts.
  bolt->castsByPower = engine::AnimationCurve::Constant(1, 7, 3);
  player->CastSpell(bolt, 0);
  RunUntilDone();
  // For a computer's cast the key is not even written, which is stricter than a count of 0.
  EXPECT_FALSE(saveFile->Data()->HasInt("water_out_bolt_i_player_cast_times"));

  // The same creature played from this device.
  engine::DestroyImmediate(Turns(player)->gameObject());
  // The old behaviour's object is destroyed at once, not at the end of the frame, so the creature
  // has only the new one when IsPc is asked.
  Make("Player turns", player->gameObject())->AddComponent<PlayerMageBehaviour>();
  ASSERT_TRUE(player->IsPc());
  player->CastSpell(bolt, 0);
  RunUntilDone();
  EXPECT_EQ(saveFile->Data()->GetInt("water_out_bolt_i_player_cast_times"), 1);
  EXPECT_EQ(bolt->PlayerCastTimes()->Value(), 1);
  // A cast with another power adds to the same counter.
  player->CastSpell(bolt, 2);
  RunUntilDone();
  EXPECT_EQ(saveFile->Data()->GetInt("water_out_bolt_i_player_cast_times"), 2);
}

TEST_F(CastSpellTest, AnInstantCastIsDoneWhenTheCallReturns) {
  auto enemyShield = ShieldTheEnemy();
  auto* sound = world().resources().Create<engine::AudioClip>("sfx", 0.5f);
  // One template serves both the conjuring and the impact, so a single search by name below covers
  // the two.
  shield->conjureVFX = shield->impactVFX = Template("effect");
  shield->projectileTemplate = Template("projectile", [](engine::GameObject& root) {
    root.AddComponent<SpellProjectile>()->delayToDestory = kProjectileStays;
  });
  shield->conjureSFX = shield->castSFX = shield->impactSFX = sound;
  bolt->castsByPower = engine::AnimationCurve::Constant(1, 7, 2);
  // The queue and the effects of both creatures each have their own instant switch; all three are
  // set because the spells land on either side.
  player->Effects()->Instant = enemy->Effects()->Instant = true;
  player->ActionController().SetInstant(true);
  // A working effect of the target does not hold an instant cast either.
  enemyShield->IsWorking = true;

  // No frame passes between the two casts, so both are noted at 0. The second shows no impact on
  // the enemy: its two casts are blocked by the shield.
  player->CastSpell(shield, 0);
  player->CastSpell(bolt, 0);
  EXPECT_TRUE(player->ActionController().AllComplete());
  EXPECT_THAT(
      journal,
      ElementsAre("SpellConjureStarted @0", "SpellConjureEnded @0", "SpellCastReady(3) @0", "SpellCastStart(3) @0",
                  "SpellCast @0", "impact on Player @0", "SpellContinuousCast @0", "impact on Player @0",
                  "SpellContinuousCast @0", "impact on Player @0", "SpellCastEnd @0", "AllActionsEnded @0",
                  "SpellConjureStarted @0", "SpellConjureEnded @0", "SpellCastReady(2) @0", "SpellCastStart(2) @0",
                  "SpellCast @0", "SpellContinuousCast @0", "SpellCastEnd @0", "AllActionsEnded @0"));
  EXPECT_EQ(Spawned("effect(Clone)"), nullptr);
  EXPECT_EQ(Spawned("projectile(Clone)"), nullptr);
  EXPECT_THAT(Sounds(), IsEmpty());
  // The blocked casts still aimed at their miss points.
  EXPECT_NE(Spawned("hit miss target"), nullptr);
}

TEST_F(CastSpellTest, ACastWithoutATargetEndsAfterAWarning) {
  player->opponent = nullptr;
  player->CastSpell(bolt, 0);
  RunUntilDone();
  // No conjure starts, so the time on the line has no meaning here and only its beginning is
  // compared.
  EXPECT_THAT(journal, ElementsAre(::testing::StartsWith("AllActionsEnded")));
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              Contains("Action Player cast spell [water_out_bolt p3] to null.Target is null!"));
  // The action has to start and end by itself; being refused by the queue would leave a different
  // warning.
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), Not(Contains(::testing::HasSubstr("cannot run"))));
}

}  // namespace
}  // namespace wx
