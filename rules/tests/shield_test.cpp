/*
 * Plays attacks on the player's shield and checks how it blocks and pays for it, melts under fire,
 * cancels out with blazing speed, is thrown once it is full, and foretells a block in its preview
 * text. The fixture's journal collects what the effects report, in order, and with the time while
 * stamped is set. Until a test rewrites the shared shield impact, the defence seen here is 5 plus
 * the shield's power.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/curve.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_shield.h"
#include "rules/effects/effect_vine.h"
#include "rules/spells/spell_impact_fireball.h"
#include "rules/spells/spell_impact_sword.h"
#include "rules/spells/spell_impact_water_bullet.h"
#include "rules/spells/spell_text_format.h"
#include "rules/tests/effect_kinds_test.h"
#include "ui/displayers/color_palette_color.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

// The enemy attacks the player's shield.
class ShieldTest : public effect_kinds_test::EffectKindsTest {
 protected:
  // Looks the shield up anew at each call, and gives null when the creature has none.
  std::shared_ptr<EffectShield> Shield(Creature* creature) const {
    return std::dynamic_pointer_cast<EffectShield>(creature->Effects()->GetEffectOfType(EffectType::Shield));
  }
  std::shared_ptr<SpellCastInfo> Attack(SpellSetting* spell, int power) { return Cast(spell, power, enemy, player); }

  SpellSetting* sword = MakeSpell("metal_out_sword", ElementType::Metal, MakeImpact<SpellImpactSword>("sword impact"));
  SpellSetting* flame =
      MakeSpell("fire_out_flame", ElementType::Fire, MakeImpact<SpellImpactFireball>("fireball impact"));
  SpellSetting* wave =
      MakeSpell("water_out_wave", ElementType::Water, MakeImpact<SpellImpactWaterBullet>("wave impact"));
};

// Every attempt costs the shield 1 power, blocked or not; fire melts it by the cast's power.
TEST_F(ShieldTest, EachAttemptTestsTheCastsDamagePerHitAgainstTheDefenceAndPays) {
  // The power left is the start less 1 for the attempt and, for fire, less the cast's power, but
  // not below 0. A shield of 4 hit by a flame of 5 goes to 3, then to 0, and is removed; one of 7
  // hit by a flame of 3 ends at 7 - 1 - 3 = 4. Damage equal to the defence, 12 on 12, is still
  // blocked.
  struct Case {
    std::string what;
    int shield;
    SpellSetting* spell;
    int power;
    bool blocked;
    std::vector<std::string> events;
    int left;
  };
  const std::vector<Case> cases{
      {"a sword of 12 on a defence of 8", 3, sword, 3, false, {"Player Shield worked: 破防 -"}, 2},
      {"a wave of 3", 3, wave, 7, true, {"Player Shield worked: 格挡 +"}, 2},
      {"a flame of 16 on a defence of 9",
       4,
       flame,
       5,
       false,
       {"Player Shield worked: 破防 -", "Player Shield worked: 熔化金属 -", "Player Shield removed by Spell"},
       0},
      {"a flame of 12 on a defence of 12",
       7,
       flame,
       3,
       true,
       {"Player Shield worked: 格挡 +", "Player Shield worked: 熔化金属 -"},
       4},
  };
  for (const Case& c : cases) {
    // Takes off what the last pass left, so that each case starts from its own power.
    player->Effects()->RemoveEffectOfType(EffectType::Shield, Because(Reason::TimeElapse));
    const auto shield = Put<EffectShield>(player, c.shield);
    std::vector<bool> raised;
    // The event must come once for an attempt, also when the shield is pierced.
    shield->CastBlocked.Add([&](auto, bool blocked) { raised.push_back(blocked); });
    EXPECT_EQ(shield->TryToBlock(Attack(c.spell, c.power)), c.blocked) << c.what;
    EXPECT_EQ(journal, c.events) << c.what;
    EXPECT_THAT(raised, ElementsAre(c.blocked)) << c.what;
    EXPECT_EQ(shield->Power(), c.left) << c.what;
  }
  // Without defence there is no attempt.
  shieldImpact->defenseBase = -5;
  // With nothing added by power the defence stays at -5, and an attempt that is not made costs no
  // power either.
  shieldImpact->defenseByPower = 0;
  player->Effects()->RemoveEffectOfType(EffectType::Shield, Because(Reason::TimeElapse));
  const auto shield = Put<EffectShield>(player, 3);
  EXPECT_FALSE(shield->TryToBlock(Attack(wave, 3)));
  EXPECT_EQ(shield->Power(), 3);
  EXPECT_THAT(journal, ::testing::IsEmpty());
}

TEST_F(ShieldTest, ANewShieldMeetsTheBlazingSpeedOfItsOwner) {
  stamped = true;
  Put<EffectBlazingSpeed>(player, 4);
  player->Effects()->ApplyEffect(std::make_shared<EffectShield>(6), player,
                                 std::make_shared<EffectChangeReason>(Cast(shieldSpell, 3, player, player)));
  // Steps of 0.125 are exact in binary, so the clock meets 1.75 on the fourteenth step and not a
  // step later.
  RunFor(1.625f, 0.125f);
  EXPECT_THAT(journal, ::testing::IsEmpty());
  RunFor(0.125f, 0.125f);
  // The blazing speed loses the shield's 6, the shield the blazing speed's 4.
  EXPECT_THAT(journal, ElementsAre("@1.75 Player Shield worked: 熔化金属 -", "@1.75 Player BlazingSpeed worked: 灭火 -",
                                   "@1.75 Player BlazingSpeed removed by OtherEffect"));
  EXPECT_EQ(Shield(player)->Power(), 2);

  // At once in instant mode.
  stamped = false;
  // From here the meeting happens inside Put: no time is run, and 5 - 3 leaves 2.
  player->Effects()->Instant = true;
  player->Effects()->RemoveEffectOfType(EffectType::Shield, Because(Reason::TimeElapse));
  Put<EffectBlazingSpeed>(player, 3);
  Put<EffectShield>(player, 5);
  EXPECT_EQ(Shield(player)->Power(), 2);
  EXPECT_FALSE(player->Effects()->HasEffectOfType(EffectType::BlazingSpeed));
}

TEST_F(ShieldTest, AtTheTopTheShieldIsThrownAtTheOpponentForItsDefence) {
  stamped = true;
  Put<EffectVineSpiky>(enemy, 4);
  // The gain lifts the power from 9 to the top of 10, which sets the throw going. The hit is
  // journalled under the enemy, though the enemy holds no shield here.
  Put<EffectShield>(player, 9)->GainPower(1);
  RunFor(2.5f, 0.125f);
  // 15 at power 10; the throw cuts the opponent's vines by its power, 10.
  EXPECT_THAT(journal, ElementsAre("@0.5 Player Shield worked: 物极必反 -", "@0.5 Enemy Shield worked: 盾击 -",
                                   "@0.5 Enemy takes 15", "@0.5 Enemy SpikyVine worked: 伐木 -",
                                   "@0.5 Enemy SpikyVine removed by Spell", "@2 Player Shield removed by PowerMax"));

  // An opponent's shield of defence 15 blocks it, paying 1.
  stamped = false;
  // Both shields read this setting. With the share by power, the enemy's 5 would defend only 10
  // against the throw's 15; a flat 15 makes the two equal, which is enough to block.
  shieldImpact->defenseByPower = 0;
  shieldImpact->defenseBase = 15;  // the throw's 15 too
  const auto theirs = Put<EffectShield>(enemy, 5);
  Put<EffectShield>(player, 9)->GainPower(1);
  RunFor(2.5f, 0.125f);
  EXPECT_THAT(journal, ElementsAre("Player Shield worked: 物极必反 -", "Enemy Shield worked: 盾击 -",
                                   "Enemy Shield worked: 格挡 +", "Player Shield removed by PowerMax"));
  EXPECT_EQ(theirs->Power(), 4);
}

// Coloured from the caster's side: good for the caster in green, bad in red.
TEST_F(ShieldTest, ThePreviewTellsWhatTheShieldBlocksAndWhatItCosts) {
  auto* format = world().resources().CreateAt<SpellTextFormat>(SpellTextFormat::kResourcesPath, "spell_text_format");
  format->positiveColor = world().resources().Create<ColorPaletteColor>("positive");
  format->positiveColor->color = engine::Color(0, 1, 0, 1);
  format->negativeColor = world().resources().Create<ColorPaletteColor>("negative");
  format->negativeColor->color = engine::Color(1, 0, 0, 1);
  const auto good = [](const std::string& text) { return "<color=#00FF00FF>" + text + "</color>"; };
  const auto bad = [](const std::string& text) { return "<color=#FF0000FF>" + text + "</color>"; };
  // Starts at -1 so that a written 0 can be told from a value left alone.
  int blocked = -1;
  const auto shield = Put<EffectShield>(player, 3);
  auto swordCast = Attack(sword, 3);
  EXPECT_EQ(shield->GetDescriptionBlockResult(swordCast.get(), blocked),
            good("盾: 防御力 8 (破防)") + "\n" + good("盾: 法术能量 3 - 1 = 2"));
  EXPECT_EQ(blocked, 0);
  auto waveCast = Attack(wave, 5);
  EXPECT_EQ(shield->GetDescriptionBlockResult(waveCast.get(), blocked),
            bad("盾: 防御力 8 (格挡)") + "\n" + good("盾: 法术能量 3 - 1 = 2"));
  EXPECT_EQ(blocked, 1);
  // Five waves: the shield tries three of them, one power lower each time.
  wave->castsByPower = engine::AnimationCurve::Constant(1, 7, 5);
  // The cast made earlier reads the new curve too. Its waves of 3 meet defences of 8, 7 and 6,
  // then the shield is at 0 and the last two get through. The shield itself keeps its 3, as a
  // preview spends nothing.
  EXPECT_EQ(shield->GetDescriptionBlockResult(waveCast.get(), blocked),
            bad("盾: 3/5波浪被格挡") + "\n" + good("盾: 法术能量 3 - 3 = <b>0</b>") + "\n" + bad("2波浪击中对手"));
  EXPECT_EQ(blocked, 3);
  // Fire melts instead.
  auto flameCast = Attack(flame, 5);
  // The loss shown stops at the power there is: 3, though the flame has 5.
  EXPECT_EQ(shield->GetDescriptionBlockResult(flameCast.get(), blocked),
            good("盾: 防御力 8 (破防)") + "\n" + good("熔化金属\n盾: 法术能量 3 - 3 = <b>0</b>"));
  // The power is passed in and out: 6 goes in and 6 - 4 = 2 comes back.
  int power = 6;
  EXPECT_EQ(EffectShield::GetDescriptionMeltByFire(false, power, 4), bad("熔化金属\n盾: 法术能量 6 - 4 = 2"));
  EXPECT_EQ(power, 2);
  // Without defence, nothing.
  shieldImpact->defenseBase = -3;
  // A base of -3 plus the power's 3 makes a defence of 0, which already counts as none.
  EXPECT_EQ(shield->GetDescriptionBlockResult(waveCast.get(), blocked), "");
  EXPECT_EQ(blocked, 0);
}

}  // namespace
}  // namespace wx
