#include <gtest/gtest.h>

#include <string>

#include "engine/math/curve.h"
#include "rules/effects/effect_barrier.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_shield.h"
#include "rules/effects/effect_vine.h"
#include "rules/spells/spell_impact_fireball.h"
#include "rules/spells/spell_impact_sword.h"
#include "rules/spells/spell_impact_water_bullet.h"
#include "rules/tests/previews_test.h"

namespace wx {
namespace {

// The enemy attacks the player; the player casts its "in" spells on itself.
class SpellCastPreviewsTest : public previews_test::PreviewsTest {
 protected:
  SpellCastPreviewsTest() {
    barrierSpell->descriptionFormat = LocalizedText("土甲<ImpactSingle>");
    sandstorm->descriptionFormat = LocalizedText("沙暴<ImpactSingle>");
    haste->descriptionFormat = LocalizedText("火速<Duration>");
    shieldSpell->descriptionFormat = LocalizedText("金盾<ImpactSingle>");
    thorn->descriptionFormat = LocalizedText("荆棘<ImpactSingle>");
    tree->descriptionFormat = LocalizedText("树<ImpactSingle>");
  }
  std::string Attack(SpellSetting* spell, int power) const { return Cast(spell, power, enemy, player)->Description(); }
  std::string OnSelf(SpellSetting* spell, int power) const { return Cast(spell, power, player, player)->Description(); }

  SpellSetting* sword = Described(
      MakeSpell("metal_out_sword", ElementType::Metal, MakeImpact<SpellImpactSword>("sword")), "剑气<ImpactSingle>");
  SpellSetting* flame = Described(
      MakeSpell("fire_out_flame", ElementType::Fire, MakeImpact<SpellImpactFireball>("flame")), "火球<ImpactSingle>");
  SpellSetting* wave =
      Described(MakeSpell("water_out_wave", ElementType::Water, MakeImpact<SpellImpactWaterBullet>("wave")),
                "<ImpactCount>道波浪, 每道<ImpactSingle>点");

 private:
  static SpellSetting* Described(SpellSetting* spell, const std::string& description) {
    spell->descriptionFormat = LocalizedText(description);
    return spell;
  }
};

TEST_F(SpellCastPreviewsTest, WithoutATargetThePreviewIsTheDescriptionAtTheCastsPower) {
  Put<EffectBarrier>(player, 2);
  EXPECT_EQ(sword->Description(), "剑气<b>12</b>");
  EXPECT_EQ(flame->Description(), "火球<b>12</b>");
  EXPECT_EQ(barrierSpell->Description(), "土甲<b>6</b>");
  EXPECT_EQ(shieldSpell->Description(), "金盾<b>8</b>");
  // The water spells close with their whole damage, as good as it is.
  EXPECT_EQ(wave->Description(), "<b>3</b>道波浪, 每道<b>3</b>点\n最终伤害值 9");
  // A target without effects adds nothing to the attacks.
  EXPECT_EQ(Cast(flame, 4, player, enemy)->Description(), "火球<b>14</b>");
  EXPECT_EQ(Cast(sword, 4, player, enemy)->Description(), "剑气<b>13</b>");
  EXPECT_EQ(Cast(sandstorm, 4, player, enemy)->Description(), "沙暴<b>11</b>");
}

TEST_F(SpellCastPreviewsTest, ABlockedSwordShowsTheBlockAndNothingElse) {
  Put<EffectBarrier>(player, 2);
  Put<EffectVineHeal>(player, 4);
  const auto shield = Put<EffectShield>(player, 7);
  EXPECT_EQ(Attack(sword, 3), "剑气<b>12</b>\n" + Bad("盾: 防御力 12 (格挡)") + "\n" + Good("盾: 法术能量 7 - 1 = 6") +
                                  "\n" + Bad("最终伤害值 0"));
  // A weaker shield lets it through to the barrier, which lessens it, and to the tree, which it cuts.
  shield->LosePower(4);
  EXPECT_EQ(Attack(sword, 3), "剑气<b>12</b>\n" + Good("盾: 防御力 8 (破防)") + "\n" + Good("盾: 法术能量 3 - 1 = 2") +
                                  "\n" + Bad("甲: 减免伤害值 5") + "\n甲: 法术能量 2 - 1 = 1\n" +
                                  Good("树: 伐木\n树: 法术能量 4 - 3 = 1") + "\n" + Bad("最终伤害值 7"));
}

TEST_F(SpellCastPreviewsTest, AWaveCountsTheHitsTheBarrierLessens) {
  Put<EffectBarrier>(player, 2);
  // Two of the five hits of 3 meet reductions of 5 and 4.
  EXPECT_EQ(Attack(wave, 5), "<b>5</b>道波浪, 每道<b>3</b>点\n" + Bad("甲: 防御2/5波浪 (减免伤害值 6)") + "\n" +
                                 Good("甲: 法术能量 2 - 2 = <b>0</b>") + "\n" + Bad("最终伤害值 9"));
  // Watered past its top, the opponent's tree poisons its owner on top of the hits.
  player->Effects()->RemoveEffectOfType(EffectType::Barrier, Because(Reason::TimeElapse));
  const auto tree = Put<EffectVineHeal>(player, 8);
  EXPECT_EQ(Attack(wave, 3), "<b>3</b>道波浪, 每道<b>3</b>点\n" + Bad(tree->GetDescriptionWatering(true, 3)) + "\n" +
                                 Good("最终伤害值 20"));
  EXPECT_EQ(tree->GetDescriptionWatering(true, 3), Bad("树: 吸水生长") + "\n" + Bad("树: 法术能量 8 + 3 = <b>11</b>") +
                                                       Good(" (>9)\n物极必反: 树结出毒果造成伤害。 (伤害值 11)"));
}

TEST_F(SpellCastPreviewsTest, AWaveBlockedInPartWatersAThornPastItsTop) {
  wave->castsByPower = engine::AnimationCurve::Constant(1, 7, 5);
  Put<EffectVineSpiky>(player, 8);
  Put<EffectShield>(player, 3);
  // Three waves blocked, two reach the thorn, whose fruit of life then heals more than they hurt.
  EXPECT_EQ(Attack(wave, 5), "<b>5</b>道波浪, 每道<b>3</b>点\n" + Bad("盾: 3/5波浪被格挡") + "\n" +
                                 Good("盾: 法术能量 3 - 3 = <b>0</b>") + "\n" + Bad("2波浪击中对手") + "\n" +
                                 Good(Good("荆棘: 吸水生长") + "\n" + Good("荆棘: 法术能量 8 + 2 = <b>10</b>") +
                                      Bad(" (>9)\n物极必反: 结下生命之果, 恢复生命。 (恢复生命值 10)")) +
                                 "\n" + Bad("最终恢复生命值 4"));
}

TEST_F(SpellCastPreviewsTest, AFlameBurnsVinesAndFuelsBlazingSpeed) {
  Put<EffectVineHeal>(player, 4);
  EXPECT_EQ(Attack(flame, 3), "火球<b>12</b>\n" + Good("树: 焚烧") + "\n" +
                                  Good("造成火焰伤害，“树”法术消失。 (伤害值 4)") + "\n" + Good("最终伤害值 16"));
  // Once a line is added the final damage follows, even when it is the flame's own.
  const auto fire = Put<EffectBlazingSpeed>(enemy, 2);
  EXPECT_EQ(Cast(flame, 3, player, enemy)->Description(),
            "火球<b>12</b>\n" + Good("融合现有的 火\n") + Good("火: 法术能量 3 + 2 = 5") + "\n最终伤害值 12");
  // A fire fuelled past its top burns its owner too.
  fire->GainPower(6);
  EXPECT_EQ(Cast(flame, 3, player, enemy)->Description(),
            "火球<b>12</b>\n" + Good("融合现有的 火\n") + Good("火: 法术能量 3 + 8 = <b>11</b>") +
                Bad(" (>9)\n物极必反: 火势失控造成伤害。 (伤害值 11)") + "\n" + Good("最终伤害值 23"));
}

TEST_F(SpellCastPreviewsTest, ASandstormMeetsTheBarrierThatTakesItsPowerIn) {
  const auto barrier = Put<EffectBarrier>(player, 2);
  EXPECT_EQ(Attack(sandstorm, 3), "沙暴<b>9</b>\n" + Bad("甲: 减免伤害值 5") + "\n甲: 法术能量 2 - 1 = 1\n" +
                                      Bad("甲: 吸收沙土能量") + "\n" + Bad("甲: 法术能量 1 + 3 = 4") + "\n" +
                                      Bad("最终伤害值 4"));
  // Taking in more than it can hold suffocates its owner.
  barrier->GainPower(6);
  EXPECT_EQ(Attack(sandstorm, 3), "沙暴<b>9</b>\n" + Bad("甲: 减免伤害值 11") + "\n甲: 法术能量 8 - 1 = 7\n" +
                                      Bad("甲: 吸收沙土能量") + "\n" + Bad("甲: 法术能量 7 + 3 = <b>10</b>") +
                                      Good(" (>9)\n物极必反: 甲覆盖全身造成窒息伤害。 (伤害值 10)") + "\n" +
                                      Good("最终伤害值 10"));
}

TEST_F(SpellCastPreviewsTest, ABarrierMergesCracksOrFails) {
  const auto barrier = Put<EffectBarrier>(player, 2);
  EXPECT_EQ(OnSelf(barrierSpell, 3), Good("融合现有的 甲\n") + Good("甲: 法术能量 2 + 3 = 5") + "\n土甲<b>8</b>");
  // Over the top: the failure, and the suffocation it brings.
  barrier->GainPower(5);
  EXPECT_EQ(OnSelf(barrierSpell, 3), Good("融合现有的 甲\n") + Good("甲: 法术能量 7 + 3 = <b>10</b>") +
                                         Bad(" (>9)\n物极必反: 甲覆盖全身造成窒息伤害。 (伤害值 10)") +
                                         "\n最终甲无法生效\n" + Bad("受到10点伤害"));
  // A new barrier cracks against the tree, which takes all its power here.
  player->Effects()->RemoveEffectOfType(EffectType::Barrier, Because(Reason::TimeElapse));
  Put<EffectVineHeal>(player, 4);
  EXPECT_EQ(OnSelf(barrierSpell, 3), Good("木破土: 消耗“树”以降低“甲”的法术能量，二者无法共存。") +
                                         "\n甲: 法术能量 3 - 3 = <b>0</b>\n树: 法术能量 4 - 3 = 1\n最终甲无法生效");
}

TEST_F(SpellCastPreviewsTest, ADurableSpellFailsWhereItCannotHold) {
  // Blazing speed onto a stronger shield: melted and put out.
  const auto shield = Put<EffectShield>(player, 6);
  EXPECT_EQ(OnSelf(haste, 3), Bad("熔化金属\n盾: 法术能量 6 - 3 = 3") + "\n" +
                                  Good("灭火\n火: 法术能量 3 - 3 = <b>0</b>") + "\n" + Bad("最终火无法生效"));
  // A shield merged past 9.
  shield->GainPower(2);
  EXPECT_EQ(OnSelf(shieldSpell, 3), Good("融合现有的 盾\n") + Good("盾: 法术能量 8 + 3 = <b>11</b>") +
                                        Good(" (>9)\n物极必反: 盾飞出攻击对手 (伤害值 16)") + "\n最终盾无法生效");
  // A thorn against a stronger tree fails; against a weaker one it grows.
  Put<EffectVineHeal>(enemy, 5);
  EXPECT_EQ(Cast(thorn, 4, player, enemy)->Description(),
            "荆棘<b>4</b>\n竞争生长: 消耗“荆棘”以降低“树”的法术能量，二者无法共存。\n" +
                Good("树: 法术能量 5 - 4 = 1") + "\n" + Bad("荆棘: 法术能量 4 - 4 = <b>0</b>") + "\n最终荆棘无法生效");
  EXPECT_EQ(Cast(thorn, 6, player, enemy)->Description(),
            "荆棘<b>6</b>\n竞争生长: 消耗“荆棘”以降低“树”的法术能量，二者无法共存。\n" +
                Good("树: 法术能量 5 - 5 = <b>0</b>") + "\n" + Bad("荆棘: 法术能量 6 - 5 = 1"));
  // A tree grown into one's own fire feeds it and is gone; this fire of 3 has burnt the tree of 5
  // already, and one more tree takes it over the top, which burns its owner.
  Put<EffectBlazingSpeed>(enemy, 3);
  EXPECT_EQ(Cast(tree, 3, enemy, enemy)->Description(), "树<b>3</b>\n" + Bad("焚烧: 增加“火”法术能量，“树”法术消失。") +
                                                            "\n" + Good("火: 法术能量 8 + 3 = <b>11</b>") +
                                                            Bad(" (>9)\n物极必反: 火势失控造成伤害。 (伤害值 11)") +
                                                            "\n最终树无法生效\n" + Bad("受到11点伤害"));
}

}  // namespace
}  // namespace wx
