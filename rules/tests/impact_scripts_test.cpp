#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/creature_action_controller.h"
#include "rules/effects/effect_damage.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_impact_barrier.h"
#include "rules/spells/spell_impact_fireball.h"
#include "rules/spells/spell_impact_sandstorm.h"
#include "rules/spells/spell_impact_water_bullet.h"
#include "rules/spells/spell_setting.h"
#include "rules/tests/effect_kinds_test.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

// The mage casts at the rival; every impact belongs to a spell of its own.
class ImpactScriptsTest : public effect_kinds_test::EffectKindsTest {
 protected:
  template <class T>
  T* MakeImpact(const std::string& spellName, ElementType element, TacticsType tactics = TacticsType::Attack) {
    auto* impact = world().resources().Create<T>(spellName + " impact");
    auto* spell = world().resources().CreateAt<SpellSetting>("Spells/" + spellName, spellName);
    spell->title = LocalizedText(spellName);
    spell->elementType = element;
    spell->tacticsType = tactics;
    spell->impactScript = impact;
    return impact;
  }
  std::shared_ptr<SpellCastInfo> Cast(SpellImpactScript* impact, int bonusPower, Creature* target) {
    return std::make_shared<SpellCastInfo>(mage, target, impact->Spell(), bonusPower);
  }
  std::shared_ptr<SpellCastInfo> Land(SpellImpactScript* impact, int bonusPower, Creature* target) {
    std::shared_ptr<SpellCastInfo> cast = Cast(impact, bonusPower, target);
    impact->ApplySpellImpact(target, mage, cast);
    return cast;
  }
  // "<ImpactSingle>|<ImpactTotal>|<ImpactCount>|<Duration>" for a cast of that bonus power.
  std::string Tags(SpellImpactScript* impact, int bonusPower) {
    return impact->GetSpellCastDescription("<ImpactSingle>|<ImpactTotal>|<ImpactCount>|<Duration>",
                                           *Cast(impact, bonusPower, rival));
  }

  SpellImpactBarrier* barrier = MakeImpact<SpellImpactBarrier>("earth_in_barrier", ElementType::Earth, TacticsType::Defence);
  SpellImpactSandstorm* sandstorm = MakeImpact<SpellImpactSandstorm>("earth_out_sandstorm", ElementType::Earth);
  SpellImpactFireball* fireball = MakeImpact<SpellImpactFireball>("fire_out_flame", ElementType::Fire);
  SpellImpactWaterBullet* wave = MakeImpact<SpellImpactWaterBullet>("water_out_wave", ElementType::Water);
};

TEST_F(ImpactScriptsTest, EachImpactsNumbersFollowThePower) {
  struct Case {
    const SpellImpactScript* impact;
    int power;
    int singleDamage;
  };
  for (const Case& c : {Case{fireball, 5, 16}, Case{sandstorm, 5, 13}, Case{wave, 3, 3}, Case{wave, 7, 3},
                        Case{fireball, 3, 12}, Case{sandstorm, 7, 17}}) {
    EXPECT_EQ(c.impact->GetSingleImpactDamageByPower(c.power), c.singleDamage) << c.impact->name() << " at " << c.power;
  }
  EXPECT_EQ(wave->GetImpactCountByPower(6), 6);
  EXPECT_EQ(barrier->GetDamageReductionPerHitByPower(5), 8);
}

TEST_F(ImpactScriptsTest, TheTagsOfADescriptionBecomeTheImpactsNumbers) {
  struct Case {
    SpellImpactScript* impact;
    int bonusPower;
    const char* text;
  };
  for (const Case& c : {
           Case{barrier, 2, "<b>8</b>|<b></b>|<b></b>|<b>8</b>"},
           Case{sandstorm, 2, "<b>13</b>|<b></b>|<b></b>|<b>8</b>"},
           Case{fireball, 2, "<b>16</b>|<b></b>|<b></b>|<b></b>"},
           Case{wave, 2, "<b>3</b>|<b>15</b>|<b>5</b>|<b></b>"},
           Case{wave, 0, "<b>3</b>|<b>9</b>|<b>3</b>|<b></b>"},
       }) {
    EXPECT_EQ(Tags(c.impact, c.bonusPower), c.text) << c.impact->name() << " +" << c.bonusPower;
  }
}

// One hit of the spell's element, kind and shake, through the target's effects.
TEST_F(ImpactScriptsTest, ADamageSpellHitsWithItsElementKindAndShake) {
  struct Case {
    SpellImpactScript* impact;
    int bonusPower;
    int damage;
    ElementType element;
    HitTypes hitType;
    float shake;
  };
  std::shared_ptr<EffectDamage> hit;
  float shaken = 0;
  rival->Stats()->Damaged.Add([&](auto*, int, auto effect, auto) { hit = std::dynamic_pointer_cast<EffectDamage>(effect); });
  rival->Stats()->DamageShaked.Add([&](float intensity) { shaken = intensity; });
  for (const Case& c : {
           Case{sandstorm, 2, 13, ElementType::Earth, HitTypes::SandHit, 0.5f},
           Case{fireball, 2, 16, ElementType::Fire, HitTypes::FireHit, 1},
           Case{wave, 4, 3, ElementType::Water, HitTypes::WaveHit, 1},
       }) {
    const int before = Hp(rival);
    const auto cast = Land(c.impact, c.bonusPower, rival);
    EXPECT_EQ(before - Hp(rival), c.damage) << c.impact->name();
    ASSERT_TRUE(hit) << c.impact->name();
    EXPECT_EQ(hit->damageElement, c.element) << c.impact->name();
    EXPECT_EQ(hit->hitType, c.hitType) << c.impact->name();
    EXPECT_EQ(hit->damageDelay, 0) << c.impact->name();
    EXPECT_EQ(shaken, c.shake) << c.impact->name();
    hit = nullptr;
  }
  // Nothing happens without a target.
  sandstorm->ApplySpellImpact(nullptr, mage, Cast(sandstorm, 0, nullptr));
}

// A durable spell puts its effect on the target, lasting 3 + P rounds.
TEST_F(ImpactScriptsTest, ADurableSpellPutsItsEffectOnTheTargetForItsDuration) {
  struct Case {
    SpellImpactScript* impact;
    int bonusPower;
    EffectType type;
    int power;
  };
  for (const Case& c : {
           Case{barrier, 0, EffectType::Barrier, 6},
           Case{barrier, 3, EffectType::Barrier, 9},
       }) {
    std::shared_ptr<EffectChangeReason> reason;
    const auto handler = mage->Effects()->EffectApplied.Add([&](auto*, auto, auto applied) { reason = applied; });
    const auto cast = Land(c.impact, c.bonusPower, mage);
    mage->Effects()->EffectApplied.Remove(handler);
    const auto effect = mage->Effects()->GetEffectOfType(c.type);
    ASSERT_TRUE(effect) << c.impact->name();
    EXPECT_EQ(effect->Power(), c.power) << c.impact->name();
    ASSERT_TRUE(reason);
    EXPECT_EQ(reason->reasonType, Reason::Spell);
    EXPECT_EQ(reason->spellCastInfo, cast);
    mage->Effects()->RemoveEffect(effect, Because(Reason::TimeElapse));
  }
}

// Each cast of a wave lands one hit.
TEST_F(ImpactScriptsTest, AWaveSplitIntoFiveCastsHitsFiveTimes) {
  wave->Spell()->castsByPower = engine::AnimationCurve::Constant(1, 7, 5);
  mage->ActionController().SetInstant(true);
  mage->CastSpell(Cast(wave, 2, rival));
  Tick();
  EXPECT_THAT(journal, ElementsAre("Rival takes 3", "Rival takes 3", "Rival takes 3", "Rival takes 3", "Rival takes 3"));
}

}  // namespace
}  // namespace wx
