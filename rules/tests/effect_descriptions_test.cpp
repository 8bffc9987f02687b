/*
 * Checks the preview texts and hit point changes that effects announce before anything happens.
 * The tests ask an effect, or a static helper of its class, for a description and compare it with
 * pieces coloured by Good and Bad, which depend on whose side gains. The previews leave the power
 * of the effect itself untouched, while numbers passed by reference are changed, so that a caller
 * can carry the result into the next preview. A power past 9 adds what the maximum does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rules/effects/effect_barrier.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_gain_power_description.h"
#include "rules/effects/effect_shield.h"
#include "rules/effects/effect_vine.h"
#include "rules/spells/spell_impact_sword.h"
#include "rules/tests/previews_test.h"

namespace wx {
namespace {

using EffectDescriptionsTest = previews_test::PreviewsTest;

// Past 9 the line goes on with what the maximum does, in the colour of the maximum.
TEST_F(EffectDescriptionsTest, AGainShowsThePowerLineAndWhatTheMaximumWouldDo) {
  const auto barrier = Put<EffectBarrier>(player, 7);
  // The two flags colour separately: the first the power line, the second the part about the
  // maximum. 7 + 3 = 10 passes 9, so the owner stands to lose 10 hit points.
  const EffectGainPowerDescription toTheTop = barrier->GetDescriptionGainPower(7, 3, true, false);
  EXPECT_EQ(toTheTop.ToString(),
            Good("甲: 法术能量 7 + 3 = <b>10</b>") + Bad(" (>9)\n物极必反: 甲覆盖全身造成窒息伤害。 (伤害值 10)"));
  EXPECT_EQ(toTheTop.effectOwnerHpMod, -10);
  EXPECT_EQ(toTheTop.effectOwnerOpponentHpMod, 0);

  // The starting power is the argument 2, not the barrier's own 7. The sum of 5 does not pass 9,
  // so there is neither a maximum text nor a hit point change.
  const EffectGainPowerDescription below = barrier->GetDescriptionGainPower(2, 3, true, false);
  EXPECT_EQ(below.ToString(), Good("甲: 法术能量 2 + 3 = 5"));
  EXPECT_FALSE(below.HasHpMod());

  // A merge puts its head in front, from the effect's own power.
  const EffectGainPowerDescription merge = barrier->GetDescriptionMerge(3, false, true);
  // The flags are the reverse of the first call, so the power line is bad and the maximum good.
  EXPECT_EQ(merge.ToString(), Good("融合现有的 甲\n") + Bad("甲: 法术能量 7 + 3 = <b>10</b>") +
                                  Good(" (>9)\n物极必反: 甲覆盖全身造成窒息伤害。 (伤害值 10)"));
  EXPECT_EQ(merge.effectOwnerHpMod, -10);
}

TEST_F(EffectDescriptionsTest, EachKindTellsWhatItsMaximumDoesToWhom) {
  Put<EffectShield>(player, 3);
  // The shield has to sit on a creature, because its maximum is aimed at the owner's opponent. The
  // other effects in the table are described without an owner.
  const auto thrower = std::dynamic_pointer_cast<EffectShield>(player->Effects()->GetEffectOfType(EffectType::Shield));
  struct Case {
    std::string what;
    std::shared_ptr<Effect> effect;
    int maxedPower;
    std::string description;
    int ownerHpMod;
    int opponentHpMod;
  };
  // For the barrier, the fire and the two vines the hit point change equals the maxed power, a
  // loss except for the thorn vine, which heals. The shield differs: at power 10 it deals 15, and
  // to the opponent. A plain Effect has no maximum and gives an empty text with zeros.
  const std::vector<Case> cases{
      {"barrier", std::make_shared<EffectBarrier>(1), 10, "甲覆盖全身造成窒息伤害。 (伤害值 10)", -10, 0},
      {"blazing speed", std::make_shared<EffectBlazingSpeed>(1), 12, "火势失控造成伤害。 (伤害值 12)", -12, 0},
      {"healing tree", std::make_shared<EffectVineHeal>(1), 10, "树结出毒果造成伤害。 (伤害值 10)", -10, 0},
      {"thorn vine", std::make_shared<EffectVineSpiky>(1), 11, "结下生命之果, 恢复生命。 (恢复生命值 11)", 11, 0},
      // Thrown at an opponent without effects: nothing more to say.
      {"shield", thrower, 10, "盾飞出攻击对手 (伤害值 15)", 0, -15},
      {"frozen", std::make_shared<Effect>(EffectType::Frozen, EffectDurationType::Temporary, 1), 10, "", 0, 0},
  };
  for (const Case& c : cases) {
    const EffectGainPowerDescription maximum = c.effect->GetDescriptionPowerMaxEffect(c.maxedPower);
    EXPECT_EQ(maximum.description, c.description) << c.what;
    EXPECT_EQ(maximum.effectOwnerHpMod, c.ownerHpMod) << c.what;
    EXPECT_EQ(maximum.effectOwnerOpponentHpMod, c.opponentHpMod) << c.what;
  }
  // The throw meets the opponent's barrier as a metal hit of the defence at that power.
  Put<EffectBarrier>(enemy, 2);
  // The same shield now gives a longer text, so the opponent's effects are read at the time of the
  // call. The barrier of 2 takes 5 off the 15, leaving 10, and would drop to 1.
  EXPECT_EQ(
      thrower->GetDescriptionPowerMaxEffect(10).description,
      "盾飞出攻击对手 (伤害值 15)\n" + Bad("甲: 减免伤害值 5") + "\n甲: 法术能量 2 - 1 = 1\n" + Bad("最终伤害值 10"));
}

TEST_F(EffectDescriptionsTest, HitPointLinesAreGoodWhenTheCasterGainsOrTheOtherSideLoses) {
  EXPECT_EQ((EffectGainPowerDescription{"", -10, 0}.GetHpModDescription(true)), Bad("受到10点伤害"));
  // The flag tells whether the owner is the caster. The owner's line comes first, and the
  // opponent's loss counts as good for the caster; with the flag off both colours turn round.
  EXPECT_EQ((EffectGainPowerDescription{"", 4, -6}.GetHpModDescription(true)),
            Good("恢复4点生命") + "\n" + Good("受到6点伤害"));
  EXPECT_EQ((EffectGainPowerDescription{"", 4, -6}.GetHpModDescription(false)),
            Bad("恢复4点生命") + "\n" + Bad("受到6点伤害"));
  EXPECT_EQ((EffectGainPowerDescription{"", 0, 3}.GetHpModDescription(true)), Bad("恢复3点生命"));
  // A change of 0 gets no line, so two zeros give an empty text.
  EXPECT_EQ((EffectGainPowerDescription{"", 0, 0}.GetHpModDescription(true)), "");

  EffectGainPowerDescription first{"a", -2, 1};
  // Combining joins the texts with a line break and adds the changes side by side: -2 - 3 = -5 and
  // 1 + 4 = 5.
  first.CombineWith({"b", -3, 4});
  EXPECT_EQ(first.ToString(), "a\nb");
  EXPECT_EQ(first.effectOwnerHpMod, -5);
  EXPECT_EQ(first.effectOwnerOpponentHpMod, 5);
}

TEST_F(EffectDescriptionsTest, TheImpactTagShowsTheKindsNumberInBold) {
  // The tag stands twice here, to show that both places are filled.
  EffectSetting::GetByEffectType(EffectType::Barrier)->description =
      LocalizedText("每次受击减免<Impact>点, 最多<Impact>点");
  EffectSetting::GetByEffectType(EffectType::Shield)->description = LocalizedText("防御<Impact>");
  EffectSetting::GetByEffectType(EffectType::HealVine)->description = LocalizedText("恢复<Impact>点 <Other>");
  EffectSetting::GetByEffectType(EffectType::SpikyVine)->description = LocalizedText("荆棘缠身");
  // The number is what the effect does at its power, which need not be the power itself: a barrier
  // of 2 gives 5 and a shield of 3 gives 8, but a tree of 4 gives 4. Tags other than Impact stay
  // in the text as they are.
  EXPECT_EQ(Put<EffectBarrier>(player, 2)->Description(), "每次受击减免<b>5</b>点, 最多<b>5</b>点");
  EXPECT_EQ(Put<EffectShield>(player, 3)->Description(), "防御<b>8</b>");
  EXPECT_EQ(Put<EffectVineHeal>(player, 4)->Description(), "恢复<b>4</b>点 <Other>");
  EXPECT_EQ(std::make_shared<EffectVineSpiky>(4)->Description(), "荆棘缠身");
  // No description was set for this type, so the text is empty.
  EXPECT_EQ(Put<EffectBlazingSpeed>(enemy, 4)->Description(), "");
}

TEST_F(EffectDescriptionsTest, BarrierPreviews) {
  const auto barrier = Put<EffectBarrier>(player, 2);
  int damage = 4;
  // The text names the full reduction of 5 although the hit is only 4; the damage, passed by
  // reference, stops at 0 instead of going to -1.
  EXPECT_EQ(barrier->GetDescriptionDamageReduction(damage), Bad("甲: 减免伤害值 5") + "\n甲: 法术能量 2 - 1 = 1");
  EXPECT_EQ(damage, 0);
  EXPECT_EQ(barrier->FormatTextDamageReduction("防御2/5波浪", 6), Bad("甲: 防御2/5波浪 (减免伤害值 6)"));
  // Water of 3 can wash off no more than the barrier's 2. The next call starts from 2 again, since
  // a preview does not spend the power.
  EXPECT_EQ(barrier->GetDescriptionWateringToMud(false, 3), Bad("冲刷掉土\n甲: 法术能量 2 - 2 = <b>0</b>"));
  EXPECT_EQ(barrier->GetDescriptionWateringToMud(true, 1), Good("冲刷掉土\n甲: 法术能量 2 - 1 = 1"));

  int power = 5;
  // Both sides lose the smaller of the two powers, here 3. The static form works on the caller's
  // number and writes the remaining 2 back, while the member form below starts from the barrier's
  // own 2.
  EXPECT_EQ(EffectBarrier::GetDescriptionCrackByVine(power, false, EffectType::SpikyVine, 3),
            Bad("木破土: 消耗“荆棘”以降低“甲”的法术能量，二者无法共存。") +
                "\n甲: 法术能量 5 - 3 = 2\n荆棘: 法术能量 3 - 3 = <b>0</b>");
  EXPECT_EQ(power, 2);
  // A thorn of power 4 cast at the opponent's barrier.
  EXPECT_EQ(barrier->GetDescriptionCrackByVine(EffectType::SpikyVine, *Cast(thorn, 4, enemy, player)),
            Good("木破土: 消耗“荆棘”以降低“甲”的法术能量，二者无法共存。") +
                "\n甲: 法术能量 2 - 2 = <b>0</b>\n荆棘: 法术能量 4 - 2 = 2");

  // 4 + 5 = 9 is not yet past the limit, so no maximum follows; 6 + 5 = 11 below is, and costs the
  // owner 11.
  EffectGainPowerDescription absorb = barrier->GetDescriptionAbsorbSandstorm(4, 5);
  EXPECT_EQ(absorb.ToString(), Bad("甲: 吸收沙土能量") + "\n" + Bad("甲: 法术能量 4 + 5 = 9"));
  EXPECT_FALSE(absorb.HasHpMod());
  absorb = barrier->GetDescriptionAbsorbSandstorm(6, 5);
  EXPECT_EQ(absorb.ToString(), Bad("甲: 吸收沙土能量") + "\n" + Bad("甲: 法术能量 6 + 5 = <b>11</b>") +
                                   Good(" (>9)\n物极必反: 甲覆盖全身造成窒息伤害。 (伤害值 11)"));
  EXPECT_EQ(absorb.effectOwnerHpMod, -11);
}

TEST_F(EffectDescriptionsTest, BlazingSpeedPreviews) {
  int power = 2;
  // The loss is capped at the power there is: 5 against 2 leaves 0, not -3, and the caller's
  // number is updated.
  EXPECT_EQ(EffectBlazingSpeed::GetDescriptionExtinguish(true, power, 5), Good("灭火\n火: 法术能量 2 - 2 = <b>0</b>"));
  EXPECT_EQ(power, 0);
  const auto fire = Put<EffectBlazingSpeed>(player, 3);
  EXPECT_EQ(fire->GetDescriptionExtinguish(false, 1), Bad("灭火\n火: 法术能量 3 - 1 = 2"));
  // Asking the effect itself changes nothing: the text ends at 2, but the power is still 3.
  EXPECT_EQ(fire->Power(), 3);

  // The owner's own tree burnt is bad; the fire growing on it good for the owner.
  EffectGainPowerDescription burn = fire->GetDescriptionBurnVine(false, EffectType::HealVine, 4);
  EXPECT_EQ(burn.ToString(), Bad("焚烧: 增加“火”法术能量，“树”法术消失。") + "\n" + Good("火: 法术能量 3 + 4 = 7"));
  // The flag colours the burning; the growth of the fire gets the opposite colour, and the maximum
  // turns round once more because it hurts the fire's owner. 3 + 7 = 10 passes 9.
  burn = fire->GetDescriptionBurnVine(true, EffectType::HealVine, 7);
  EXPECT_EQ(burn.ToString(), Good("焚烧: 增加“火”法术能量，“树”法术消失。") + "\n" +
                                 Bad("火: 法术能量 3 + 7 = <b>10</b>") +
                                 Good(" (>9)\n物极必反: 火势失控造成伤害。 (伤害值 10)"));
  EXPECT_EQ(burn.effectOwnerHpMod, -10);
}

TEST_F(EffectDescriptionsTest, VinePreviews) {
  SpellSetting* sword = MakeSpell("metal_out_sword", ElementType::Metal, MakeImpact<SpellImpactSword>("sword impact"));
  const auto tree = Put<EffectVineHeal>(player, 4);
  const auto thornVine = Put<EffectVineSpiky>(enemy, 4);
  struct Case {
    std::string what;
    std::string text;
    std::string expected;
  };
  // The texts are built together while the table is filled, from the same tree and thorn of 4, so
  // one preview that changed a power would spoil those after it. Cuts and rival growth take the
  // smaller power: a sword of 5 removes 4, one of 3 leaves 1. The flag means opposite things for
  // the two vines when they burn, since a tree helps its bearer and a thorn harms it.
  const std::vector<Case> cases{
      {"the opponent's tree burnt", tree->GetDescriptionBreakByBurn(true), Good("树: 焚烧")},
      {"one's own tree burnt", tree->GetDescriptionBreakByBurn(false), Bad("树: 焚烧")},
      {"one's own thorn burnt", thornVine->GetDescriptionBreakByBurn(false), Good("荆棘: 焚烧")},
      {"a tree cut by a sword of 5", tree->GetDescriptionBreakByCut(*Cast(sword, 5, enemy, player)),
       Good("树: 伐木\n树: 法术能量 4 - 4 = <b>0</b>")},
      {"a thorn cut by a sword of 3", thornVine->GetDescriptionBreakByCut(*Cast(sword, 3, player, enemy)),
       Bad("荆棘: 伐木\n荆棘: 法术能量 4 - 3 = 1")},
      {"one's own tree watered past the top", tree->GetDescriptionWatering(false, 7),
       Good("树: 吸水生长") + "\n" + Good("树: 法术能量 4 + 7 = <b>11</b>") +
           Bad(" (>9)\n物极必反: 树结出毒果造成伤害。 (伤害值 11)")},
      {"the opponent's thorn watered", thornVine->GetDescriptionWatering(true, 2),
       Good("荆棘: 吸水生长") + "\n" + Good("荆棘: 法术能量 4 + 2 = 6")},
      {"a stronger thorn against one's own tree",
       tree->GetDescriptionBreakByExclusiveGrowth(false, 6, EffectType::SpikyVine),
       "竞争生长: 消耗“荆棘”以降低“树”的法术能量，二者无法共存。\n" + Bad("树: 法术能量 4 - 4 = <b>0</b>") + "\n" +
           Good("荆棘: 法术能量 6 - 4 = 2")},
      {"a weaker tree against the opponent's thorn",
       thornVine->GetDescriptionBreakByExclusiveGrowth(true, 3, EffectType::HealVine),
       "竞争生长: 消耗“树”以降低“荆棘”的法术能量，二者无法共存。\n" + Bad("荆棘: 法术能量 4 - 3 = 1") + "\n" +
           Good("树: 法术能量 3 - 3 = <b>0</b>")},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;

  int damage = 10;
  // The tree's whole power goes into the hit, 10 + 4 = 14, written back through the reference. The
  // cast's own power of 3 does not enter the sum.
  EXPECT_EQ(tree->GetDescriptionCombust(damage, *Cast(sword, 3, enemy, player)),
            Good("造成火焰伤害，“树”法术消失。 (伤害值 4)"));
  EXPECT_EQ(damage, 14);
}

}  // namespace
}  // namespace wx
