/*
 * Checks what each spell impact does: the numbers it derives from the cast's power, the
 * description text made from them, and the damage, healing and durable effects it leaves on
 * creatures. Most tests build a cast, land it directly and then compare hit points, effect powers
 * or the journal, whose lines also prove the order of events. Effects put on a creature beforehand
 * show how elements act on each other, such as metal cutting vines or water putting out fire. Only
 * the last test goes through the creature's own casting, because there one cast is split into
 * several.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/creature_action_controller.h"
#include "rules/effects/effect_barrier.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_damage.h"
#include "rules/effects/effect_shield.h"
#include "rules/effects/effect_vine.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_impact_fireball.h"
#include "rules/spells/spell_impact_shield.h"
#include "rules/spells/spell_impact_shield_power_max.h"
#include "rules/spells/spell_impact_sword.h"
#include "rules/spells/spell_impact_water_bullet.h"
#include "rules/spells/spell_impact_water_of_life.h"
#include "rules/spells/spell_setting.h"
#include "rules/tests/effect_kinds_test.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

// A vine impact of a kind that is no vine.
class SpellImpactStrangeVine : public SpellImpactVine {
 public:
  using SpellImpactVine::SpellImpactVine;
  // Shield is an effect type the vine impact cannot build, which leads the cast into its warning
  // branch.
  EffectType VineEffectType() const override { return EffectType::Shield; }
};

// The player casts; the kinds' own spells, and one spell for each impact kind more.
class ImpactScriptsTest : public effect_kinds_test::EffectKindsTest {
 protected:
  // "<ImpactSingle>|<ImpactTotal>|<ImpactCount>|<Duration>" for a cast of that power, the tags alone
  // (without the preview of the cast).
  std::string Tags(SpellSetting* spell, int power) {
    // The tags are filled from the power above 3, so a cast of power 5 passes 2.
    return spell->impactScript->FillDescriptionTags("<ImpactSingle>|<ImpactTotal>|<ImpactCount>|<Duration>", power - 3);
  }

  // Each impact is declared before the spell that takes it, since members are initialized in this
  // order.
  SpellImpactFireball* fireballImpact = MakeImpact<SpellImpactFireball>("fireball impact");
  SpellSetting* flame = MakeSpell("fire_out_flame", ElementType::Fire, fireballImpact);
  SpellImpactShield* shieldImpact = MakeImpact<SpellImpactShield>("shield impact");
  SpellSetting* shield = MakeSpell("metal_in_shield", ElementType::Metal, shieldImpact, TacticsType::Defence);
  SpellImpactSword* swordImpact = MakeImpact<SpellImpactSword>("sword impact");
  SpellSetting* sword = MakeSpell("metal_out_sword", ElementType::Metal, swordImpact);
  SpellImpactWaterOfLife* rainImpact = MakeImpact<SpellImpactWaterOfLife>("water of life impact");
  SpellSetting* rain = MakeSpell("water_in_rain", ElementType::Water, rainImpact, TacticsType::Heal);
  SpellImpactWaterBullet* waveImpact = MakeImpact<SpellImpactWaterBullet>("water bullet impact");
  SpellSetting* wave = MakeSpell("water_out_wave", ElementType::Water, waveImpact);
  SpellImpactShieldPowerMax* throwImpact = MakeImpact<SpellImpactShieldPowerMax>("shield power max impact");
  SpellSetting* shieldThrow = MakeSpell("metal_shield_throw", ElementType::Metal, throwImpact);
};

TEST_F(ImpactScriptsTest, EachImpactsNumbersFollowThePower) {
  struct Case {
    const SpellImpactScript* impact;
    int power;
    int singleDamage;
  };
  // The sword gains one damage per power, 12 at 3 and 14 at 5, while the fireball gains two, 12
  // and 16. The wave and the thrown shield do not depend on power, and kinds that deal no direct
  // damage give 0.
  for (const Case& c :
       {Case{swordImpact, 5, 14}, Case{fireballImpact, 5, 16}, Case{sandstormImpact, 5, 13}, Case{waveImpact, 3, 3},
        Case{waveImpact, 7, 3}, Case{swordImpact, 3, 12}, Case{fireballImpact, 3, 12}, Case{sandstormImpact, 7, 17},
        Case{throwImpact, 3, 15}, Case{throwImpact, 10, 15}, Case{barrierImpact, 5, 0}, Case{blazingImpact, 5, 0},
        Case{shieldImpact, 5, 0}, Case{treeImpact, 5, 0}, Case{thornImpact, 5, 0}, Case{rainImpact, 5, 0}}) {
    EXPECT_EQ(c.impact->GetSingleImpactDamageByPower(c.power), c.singleDamage) << c.impact->name() << " at " << c.power;
  }
  // For the wave and the rain the power sets the number of hits or heals, not their size.
  EXPECT_EQ(waveImpact->GetImpactCountByPower(6), 6);
  EXPECT_EQ(rainImpact->GetImpactCountByPower(4), 4);
  EXPECT_EQ(shieldImpact->GetDefenseByPower(3), 8);
  EXPECT_EQ(treeImpact->GetImpactAmountByPower(4), 4);
  EXPECT_EQ(thornImpact->GetImpactAmountByPower(6), 6);
  EXPECT_EQ(thornImpact->GetSlowDownTurnsByPower(7), 1);
  // A set damage replaces the 15 and is just as independent of power.
  throwImpact->SetDamage(12);
  EXPECT_EQ(throwImpact->GetSingleImpactDamageByPower(10), 12);
  EXPECT_EQ(barrierImpact->GetDamageReductionPerHitByPower(5), 8);
  EXPECT_EQ(blazingImpact->GetBonusTurnsByPower(3), 1);
  EXPECT_EQ(blazingImpact->GetBonusTurnsByPower(7), 1);
  // The default gives one bonus turn at power 3 and at power 7. Raising this factor to 0.5 gives
  // three turns at power 3.
  blazingImpact->bonusTurnsByPower = 0.5f;
  EXPECT_EQ(blazingImpact->GetBonusTurnsByPower(3), 3);
}

TEST_F(ImpactScriptsTest, TheTagsOfADescriptionBecomeTheImpactsNumbers) {
  struct Case {
    SpellSetting* spell;
    int power;
    const char* text;
  };
  for (const Case& c : {
           // A tag the impact has no number for becomes an empty bold pair and is not left in the
           // text. The single value is whatever the kind deals in: here the barrier's damage
           // reduction of 8, followed by its duration of 3 + 5 = 8.
           Case{barrierSpell, 5, "<b>8</b>|<b></b>|<b></b>|<b>8</b>"},
           Case{sandstorm, 5, "<b>13</b>|<b></b>|<b></b>|<b>8</b>"},
           Case{haste, 5, "<b>1</b>|<b></b>|<b></b>|<b>8</b>"},
           Case{flame, 5, "<b>16</b>|<b></b>|<b></b>|<b></b>"},
           Case{shield, 5, "<b>10</b>|<b></b>|<b>5</b>|<b>8</b>"},
           Case{sword, 5, "<b>14</b>|<b></b>|<b></b>|<b></b>"},
           Case{shieldThrow, 10, "<b>15</b>|<b></b>|<b></b>|<b></b>"},
           Case{rain, 5, "<b>3</b>|<b>15</b>|<b>5</b>|<b></b>"},
           Case{tree, 5, "<b>5</b>|<b></b>|<b></b>|<b>8</b>"},
           Case{thorn, 3, "<b>3</b>|<b></b>|<b></b>|<b>6</b>"},
           Case{wave, 5, "<b>3</b>|<b>15</b>|<b>5</b>|<b></b>"},
           Case{wave, 3, "<b>3</b>|<b>9</b>|<b>3</b>|<b></b>"},
       }) {
    EXPECT_EQ(Tags(c.spell, c.power), c.text) << c.spell->name() << " at " << c.power;
  }
  // The thrown shield's description is a fixed text whatever it is given.
  EXPECT_EQ(throwImpact->GetSpellCastDescription("<ImpactSingle>", *Cast(shieldThrow, 10, player, enemy)),
            "Flying shield attack");
}

// One hit of the spell's element, kind and shake, through the target's effects.
TEST_F(ImpactScriptsTest, ADamageSpellHitsWithItsElementKindAndShake) {
  struct Case {
    SpellSetting* spell;
    int power;
    int damage;
    ElementType element;
    HitTypes hitType;
    float shake;
  };
  // The handlers below write to these locals by reference, and each pass of the loop reads what
  // its own hit left there.
  std::shared_ptr<EffectDamage> hit;
  float shaken = 0;
  enemy->Stats()->Damaged.Add(
      [&](auto*, int, auto effect, auto) { hit = std::dynamic_pointer_cast<EffectDamage>(effect); });
  enemy->Stats()->DamageShaked.Add([&](float intensity) { shaken = intensity; });
  for (const Case& c : {
           // The sandstorm is the only one of these spells that shakes at half strength. The wave
           // takes just 3 at power 7, because landing one cast gives one hit and not the seven of
           // its full count.
           Case{sandstorm, 5, 13, ElementType::Earth, HitTypes::SandHit, 0.5f},
           Case{flame, 5, 16, ElementType::Fire, HitTypes::FireHit, 1},
           Case{sword, 5, 14, ElementType::Metal, HitTypes::SwordHit, 1},
           Case{wave, 7, 3, ElementType::Water, HitTypes::WaveHit, 1},
           Case{shieldThrow, 10, 15, ElementType::Metal, HitTypes::ShieldHit, 1},
       }) {
    // The same enemy takes the hits one after another, so damage is measured from its hit points
    // just before each cast.
    const int before = Hp(enemy);
    Land(Cast(c.spell, c.power, player, enemy));
    EXPECT_EQ(before - Hp(enemy), c.damage) << c.spell->name();
    ASSERT_TRUE(hit) << c.spell->name();
    EXPECT_EQ(hit->damageElement, c.element) << c.spell->name();
    EXPECT_EQ(hit->hitType, c.hitType) << c.spell->name();
    EXPECT_EQ(hit->damageDelay, 0) << c.spell->name();
    EXPECT_EQ(shaken, c.shake) << c.spell->name();
    // Cleared so that a spell which lands no hit fails the check above and does not pass on the
    // previous spell's effect.
    hit = nullptr;
  }
  // A thrown shield hits with the damage its cast carries.
  const auto thrown = Cast(shieldThrow, 10, player, enemy);
  // The override on the cast wins over the impact's own 15 and leaves the impact itself unchanged.
  thrown->damageOverride = 12;
  const int before = Hp(enemy);
  Land(thrown);
  EXPECT_EQ(before - Hp(enemy), 12);
  // Nothing happens without a target.
  sandstormImpact->ApplySpellImpact(nullptr, player, Cast(sandstorm, 5, player, nullptr));
  swordImpact->ApplySpellImpact(nullptr, player, Cast(sword, 5, player, nullptr));
}

// A durable spell puts its effect on the target, lasting 3 + P rounds, for the cast.
TEST_F(ImpactScriptsTest, ADurableSpellPutsItsEffectOnTheTargetForItsDuration) {
  struct Case {
    SpellSetting* spell;
    int power;
    EffectType type;
    int duration;
  };
  for (const Case& c : {
           Case{barrierSpell, 3, EffectType::Barrier, 6},
           Case{barrierSpell, 6, EffectType::Barrier, 9},
           Case{haste, 4, EffectType::BlazingSpeed, 7},
           Case{shield, 3, EffectType::Shield, 6},
           Case{tree, 3, EffectType::HealVine, 6},
           Case{thorn, 6, EffectType::SpikyVine, 9},
       }) {
    std::shared_ptr<EffectChangeReason> reason;
    // The handler refers to a local of this pass, so it is removed before the pass ends. Otherwise
    // later effects would write through a dead reference.
    const auto handler = player->Effects()->EffectApplied.Add([&](auto*, auto, auto applied) { reason = applied; });
    const auto cast = Cast(c.spell, c.power, player, player);
    Land(cast);
    player->Effects()->EffectApplied.Remove(handler);
    const auto effect = player->Effects()->GetEffectOfType(c.type);
    ASSERT_TRUE(effect) << c.spell->name();
    // A durable effect's power is the rounds it has left: a barrier cast at 3 starts with 3 + 3 =
    // 6.
    EXPECT_EQ(effect->Power(), c.duration) << c.spell->name();
    ASSERT_TRUE(reason);
    EXPECT_EQ(reason->reasonType, Reason::Spell);
    // The reason must carry the very cast that landed, compared by pointer, and not an equal copy.
    EXPECT_EQ(reason->spellCastInfo, cast);
    // The player is shared by the cases and the barrier comes twice, so each effect is taken off
    // before the next case.
    player->Effects()->RemoveEffect(effect, Because(Reason::TimeElapse));
  }
}

TEST_F(ImpactScriptsTest, AFlameFuelsTheTargetsBlazingSpeedByItsPowerAfterTheHit) {
  // Without blazing speed on the target the flame only deals its damage. This line stays in the
  // journal and is expected again in the second check.
  Land(Cast(flame, 5, player, enemy));
  EXPECT_THAT(journal, ElementsAre("Enemy takes 16"));
  const auto blazing = Put<EffectBlazingSpeed>(enemy, 3);
  Land(Cast(flame, 5, player, enemy));
  EXPECT_THAT(journal, ElementsAre("Enemy takes 16", "Enemy BlazingSpeed worked: 助长火势 +"));
  // The speed of 3 grows by the flame's power of 5 to 8. It is fuelled after the damage, as the
  // journal's order shows.
  EXPECT_EQ(blazing->Power(), 8);
}

TEST_F(ImpactScriptsTest, AVineImpactOfAnotherKindOnlyWarns) {
  auto* strange = MakeImpact<SpellImpactStrangeVine>("strange vine impact");
  SpellSetting* spell = MakeSpell("wood_in_strange", ElementType::Wood, strange, TacticsType::Heal);
  // The cast ends without an exception or a half-made effect: the target gets nothing, and the
  // warning names the unsupported type.
  Land(Cast(spell, 4, player, player));
  EXPECT_TRUE(player->Effects()->DurableEffects().empty());
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("SpellImpactVine doesn't support EffectType: Shield"));
}

// Metal cuts the healing tree first, then the thorn vine, each by the cast's power.
TEST_F(ImpactScriptsTest, ASwordAndAThrownShieldCutTheTargetsVines) {
  const auto healVine = Put<EffectVineHeal>(enemy, 6);
  const auto spikyVine = Put<EffectVineSpiky>(enemy, 4);
  // Each vine loses the full 5, which is not shared out between them. The healing tree falls from
  // 6 to 1, and the thorn vine's 4 are used up, so it is removed.
  Land(Cast(sword, 5, player, enemy));
  EXPECT_THAT(journal, ElementsAre("Enemy takes 14", "Enemy HealVine worked: 伐木 -", "Enemy SpikyVine worked: 伐木 -",
                                   "Enemy SpikyVine removed by Spell"));
  EXPECT_EQ(healVine->Power(), 1);
  Clear();
  // A power of 10 against the single point left removes the tree. The thorn vine is already gone,
  // so no line tells of it.
  Land(Cast(shieldThrow, 10, player, enemy));
  EXPECT_THAT(journal,
              ElementsAre("Enemy takes 15", "Enemy HealVine worked: 伐木 -", "Enemy HealVine removed by Spell"));
}

// The heal goes to the source, then the water puts out blazing speed by the cast's power, washes
// the barrier to mud and waters the tree, whose growth comes half a second later.
TEST_F(ImpactScriptsTest, RainHealsThenPutsOutWashesAndWaters) {
  // Lowered first so that the heal of 3 has room to show, taking the player from 90 to 93.
  player->Stats()->SetHpCurrent(90);
  const auto blazing = Put<EffectBlazingSpeed>(player, 5);
  const auto barrier = Put<EffectBarrier>(player, 6);
  const auto healVine = Put<EffectVineHeal>(player, 4);
  Land(Cast(rain, 3, player, player));
  EXPECT_THAT(journal,
              ElementsAre("Player heals 3", "Player BlazingSpeed worked: 灭火 -", "Player Barrier worked: 冲刷掉土 -"));
  EXPECT_EQ(Hp(player), 93);
  // Both effects lose the cast's power of 3: blazing speed falls from 5 to 2 and the barrier from
  // 6 to 3.
  EXPECT_EQ(blazing->Power(), 2);
  EXPECT_EQ(barrier->Power(), 3);
  // Runs past the half second of delay. Until then the tree has no line in the journal, and
  // afterwards it has grown from 4 to 7.
  RunFor(0.75f);
  EXPECT_EQ(journal.back(), "Player HealVine worked: 吸水生长 +");
  EXPECT_EQ(healVine->Power(), 7);
  // Cast by one mage at another, the heal still goes to the caster.
  enemy->Stats()->SetHpCurrent(90);
  Clear();
  // The same power of 3 now uses up the 2 of blazing speed and exactly the 3 of the barrier, so
  // both are removed. No time passes before the check, which is why the tree's growth is not
  // listed.
  Land(Cast(rain, 3, enemy, player));
  EXPECT_THAT(journal,
              ElementsAre("Enemy heals 3", "Player BlazingSpeed worked: 灭火 -", "Player BlazingSpeed removed by Spell",
                          "Player Barrier worked: 冲刷掉土 -", "Player Barrier removed by Spell"));
}

// Each cast of a wave lands one hit.
TEST_F(ImpactScriptsTest, AWaveSplitIntoFiveCastsHitsFiveTimes) {
  // The curve is level at 5 for powers 1 to 7, so the split does not depend on the power chosen
  // here.
  wave->castsByPower = engine::AnimationCurve::Constant(1, 7, 5);
  // Instant actions let all five casts land within the single tick below.
  player->ActionController().SetInstant(true);
  // Casting through the creature is what splits the spell. Landing the cast directly would give
  // one hit, as in the damage test above.
  player->CastSpell(Cast(wave, 5, player, enemy));
  Tick();
  EXPECT_THAT(journal,
              ElementsAre("Enemy takes 3", "Enemy takes 3", "Enemy takes 3", "Enemy takes 3", "Enemy takes 3"));
}

}  // namespace
}  // namespace wx
