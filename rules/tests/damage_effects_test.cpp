/*
 * Checks what a typed hit does to the effects already on its target, and in which order. A test
 * puts effects on a creature, deals a hit and compares the fixture's journal, where the order of
 * the lines is part of the expectation. The order is thaw, barrier, vines, then the loss of hit
 * points, and the vines see only what the barrier leaves of the hit. The last test adds time
 * stamps to check delays.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rules/effects/effect_barrier.h"
#include "rules/effects/effect_damage.h"
#include "rules/effects/effect_frozen.h"
#include "rules/effects/effect_heal.h"
#include "rules/effects/effect_vine.h"
#include "rules/tests/effect_kinds_test.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DamageEffectsTest : public effect_kinds_test::EffectKindsTest {
 protected:
  // The target is named both through its own manager and as the source of the application, so the
  // damage lands on it. The effect is returned so that a test can recognise it as the cause of
  // another effect's removal.
  std::shared_ptr<EffectDamage> Hit(Creature* target, int amount, ElementType element,
                                    const std::shared_ptr<EffectChangeReason>& reason, float delay = 0) {
    auto damage = std::make_shared<EffectDamage>(amount, element, HitTypes::BasicHit, 1.f, delay);
    target->Effects()->ApplyEffect(damage, target, reason);
    return damage;
  }
};

TEST_F(DamageEffectsTest, OnlyFireThawsAFrozenCreatureAndItDoesSoBeforeTheHitIsDealt) {
  MakeSetting(EffectType::Damage)->logInfo = true;
  for (const ElementType element : engine::EnumValues<ElementType>()) {
    auto frozen = Put<EffectFrozen>(player, 3);
    std::shared_ptr<EffectChangeReason> removal;
    // The handler writes to a variable of this pass, so it has to come off again before the pass
    // ends; a removal in a later pass would otherwise write through a dangling reference.
    const auto handler = player->Effects()->EffectRemoved.Add([&](auto*, auto, auto reason) { removal = reason; });
    const auto damage = Hit(player, 6, element, Because(Reason::Spell));
    player->Effects()->EffectRemoved.Remove(handler);
    if (element == ElementType::Fire) {
      EXPECT_THAT(journal, ElementsAre("Player Frozen worked: Unfreeze +", "Player Frozen removed by OtherEffect",
                                       "Player takes 6"));
      ASSERT_TRUE(removal);
      EXPECT_EQ(removal->otherEffect, damage);
      EXPECT_TRUE(logs().Has(engine::LogType::Log, "Frozen effect is removed from Player."));
    } else {
      EXPECT_THAT(journal, ElementsAre("Player takes 6")) << engine::ToText(element);
      EXPECT_EQ(player->Effects()->GetEffectOfType(EffectType::Frozen), frozen) << engine::ToText(element);
      // Without fire the ice stays, so it is taken off by hand and the next pass starts with one
      // fresh frozen effect.
      player->Effects()->RemoveEffect(frozen, Because(Reason::TimeElapse));
    }
  }
  // Five elements at 6 each: 100 - 30 = 70. The thaw takes nothing off the fire hit.
  EXPECT_EQ(Hp(player), 70);
}

// What is left of a fire hit after the barrier burns the vines and takes their power along.
TEST_F(DamageEffectsTest, FireBurnsTheVinesAndAddsTheirPowerToWhatIsLeftOfTheHit) {
  SpellSetting* flame = MakeSpell("flame", ElementType::Fire);
  struct Case {
    std::string what;
    int barrier;
    std::vector<std::string> events;
  };
  // Without a barrier the hit of 6 grows by the tree's 4 and the thorn's 2 to 12. A barrier of 2
  // takes 5 off first, leaving 1 + 4 + 2 = 7. A barrier of 5 takes off 6, so the vines stay
  // unburnt and no damage is recorded, though the ice still melts.
  const std::vector<Case> cases{
      {"no barrier",
       0,
       {"Player Frozen worked: Unfreeze +", "Player Frozen removed by OtherEffect", "Player HealVine worked: 焚烧 -",
        "Player HealVine removed by Spell", "Player SpikyVine worked: 焚烧 -", "Player SpikyVine removed by Spell",
        "Player takes 12"}},
      {"a barrier reducing 5",
       2,
       {"Player Frozen worked: Unfreeze +", "Player Frozen removed by OtherEffect",
        "Player Barrier worked: 减免伤害值 5 +", "Player HealVine worked: 焚烧 -", "Player HealVine removed by Spell",
        "Player SpikyVine worked: 焚烧 -", "Player SpikyVine removed by Spell", "Player takes 7"}},
      {"a barrier taking it all in",
       5,
       {"Player Frozen worked: Unfreeze +", "Player Frozen removed by OtherEffect",
        "Player Barrier worked: 减免伤害值 6 +"}},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left, such as a weakened barrier, so that the powers put on
    // below are exact. Frozen is not in the list because fire thaws it in each case.
    for (const EffectType type : {EffectType::Barrier, EffectType::HealVine, EffectType::SpikyVine})
      player->Effects()->RemoveEffectOfType(type, Because(Reason::TimeElapse));
    if (c.barrier > 0) Put<EffectBarrier>(player, c.barrier);
    Put<EffectFrozen>(player, 2);
    Put<EffectVineHeal>(player, 4);
    Put<EffectVineSpiky>(player, 2);
    Hit(player, 6, ElementType::Fire, std::make_shared<EffectChangeReason>(Cast(flame, 3, enemy, player)));
    EXPECT_EQ(journal, c.events) << c.what;
  }
  // The vines taken in with the whole hit are left.
  EXPECT_EQ(player->Effects()->ToString(), "Durable Effects: Barrier (4), HealVine (4), SpikyVine (2)");
}

TEST_F(DamageEffectsTest, WaterWatersTheVinesUnlessNothingIsLeftOfIt) {
  SpellSetting* wave = MakeSpell("wave", ElementType::Water);
  const auto vine = Put<EffectVineHeal>(player, 4);
  Hit(player, 3, ElementType::Water, std::make_shared<EffectChangeReason>(Cast(wave, 3, enemy, player)));
  EXPECT_THAT(vine->wateringSpellCasts, ::testing::SizeIs(1));
  Put<EffectBarrier>(player, 5);
  // The barrier takes in the whole 3, so the vine's list stays at the one cast from the first hit.
  Hit(player, 3, ElementType::Water, std::make_shared<EffectChangeReason>(Cast(wave, 3, enemy, player)));
  EXPECT_THAT(vine->wateringSpellCasts, ::testing::SizeIs(1));
}

TEST_F(DamageEffectsTest, AHitOrAHealWithADelayLandsThatMuchLater) {
  stamped = true;
  Clear();
  Hit(player, 4, ElementType::Metal, Because(Reason::Spell), 0.5f);
  // A hit of 0 leaves no line in the journal, neither now nor later.
  Hit(player, 0, ElementType::Metal, Because(Reason::Spell));
  EXPECT_THAT(journal, IsEmpty());
  // Steps of 0.125 are exact in binary, so the stamps come out without rounding.
  RunFor(0.625f, 0.125f);
  // The heal goes to the creature the application names as its source, whichever manager applies it.
  enemy->Effects()->ApplyEffect(std::make_shared<EffectHeal>(3, 0.f, HealTypes::BasicHeal), player,
                                Because(Reason::Spell));
  enemy->Effects()->ApplyEffect(std::make_shared<EffectHeal>(2, 0.5f, HealTypes::WaterHeal), player,
                                Because(Reason::Spell));
  RunFor(0.625f, 0.125f);
  // The player goes from 100 to 96 and then to 99. The second heal of 2, applied at 0.625 and
  // delayed by 0.5, gives only 1 because hit points stop at 100.
  EXPECT_THAT(journal, ElementsAre("@0.5 Player takes 4", "@0.625 Player heals 3", "@1.125 Player heals 1"));
  EXPECT_EQ(Hp(enemy), 100);
}

}  // namespace
}  // namespace wx
