/*
 * Plays out how the healing vine and the spiky vine compete with each other, burn, drink water,
 * get cut and overload on a creature. Vines are put on the player directly or grown by an enemy's
 * cast, time is run in small steps, and the journal of the base fixture is compared entry by
 * entry. Many reactions wait before they act, so the order and time of the entries matter as much
 * as the powers left over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/curve.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_damage.h"
#include "rules/effects/effect_vine.h"
#include "rules/spells/spell_impact_sword.h"
#include "rules/spells/spell_impact_water_bullet.h"
#include "rules/tests/effect_kinds_test.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class VinesTest : public effect_kinds_test::EffectKindsTest {
 protected:
  // Journal entries then start with the time they happened, such as @1. Tests that care about
  // order alone switch this off.
  VinesTest() { stamped = true; }

  // A vine of that power grows on the player by the enemy's spell.
  template <class T>
  std::shared_ptr<T> Grow(int power, SpellSetting* spell) {
    // The vine's power is the argument, not the power of the cast, which serves as the reason for
    // the effect. The returned pointer lets a test read the vine after it has left the list.
    auto vine = std::make_shared<T>(power);
    player->Effects()->ApplyEffect(vine, enemy, std::make_shared<EffectChangeReason>(Cast(spell, 3, enemy, player)));
    return vine;
  }
  std::shared_ptr<Effect> Listed(EffectType type) const { return player->Effects()->GetEffectOfType(type); }

  SpellImpactSword* swordImpact = MakeImpact<SpellImpactSword>("sword impact");
  SpellSetting* sword = MakeSpell("metal_out_sword", ElementType::Metal, swordImpact);
  SpellImpactWaterBullet* waveImpact = MakeImpact<SpellImpactWaterBullet>("water bullet impact");
  SpellSetting* wave = MakeSpell("water_out_wave", ElementType::Water, waveImpact);
};

// The two kinds lose the smaller power; the weaker shows it, the present one on a tie.
TEST_F(VinesTest, TheTwoKindsCompeteASecondAfterTheNewcomerArrives) {
  struct Case {
    std::string what;
    bool treeFirst;
    int tree;
    int thorn;
    std::vector<std::string> events;
    int treeLeft;
    int thornLeft;
  };
  // Both vines lose the smaller power. With 3 and 5 the tree ends at 0 and the thorn at 2; with 4
  // and 4 both reach 0 and are removed, yet one note is written, by the vine that was there first;
  // with 6 and 2 the tree keeps 4.
  const std::vector<Case> cases{
      {"thorn 5 onto tree 3",
       true,
       3,
       5,
       {"@1 Player HealVine worked: 竞争生长 -", "@1 Player HealVine removed by Spell"},
       0,
       2},
      {"thorn 4 onto tree 4",
       true,
       4,
       4,
       {"@1 Player HealVine worked: 竞争生长 -", "@1 Player HealVine removed by Spell",
        "@1 Player SpikyVine removed by Spell"},
       0,
       0},
      {"tree 6 onto thorn 2",
       false,
       6,
       2,
       {"@1 Player SpikyVine worked: 竞争生长 -", "@1 Player SpikyVine removed by Spell"},
       4,
       0},
  };
  for (const Case& c : cases) {
    // Held here so that the power of a vine can still be read after its removal.
    std::shared_ptr<EffectVine> treeVine;
    std::shared_ptr<EffectVine> thornVine;
    if (c.treeFirst) {
      treeVine = Put<EffectVineHeal>(player, c.tree);
      thornVine = Grow<EffectVineSpiky>(c.thorn, thorn);
      // The one listed first will go.
      EXPECT_TRUE(treeVine->WillBeRemoved()) << c.what;
      EXPECT_FALSE(thornVine->WillBeRemoved()) << c.what;
    } else {
      thornVine = Put<EffectVineSpiky>(player, c.thorn);
      treeVine = Grow<EffectVineHeal>(c.tree, tree);
    }
    // A step of 0.125 is exact in binary, so the stamps add up to round times. The 1.5 seconds
    // cover the one second wait.
    RunFor(1.5f, 0.125f);
    EXPECT_EQ(journal, c.events) << c.what;
    EXPECT_EQ(treeVine->Power(), c.treeLeft) << c.what;
    EXPECT_EQ(thornVine->Power(), c.thornLeft) << c.what;
    // Whichever vine is left must go, or it would compete in the next case. The journal has been
    // compared by now, so this removal is not among the expected events.
    player->Effects()->RemoveEffectOfType(EffectType::HealVine, Because(Reason::TimeElapse));
    player->Effects()->RemoveEffectOfType(EffectType::SpikyVine, Because(Reason::TimeElapse));
  }
}

TEST_F(VinesTest, ANewVineFeedsBlazingSpeedASecondLaterAndBurns) {
  const auto blazing = Put<EffectBlazingSpeed>(player, 2);
  const auto vine = Grow<EffectVineHeal>(4, tree);
  EXPECT_TRUE(vine->WillBeRemoved());
  RunFor(1.5f, 0.125f);
  EXPECT_THAT(journal, ElementsAre("@1 Player HealVine worked: 焚烧 -", "@1 Player HealVine removed by OtherEffect"));
  // The fire takes over the vine's whole power: 2 + 4 = 6.
  EXPECT_EQ(blazing->Power(), 6);

  // On the owner's turn a bonus that grows with power gives the difference, without a note:
  // its round began with 3 turns and the fire's bonus one.
  OnTurn(player);
  // The turns must be handed out before the bonus changes below, because what is tested is a
  // change in the middle of a turn.
  ASSERT_EQ(Turns(player)->TurnsLeft(), 4);
  blazingImpact->bonusTurnsByPower = 0.5f;  // 4 turns at 6, 6 at 9
  Grow<EffectVineSpiky>(3, thorn);
  RunFor(1.5f, 0.125f);
  EXPECT_EQ(blazing->Power(), 9);
  // The vine of 3 lifts the fire from 6 to 9 and its bonus from 4 to 6 turns. Just the difference
  // of 2 joins the 4 turns left; adding the whole bonus would give 10.
  EXPECT_EQ(Turns(player)->TurnsLeft(), 6);
}

// Each water cast is taken in half a second after the last one was; the tree grows through 10
// without overloading until the watering is over.
TEST_F(VinesTest, WaterMakesAVineGrowAndHoldsItsPowerMaxUntilTheWateringEnds) {
  // Two casts share the wave's power of 4, so each hit feeds the vine 2.
  wave->castsByPower = engine::AnimationCurve::Constant(1, 7, 2);
  const auto vine = Put<EffectVineHeal>(player, 8);
  const auto hit = [&] {
    player->Effects()->ApplyEffect(std::make_shared<EffectDamage>(1, ElementType::Water, HitTypes::WaveHit), enemy,
                                   std::make_shared<EffectChangeReason>(Cast(wave, 4, enemy, player)));
  };
  hit();
  RunFor(0.75f, 0.125f);
  EXPECT_TRUE(vine->IsWorking);
  // This hit lands at 0.75, after the first was taken in at 0.5, and is itself taken in at 1.25.
  hit();
  RunFor(5.f, 0.125f);
  // The vine goes from 8 to 10 at 0.5 and to 12 at 1.25. Although 10 is enough to overload, that
  // waits until 3.25, two seconds after the last growth. The poison then deals the full 12, not
  // 10.
  EXPECT_THAT(journal, ElementsAre("@0 Player takes 1", "@0.5 Player HealVine worked: 吸水生长 +",
                                   "@0.75 Player takes 1", "@1.25 Player HealVine worked: 吸水生长 +",
                                   "@3.25 Player HealVine worked: 物极必反 -", "@3.25 Player HealVine worked: 毒果 -",
                                   "@4.75 Player HealVine removed by PowerMax", "@4.875 Player takes 12"));
  EXPECT_FALSE(vine->IsWorking);

  // An instant manager takes the water in at once.
  player->Effects()->Instant = true;
  // No time is run here: 3 + 2 = 5 has to be there as soon as the hit returns.
  const auto instantVine = Put<EffectVineHeal>(player, 3);
  hit();
  EXPECT_EQ(instantVine->Power(), 5);
  EXPECT_FALSE(instantVine->IsWorking);
}

TEST_F(VinesTest, MetalCutsEveryVineByItsPowerTheTreeFirst) {
  stamped = false;
  const auto treeVine = Put<EffectVineHeal>(player, 3);
  const auto thornVine = Put<EffectVineSpiky>(player, 7);
  Land(Cast(sword, 5, enemy, player));
  // Power 5 cuts both vines in full. The tree of 3 is gone, and the 3 it absorbed does not soften
  // the cut to the thorn, which drops from 7 to 2.
  EXPECT_THAT(journal, ElementsAre("Player takes 14", "Player HealVine worked: 伐木 -",
                                   "Player HealVine removed by Spell", "Player SpikyVine worked: 伐木 -"));
  EXPECT_EQ(thornVine->Power(), 2);
}

// What the round controller runs at a round's end and start.
TEST_F(VinesTest, TheTreeHealsItsOwnerTheThornPricksItAndSlowsItDown) {
  player->Stats()->SetHpCurrent(80);
  player->Effects()->Instant = true;
  const auto treeVine = Put<EffectVineHeal>(player, 4);
  std::vector<std::string> started;
  // The event fires before the first wait of the heal, so it is checked without running any time.
  // The handler refers to the local list and keeps adding to it in the cases below.
  player->Effects()->SpecficEffectStarted.Add([&](auto*, auto effect) { started.push_back(effect->ToString()); });
  player->StartRoutine(treeVine->Heal(player, 0.5f));
  EXPECT_THAT(started, ElementsAre("HealVine (4)"));
  // Its waits are taken however instant the manager.
  RunFor(2.5f, 0.125f);
  EXPECT_THAT(journal, ElementsAre("@0.5 Player HealVine worked:  +", "@2.125 Player heals 4"));
  player->Effects()->RemoveEffect(treeVine, Because(Reason::TimeElapse));

  // A tree that goes during the heal's waits still gives the heal begun.
  struct Case {
    float removedAt;
    std::vector<std::string> events;
  };
  // The first removal comes before the heal's note at 0.5, the second between the note and the
  // healing at 2.125. Both must leave those two entries and their times unchanged.
  const Case cases[] = {
      {0.25f,
       {"@0.25 Player HealVine removed by TimeElapse", "@0.5 Player HealVine worked:  +", "@2.125 Player heals 4"}},
      {1.f, {"@0.5 Player HealVine worked:  +", "@1 Player HealVine removed by TimeElapse", "@2.125 Player heals 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removedAt);
    player->Stats()->SetHpCurrent(80);
    // This local vine hides the fixture's spell of the same name inside the loop.
    const auto tree = Put<EffectVineHeal>(player, 4);
    player->StartRoutine(tree->Heal(player, 0.5f));
    RunFor(c.removedAt, 0.125f);
    player->Effects()->RemoveEffect(tree, Because(Reason::TimeElapse));
    RunFor(2.5f - c.removedAt, 0.125f);
    EXPECT_EQ(journal, c.events);
    // The heal is worth the vine's power: 80 + 4 = 84.
    EXPECT_EQ(player->Stats()->HpCurrent(), 84);
  }

  OnTurn(player);
  stamped = false;
  const auto thornVine = Put<EffectVineSpiky>(player, 3);
  // The manager is still instant from above, so both calls finish without running time. The prick
  // costs 3, the thorn's power.
  thornVine->Spike(player);
  thornVine->SlowDown(player);
  EXPECT_THAT(journal,
              ElementsAre("Player takes 3", "Player SpikyVine worked:  -", "Player SpikyVine worked: 荆棘 回合-1 -"));
  // Slowing takes one of the 3 turns the round began with.
  EXPECT_EQ(Turns(player)->TurnsLeft(), 2);
}

TEST_F(VinesTest, AtTheTopTheTreeBearsPoisonAndTheThornTheFruitOfLife) {
  player->Stats()->SetHpCurrent(50);
  // 9 + 1 reaches 10, where a vine overloads. The effect is turned round: the thorn heals by its
  // power of 10, while an overloaded tree hurts its owner.
  Put<EffectVineSpiky>(player, 9)->GainPower(1);
  RunFor(2.5f, 0.125f);
  EXPECT_THAT(journal,
              ElementsAre("@0.5 Player SpikyVine worked: 物极必反 -", "@0.5 Player SpikyVine worked: 生命之果 +",
                          "@2 Player SpikyVine removed by PowerMax", "@2.5 Player heals 10"));
}

}  // namespace
}  // namespace wx
