#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "duel/spell_cast_trial.h"
#include "engine/math/curve.h"
#include "engine/world.h"
#include "rules/effects/effect_barrier.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_shield.h"
#include "rules/effects/effect_vine.h"
#include "rules/spells/spell_impact_fireball.h"
#include "rules/spells/spell_impact_sword.h"
#include "rules/spells/spell_impact_water_bullet.h"
#include "rules/spells/spell_impact_water_of_life.h"
#include "rules/tests/previews_test.h"

namespace wx {
namespace {

// The player casts at the enemy, and its "in" spells on itself.
class SpellCastPreviewsTest : public previews_test::PreviewsTest {
 protected:
  SpellCastPreviewsTest() {
    barrierSpell->descriptionFormat = LocalizedText("土甲<ImpactSingle>");
    sandstorm->descriptionFormat = LocalizedText("沙暴<ImpactSingle>");
    haste->descriptionFormat = LocalizedText("火速<Duration>");
    shieldSpell->descriptionFormat = LocalizedText("金盾<ImpactSingle>");
    thorn->descriptionFormat = LocalizedText("荆棘<ImpactSingle>");
    tree->descriptionFormat = LocalizedText("树<ImpactSingle>");
    // One heal a power point, as the game's rain.
    rain->castsByPower = engine::AnimationCurve::Linear(1, 1, 7, 7);
  }
  std::string Attack(SpellSetting* spell, int power) const { return Cast(spell, power, player, enemy)->Description(); }
  std::string OnSelf(SpellSetting* spell, int power) const { return Cast(spell, power, player, player)->Description(); }

  SpellSetting* sword = Described(
      MakeSpell("metal_out_sword", ElementType::Metal, MakeImpact<SpellImpactSword>("sword")), "剑气<ImpactSingle>");
  SpellSetting* flame = Described(
      MakeSpell("fire_out_flame", ElementType::Fire, MakeImpact<SpellImpactFireball>("flame")), "火球<ImpactSingle>");
  SpellSetting* wave =
      Described(MakeSpell("water_out_wave", ElementType::Water, MakeImpact<SpellImpactWaterBullet>("wave")),
                "<ImpactCount>道波浪, 每道<ImpactSingle>点");
  SpellSetting* rain = Described(
      MakeSpell("water_in_rain", ElementType::Water, MakeImpact<SpellImpactWaterOfLife>("rain"), TacticsType::Heal),
      "<ImpactCount>次甘霖, 共<ImpactTotal>点");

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
  // The water spells close with their whole damage or healing, as good as it is.
  EXPECT_EQ(wave->Description(), "<b>3</b>道波浪, 每道<b>3</b>点\n最终伤害值 9");
  EXPECT_EQ(rain->Description(), "<b>3</b>次甘霖, 共<b>9</b>点\n最终恢复生命值 9");
  // A hit at a target without effects lands whole.
  EXPECT_EQ(Cast(flame, 4, player, enemy)->Description(), "火球<b>14</b>\n最终伤害值 14");
}

// Each case sets the duel up, then the player casts; the preview says what the cast played ahead
// does, the target's effects first, each line good or bad for the caster.
TEST_F(SpellCastPreviewsTest, ThePreviewSaysWhatTheCastWillDo) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    SpellSetting* spell;
    int power;
    bool atEnemy;
    std::string preview;
  };
  const std::vector<Case> cases = {
      // A vine cast at power 3 starts at 6 and outgrows a tree of 3, where the preview once said it
      // would not take hold.
      {"thorn against a tree", [this] { Put<EffectVineHeal>(enemy, 3); }, thorn, 3, true,
       "荆棘<b>3</b>\n" + Good("Enemy的树在竞争生长中落败") + "\n" + Good("Enemy的树: 法术能量 3 - 3 = <b>0</b>") +
           "\n" + Good("Enemy的荆棘: 法术能量 0 + 3 = 3")},
      {"shield at power 3", [] {}, shieldSpell, 3, false, "金盾<b>8</b>\n" + Good("Player的盾: 法术能量 0 + 6 = 6")},
      // A heal of a creature already whole restores nothing.
      {"rain at full hit points", [] {}, rain, 3, false, "<b>3</b>次甘霖, 共<b>9</b>点\n" + Bad("最终恢复生命值 0")},
      {"rain on a wounded caster", [this] { player->Stats()->SetHpCurrent(90); }, rain, 3, false,
       "<b>3</b>次甘霖, 共<b>9</b>点\n最终恢复生命值 9"},
      {"sword against a shield that blocks it", [this] { Put<EffectShield>(enemy, 7); }, sword, 3, true,
       "剑气<b>12</b>\n" + Bad("Enemy的盾格挡了攻击") + "\n" + Good("Enemy的盾: 法术能量 7 - 1 = 6") + "\n" +
           Bad("最终伤害值 0")},
      {"flame burning a tree", [this] { Put<EffectVineHeal>(enemy, 4); }, flame, 3, true,
       "火球<b>12</b>\n" + Good("Enemy的树被焚烧殆尽") + "\n" + Good("Enemy的树: 法术能量 4 - 4 = <b>0</b>") + "\n" +
           Good("最终伤害值 16")},
      // Fuelled past its top, the enemy's fire burns its owner as well, and goes.
      {"flame fuelling blazing speed", [this] { Put<EffectBlazingSpeed>(enemy, 8); }, flame, 3, true,
       "火球<b>12</b>\n" + Bad("烈焰助长了Enemy的火") + "\n" + Good("Enemy的火物极必反") + "\n" +
           Good("Enemy的火火势失控") + "\n" + Good("Enemy的火: 法术能量 8 - 8 = <b>0</b>") + "\n" +
           Good("最终伤害值 23")},
      // Merged past its top, a barrier does not take hold, suffocates its owner and goes.
      {"barrier merged past its top", [this] { Put<EffectBarrier>(player, 7); }, barrierSpell, 3, false,
       "土甲<b>6</b>\n" + Bad("Player的甲物极必反") + "\n" + Bad("Player的甲令主人窒息") + "\n" +
           Bad("Player的甲: 法术能量 7 - 7 = <b>0</b>") + "\n" + Bad("Player受到13点伤害") + "\n" +
           Bad("最终甲无法生效")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Creature* creature : {player, enemy}) {
      creature->Effects()->RemoveEffectOfType(EffectType::HealVine, Because(Reason::TimeElapse));
      for (EffectType type : {EffectType::Shield, EffectType::Barrier, EffectType::BlazingSpeed, EffectType::SpikyVine,
                              EffectType::HealVine})
        creature->Effects()->RemoveEffectOfType(type, Because(Reason::TimeElapse));
      creature->Stats()->SetHpCurrent(100);
    }
    c.setUp();
    RunFor(3);
    EXPECT_EQ(Cast(c.spell, c.power, player, c.atEnemy ? enemy : player)->Description(), c.preview);
  }
}

TEST_F(SpellCastPreviewsTest, ThePreviewNamesTheCreaturesAsItIsToldAndLeavesTheDuelAsItWas) {
  Put<EffectShield>(enemy, 7);
  RunFor(3);
  const engine::Random::State random = world().random().state();
  const std::string preview = sword->GetSpellCastPreview(*Cast(sword, 3, player, enemy), [](const Creature& creature) {
    return creature.index == 0 ? std::string("我") : std::string("敌人");
  });
  EXPECT_THAT(preview, ::testing::HasSubstr(Bad("敌人的盾格挡了攻击")));
  EXPECT_EQ(enemy->Effects()->GetEffectOfType(EffectType::Shield)->Power(), 7);
  EXPECT_EQ(Hp(enemy), 100);
  EXPECT_EQ(world().random().state(), random);
  // Nothing of the copies it played on is left once the frame ends, and the duel goes on alone.
  Tick();
  EXPECT_THAT(journal, ::testing::IsEmpty());
  std::size_t creatures = 0;
  for (engine::GameObject* object : world().gameObjects())
    if (object && object->GetComponent<Creature>()) ++creatures;
  EXPECT_EQ(creatures, 2u);
}

}  // namespace
}  // namespace wx
