/*
 * Checks how a shield spell turns its power into defence, duration and preview text, and how the
 * shield it leaves answers later casts. The fixture joins one spell, one impact and one effect
 * setting, so a cast goes from the spell through the impact to an effect held by the target. Power
 * is 3 plus the cast's bonus, and with the default numbers the duration is 3 plus that power. The
 * shield then takes the duration as its own power, from which its defence is reckoned.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/creature.h"
#include "engine/testing/fixture.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_setting.h"
#include "rules/effects/effect_shield.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_impact_shield.h"
#include "rules/spells/spell_setting.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

class SpellImpactsTest : public engine::testing::EngineTest {
 protected:
  // The member initialisers below run before this body, so the spell, the impact and both
  // creatures already exist here. The creatures must know each other, because a shield reacts to
  // casts by its owner's opponent.
  SpellImpactsTest() {
    caster->opponent = opponent;
    opponent->opponent = caster;
    shieldSpell->impactScript = shieldImpact;
    shieldSpell->tacticsType = TacticsType::Defence;
    shieldSpell->elementType = ElementType::Metal;
    // The shield reads its numbers through its effect setting.
    auto* setting = world().resources().CreateAt<EffectSetting>("Effects/shield", "shield");
    setting->type = EffectType::Shield;
    setting->spellImpactScript = shieldImpact;
  }
  std::shared_ptr<SpellCastInfo> Cast(SpellSetting* spell, int bonusPower, Creature* target) {
    return std::make_shared<SpellCastInfo>(caster, target, spell, bonusPower);
  }

  SpellSetting* shieldSpell = world().resources().CreateAt<SpellSetting>("Spells/metal_in_shield", "metal_in_shield");
  SpellImpactShield* shieldImpact = world().resources().Create<SpellImpactShield>("shield impact");
  Creature* caster = Make("Caster")->AddComponent<Creature>();
  Creature* opponent = Make("Opponent")->AddComponent<Creature>();
};

TEST_F(SpellImpactsTest, TagsOfTheDescriptionBecomeTheImpactsNumbersInBold) {
  // Bonus 2 makes power 5: defence 5 + 5 = 10, duration 3 + 5 = 8, count 5. A known tag is
  // replaced wherever it occurs. The shield has no total, so that tag leaves an empty bold pair,
  // while the unknown last tag is kept.
  shieldSpell->descriptionFormat = LocalizedText(
      "Defence <ImpactSingle> for <Duration> rounds, <ImpactCount> times <ImpactCount>; <ImpactTotal> <Other>");
  // A cast with a target opens its preview with it.
  EXPECT_THAT(
      Cast(shieldSpell, 2, caster)->Description(),
      ::testing::StartsWith("Defence <b>10</b> for <b>8</b> rounds, <b>5</b> times <b>5</b>; <b></b> <Other>\n"));
  // The spell's own text assumes power 3: defence 8, duration 6, count 3. There is no cast here,
  // so no target line follows.
  EXPECT_EQ(shieldSpell->Description(),
            "Defence <b>8</b> for <b>6</b> rounds, <b>3</b> times <b>3</b>; <b></b> <Other>");
  EXPECT_EQ(shieldImpact->FillDescriptionTags("", 0), "");
  // Without an impact script the text stays as it is.
  shieldSpell->impactScript = nullptr;
  EXPECT_EQ(shieldSpell->Description(),
            "Defence <ImpactSingle> for <Duration> rounds, <ImpactCount> times <ImpactCount>; <ImpactTotal> <Other>");
  EXPECT_EQ(SpellCastInfo(caster, caster, nullptr, 0).Description(), "");
}

TEST_F(SpellImpactsTest, ADurableEffectLastsItsBasePlusItsShareOfThePowerRoundedUp) {
  struct Case {
    float durationByPower;
    int power;
    int duration;
  };
  // The share is rounded up before it joins the base of 3: 0.5 * 3 = 1.5 becomes 2 and gives 5,
  // the same as 0.5 * 4 = 2.
  for (const Case& c : {Case{1, 3, 6}, Case{1, 7, 10}, Case{0.5f, 3, 5}, Case{0.5f, 4, 5}, Case{0, 7, 3}}) {
    shieldImpact->durationByPower = c.durationByPower;
    EXPECT_EQ(shieldImpact->GetDurationByPower(c.power), c.duration) << c.durationByPower << " at " << c.power;
  }
  // The last case left durationByPower at 0, so the base must come back exactly. A float cannot
  // hold 2147483647 and would round it to 2147483648, which is beyond int.
  shieldImpact->durationBase = 2147483647;
  EXPECT_EQ(shieldImpact->GetDurationByPower(7), 2147483647);
  EXPECT_EQ(shieldImpact->GetDefenseByPower(3), 8);
}

TEST_F(SpellImpactsTest, AShieldImpactPutsAShieldOfItsDurationOnTheTarget) {
  std::vector<std::string> applied;
  opponent->Effects()->EffectApplied.Add(
      [&](CreatureEffectsManager*, std::shared_ptr<Effect> effect, std::shared_ptr<EffectChangeReason> reason) {
        applied.push_back(effect->ToString() + " by " + reason->spellCastInfo->ToString());
        EXPECT_EQ(reason->reasonType, EffectChangeReason::ReasonType::Spell);
      });
  shieldSpell->title = LocalizedText("Shield");
  // Bonus 4 makes power 7 and duration 3 + 7 = 10, which is the 10 in the effect's text. Defence
  // is then taken from the shield's own power: 5 + 10 = 15.
  shieldImpact->ApplySpellImpact(opponent, caster, Cast(shieldSpell, 4, opponent));
  ASSERT_THAT(applied, ElementsAre("Shield (10) by Shield p7"));
  auto shield = std::dynamic_pointer_cast<EffectShield>(opponent->Effects()->GetEffectOfType(EffectType::Shield));
  ASSERT_TRUE(shield);
  // The shield finds its impact through the effect setting, which the fixture points at this same
  // object.
  EXPECT_EQ(shield->ImpactShield(), shieldImpact);
  EXPECT_EQ(shield->Defense(), 15);
  // A cast without a target has to return quietly.
  shieldImpact->ApplySpellImpact(nullptr, caster, Cast(shieldSpell, 4, nullptr));
}

// Which casts a shield on the opponent reacts to, and which of those it blocks.
TEST_F(SpellImpactsTest, AShieldBlocksTheOpponentsSingleHitsItsDefenceReaches) {
  shieldImpact->ApplySpellImpact(opponent, opponent, Cast(shieldSpell, 0, opponent));
  auto shield = std::dynamic_pointer_cast<EffectShield>(opponent->Effects()->GetEffectOfType(EffectType::Shield));
  ASSERT_EQ(shield->Defense(), 11);  // power 6
  auto* attack = world().resources().CreateAt<SpellSetting>("Spells/attack", "attack");
  struct Case {
    SpellSetting::SpellImpactType impactType;
    ElementType element;
    bool canBlockFire;
    Creature* source;
    Creature* target;
    std::optional<int> damage;
    bool triggers;
    bool blocked;
  };
  using Impact = SpellSetting::SpellImpactType;
  for (const Case& c : {
           // Defence 11 blocks damage up to and including 11; 12 still triggers the shield but
           // goes through. Fire depends on the flag, area and inside-out hits are ignored, and so
           // is a cast by the shield's owner, whoever it aims at.
           Case{Impact::SingleHit, ElementType::Metal, true, caster, opponent, 11, true, true},
           Case{Impact::SingleHit, ElementType::Metal, true, caster, opponent, 12, true, false},
           Case{Impact::SingleHit, ElementType::Metal, true, caster, opponent, std::nullopt, true, true},
           Case{Impact::SingleHit, ElementType::Fire, true, caster, opponent, 3, true, true},
           Case{Impact::SingleHit, ElementType::Fire, false, caster, opponent, 3, false, false},
           Case{Impact::Area, ElementType::Metal, true, caster, opponent, 3, false, false},
           Case{Impact::InsideOut, ElementType::Metal, true, caster, opponent, 3, false, false},
           Case{Impact::SingleHit, ElementType::Metal, true, opponent, opponent, 3, false, false},
           Case{Impact::SingleHit, ElementType::Metal, true, opponent, caster, 3, false, false},
       }) {
    attack->impactType = c.impactType;
    attack->elementType = c.element;
    // The flag is static and outlives the shield, so each case sets it. The last cases set it to
    // true, which is the state left for later tests.
    EffectShield::SetCanBlockFireDamage(c.canBlockFire);
    SpellCastInfo cast(c.source, c.target, attack, 0);
    cast.damageOverride = c.damage;
    EXPECT_EQ(shield->WillTriggerBlockAction(&cast), c.triggers)
        << engine::EnumToString(c.impactType) << " " << engine::EnumToString(c.element);
    EXPECT_EQ(shield->CanBlock(&cast), c.blocked)
        << engine::EnumToString(c.impactType) << " " << engine::EnumToString(c.element) << " " << c.damage.value_or(0);
    // The answer is also kept on the cast and is read after both questions. A new cast for each
    // case keeps an earlier true from leaking in.
    EXPECT_EQ(cast.willBeBlocked, c.blocked);
  }
}

}  // namespace
}  // namespace wx
