#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/creature_action_controller.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_damage.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_impact_fireball.h"
#include "rules/spells/spell_impact_water_bullet.h"
#include "rules/spells/spell_setting.h"
#include "rules/tests/effect_kinds_test.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

// The player casts; the kinds' own spells, and one spell for each impact kind more.
class ImpactScriptsTest : public effect_kinds_test::EffectKindsTest {
 protected:
  // "<ImpactSingle>|<ImpactTotal>|<ImpactCount>|<Duration>" for a cast of that power, the tags alone
  // (without the preview of the cast).
  std::string Tags(SpellSetting* spell, int power) {
    return spell->impactScript->SpellImpactScript::GetSpellCastDescription("<ImpactSingle>|<ImpactTotal>|<ImpactCount>|<Duration>",
                                                        *Cast(spell, power, player, enemy));
  }

  SpellImpactFireball* fireballImpact = MakeImpact<SpellImpactFireball>("fireball impact");
  SpellSetting* flame = MakeSpell("fire_out_flame", ElementType::Fire, fireballImpact);
  SpellImpactWaterBullet* waveImpact = MakeImpact<SpellImpactWaterBullet>("water bullet impact");
  SpellSetting* wave = MakeSpell("water_out_wave", ElementType::Water, waveImpact);
};

TEST_F(ImpactScriptsTest, EachImpactsNumbersFollowThePower) {
  struct Case {
    const SpellImpactScript* impact;
    int power;
    int singleDamage;
  };
  for (const Case& c : {Case{fireballImpact, 5, 16}, Case{sandstormImpact, 5, 13}, Case{waveImpact, 3, 3},
                        Case{waveImpact, 7, 3}, Case{fireballImpact, 3, 12}, Case{sandstormImpact, 7, 17},
                        Case{barrierImpact, 5, 0}, Case{blazingImpact, 5, 0}}) {
    EXPECT_EQ(c.impact->GetSingleImpactDamageByPower(c.power), c.singleDamage) << c.impact->name() << " at " << c.power;
  }
  EXPECT_EQ(waveImpact->GetImpactCountByPower(6), 6);
  EXPECT_EQ(barrierImpact->GetDamageReductionPerHitByPower(5), 8);
  EXPECT_EQ(blazingImpact->GetBonusTurnsByPower(3), 1);
  EXPECT_EQ(blazingImpact->GetBonusTurnsByPower(7), 1);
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
           Case{barrierSpell, 5, "<b>8</b>|<b></b>|<b></b>|<b>8</b>"},
           Case{sandstorm, 5, "<b>13</b>|<b></b>|<b></b>|<b>8</b>"},
           Case{haste, 5, "<b>1</b>|<b></b>|<b></b>|<b>8</b>"},
           Case{flame, 5, "<b>16</b>|<b></b>|<b></b>|<b></b>"},
           Case{wave, 5, "<b>3</b>|<b>15</b>|<b>5</b>|<b></b>"},
           Case{wave, 3, "<b>3</b>|<b>9</b>|<b>3</b>|<b></b>"},
       }) {
    EXPECT_EQ(Tags(c.spell, c.power), c.text) << c.spell->name() << " at " << c.power;
  }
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
  std::shared_ptr<EffectDamage> hit;
  float shaken = 0;
  enemy->Stats()->Damaged.Add([&](auto*, int, auto effect, auto) { hit = std::dynamic_pointer_cast<EffectDamage>(effect); });
  enemy->Stats()->DamageShaked.Add([&](float intensity) { shaken = intensity; });
  for (const Case& c : {
           Case{sandstorm, 5, 13, ElementType::Earth, HitTypes::SandHit, 0.5f},
           Case{flame, 5, 16, ElementType::Fire, HitTypes::FireHit, 1},
           Case{wave, 7, 3, ElementType::Water, HitTypes::WaveHit, 1},
       }) {
    const int before = Hp(enemy);
    Land(Cast(c.spell, c.power, player, enemy));
    EXPECT_EQ(before - Hp(enemy), c.damage) << c.spell->name();
    ASSERT_TRUE(hit) << c.spell->name();
    EXPECT_EQ(hit->damageElement, c.element) << c.spell->name();
    EXPECT_EQ(hit->hitType, c.hitType) << c.spell->name();
    EXPECT_EQ(hit->damageDelay, 0) << c.spell->name();
    EXPECT_EQ(shaken, c.shake) << c.spell->name();
    hit = nullptr;
  }
  // Nothing happens without a target.
  sandstormImpact->ApplySpellImpact(nullptr, player, Cast(sandstorm, 5, player, nullptr));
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
       }) {
    std::shared_ptr<EffectChangeReason> reason;
    const auto handler = player->Effects()->EffectApplied.Add([&](auto*, auto, auto applied) { reason = applied; });
    const auto cast = Cast(c.spell, c.power, player, player);
    Land(cast);
    player->Effects()->EffectApplied.Remove(handler);
    const auto effect = player->Effects()->GetEffectOfType(c.type);
    ASSERT_TRUE(effect) << c.spell->name();
    EXPECT_EQ(effect->Power(), c.duration) << c.spell->name();
    ASSERT_TRUE(reason);
    EXPECT_EQ(reason->reasonType, Reason::Spell);
    EXPECT_EQ(reason->spellCastInfo, cast);
    player->Effects()->RemoveEffect(effect, Because(Reason::TimeElapse));
  }
}

TEST_F(ImpactScriptsTest, AFlameFuelsTheTargetsBlazingSpeedByItsPowerAfterTheHit) {
  Land(Cast(flame, 5, player, enemy));
  EXPECT_THAT(journal, ElementsAre("Enemy takes 16"));
  const auto blazing = Put<EffectBlazingSpeed>(enemy, 3);
  Land(Cast(flame, 5, player, enemy));
  EXPECT_THAT(journal, ElementsAre("Enemy takes 16", "Enemy BlazingSpeed worked: 助长火势 +"));
  EXPECT_EQ(blazing->Power(), 8);
}

// Each cast of a wave lands one hit.
TEST_F(ImpactScriptsTest, AWaveSplitIntoFiveCastsHitsFiveTimes) {
  wave->castsByPower = engine::AnimationCurve::Constant(1, 7, 5);
  player->ActionController().SetInstant(true);
  player->CastSpell(Cast(wave, 5, player, enemy));
  Tick();
  EXPECT_THAT(journal, ElementsAre("Enemy takes 3", "Enemy takes 3", "Enemy takes 3", "Enemy takes 3", "Enemy takes 3"));
}

}  // namespace
}  // namespace wx
