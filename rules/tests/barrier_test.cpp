/*
 * Checks how a barrier on the player answers hits, earth spells, vines and water, by comparing the
 * journal of events, in exact text and order, and the powers left over. With stamped on, the
 * expected entries begin with the time of the event, which tells delayed reactions from immediate
 * ones. Several tests run more than one scene on the same player, and powers left by one scene
 * enter the sums of the next, so their steps cannot be reordered freely.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/curve.h"
#include "rules/effects/effect_barrier.h"
#include "rules/effects/effect_damage.h"
#include "rules/effects/effect_frozen.h"
#include "rules/effects/effect_vine.h"
#include "rules/tests/effect_kinds_test.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ImpactType = SpellSetting::SpellImpactType;

class BarrierTest : public effect_kinds_test::EffectKindsTest {
 protected:
  // Null when the player has no barrier, which is how a test sees that it is gone.
  std::shared_ptr<EffectBarrier> Barrier() const {
    return std::dynamic_pointer_cast<EffectBarrier>(player->Effects()->GetEffectOfType(EffectType::Barrier));
  }
};

// Each reduced hit reads the reduction (3 + power) first and then costs the barrier 1 power.
TEST_F(BarrierTest, ABarrierLessensEveryHitButAnInsideOutOneAndPaysForEach) {
  SpellSetting* fire = MakeSpell("fire", ElementType::Fire);
  SpellSetting* metal = MakeSpell("metal", ElementType::Metal);
  SpellSetting* through = MakeSpell("through", ElementType::Metal);
  through->impactType = ImpactType::InsideOut;
  // The fourth case's hit comes from an effect instead of a cast, so its kind is read from this
  // setting; as a single hit it is reduced.
  MakeSetting(EffectType::Frozen)->effectImpactType = ImpactType::SingleHit;
  const auto frozen = std::make_shared<EffectFrozen>(1);
  struct Case {
    std::string what;
    int barrier;
    int hit;
    ElementType element;
    // The reason decides the kind of hit the barrier sees: a cast brings its spell's impact type,
    // another effect its setting's. A bare reason brings neither, and that hit passes whole at no
    // cost.
    std::shared_ptr<EffectChangeReason> reason;
    int barrierAfter;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases{
      {"fire 6 on a reduction of 5",
       2,
       6,
       ElementType::Fire,
       std::make_shared<EffectChangeReason>(Cast(fire, 3, enemy, player)),
       1,
       {"Player Barrier worked: 减免伤害值 5 +", "Player takes 1"}},
      {"a hit wholly taken in",
       5,
       6,
       ElementType::Metal,
       std::make_shared<EffectChangeReason>(Cast(metal, 3, enemy, player)),
       4,
       {"Player Barrier worked: 减免伤害值 6 +"}},
      {"the last power goes with the hit's reason",
       1,
       10,
       ElementType::Metal,
       std::make_shared<EffectChangeReason>(Cast(metal, 3, enemy, player)),
       0,
       {"Player Barrier removed by Spell", "Player Barrier worked: 减免伤害值 4 +", "Player takes 6"}},
      {"another effect's hit of its setting's kind",
       5,
       10,
       ElementType::Wood,
       std::make_shared<EffectChangeReason>(frozen),
       4,
       {"Player Barrier worked: 减免伤害值 8 +", "Player takes 2"}},
      {"an inside-out spell",
       5,
       6,
       ElementType::Metal,
       std::make_shared<EffectChangeReason>(Cast(through, 3, enemy, player)),
       5,
       {"Player takes 6"}},
      {"neither cast nor other effect", 5, 6, ElementType::Metal, Because(Reason::Spell), 5, {"Player takes 6"}},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left, so that each barrier starts at exactly the power of its
    // case.
    player->Effects()->RemoveEffectOfType(EffectType::Barrier, Because(Reason::TimeElapse));
    const auto barrier = Put<EffectBarrier>(player, c.barrier);
    // Asking for the reduced damage must not spend power, as the check below allows for the hit's
    // cost alone. The result stops at 0: a hit of 6 on a barrier of 5 gives 0, not -2, and the
    // journal reports 6 taken in, not 8. The kind of hit plays no part in this sum, so it holds
    // for the inside-out case too.
    EXPECT_EQ(barrier->GetReducedDamage(c.hit), std::max(0, c.hit - 3 - c.barrier)) << c.what;
    player->Effects()->ApplyEffect(std::make_shared<EffectDamage>(c.hit, c.element, HitTypes::BasicHit), enemy,
                                   c.reason);
    EXPECT_EQ(journal, c.events) << c.what;
    EXPECT_EQ(barrier->Power(), c.barrierAfter) << c.what;
  }
}

TEST_F(BarrierTest, AnEarthSpellFeedsTheBarrierWhichSuffocatesItsOwnerAtTheTop) {
  stamped = true;
  Put<EffectBarrier>(player, 6);
  // 13 earth damage less 9; the barrier, down to 5, takes in the spell's 5 and overloads.
  Land(Cast(sandstorm, 5, enemy, player));
  // The 5 left plus the 5 taken in make 10, the top. The overload then plays out over time, with
  // its damage at 0.5 and the removal at 2, so the run has to go past 2 seconds.
  RunFor(2.5f, 0.125f);
  EXPECT_THAT(journal,
              ElementsAre("@0 Player Barrier worked: 减免伤害值 9 +", "@0 Player Barrier worked: 吸收沙土能量 +",
                          "@0 Player takes 4", "@0.5 Player Barrier worked: 物极必反 -", "@0.5 Player takes 10",
                          "@0.5 Player Barrier worked: 窒息 -", "@2 Player Barrier removed by PowerMax"));

  // An inside-out earth spell passes the barrier and still feeds it; a barrier worn away by the
  // reduction takes in nothing.
  stamped = false;
  sandstorm->impactType = ImpactType::InsideOut;
  auto barrier = Put<EffectBarrier>(player, 3);
  Land(Cast(sandstorm, 4, enemy, player));
  // All 11 damage arrives and no power is paid for it, so the barrier goes from 3 to 3 + 4 = 7.
  EXPECT_THAT(journal, ElementsAre("Player Barrier worked: 吸收沙土能量 +", "Player takes 11"));
  EXPECT_EQ(barrier->Power(), 7);
  sandstorm->impactType = ImpactType::SingleHit;
  // Leaves power 1, a reduction of 4: the 9 damage becomes 5, and the hit's cost uses up the
  // barrier before it could feed on the earth.
  barrier->LosePower(6);
  Clear();
  Land(Cast(sandstorm, 3, enemy, player));
  EXPECT_THAT(journal, ElementsAre("Player Barrier removed by Spell", "Player Barrier worked: 减免伤害值 4 +",
                                   "Player takes 5"));

  // Without the switch earth feeds nothing.
  EffectBarrier::SetAbsorbSandstormPower(false);
  barrier = Put<EffectBarrier>(player, 3);
  Land(Cast(sandstorm, 3, enemy, player));
  // The hit still costs 1, so 3 becomes 2; had the spell's 3 been taken in, it would be 5.
  EXPECT_EQ(barrier->Power(), 2);
}

// Wood breaks earth: both lose the smaller power.
TEST_F(BarrierTest, ABarrierAndAVineOnOneCreatureCrackEachOther) {
  stamped = true;
  const auto tree = Put<EffectVineHeal>(player, 6);
  player->Effects()->ApplyEffect(std::make_shared<EffectBarrier>(4), player,
                                 std::make_shared<EffectChangeReason>(Cast(barrierSpell, 3, player, player)));
  // The crack comes 2 seconds after the barrier. The smaller power is 4, so the tree keeps 6 - 4 =
  // 2 and the barrier is used up.
  RunFor(2.5f, 0.125f);
  EXPECT_THAT(journal, ElementsAre("@2 Player Barrier worked: 木破土 -", "@2 Player Barrier removed by OtherEffect"));
  EXPECT_EQ(tree->Power(), 2);

  // At once in instant mode.
  stamped = false;
  player->Effects()->Instant = true;
  // The tree still has 2 from above, so a barrier of 1 takes it to 1 and vanishes without any time
  // being run.
  Put<EffectBarrier>(player, 1);
  EXPECT_EQ(tree->Power(), 1);
  EXPECT_EQ(Barrier(), nullptr);

  // A vine that comes cracks a second after it has competed; the one that went meanwhile is not
  // cracked.
  player->Effects()->Instant = false;
  stamped = true;
  const auto barrier = Put<EffectBarrier>(player, 5);
  // Competing with the old vine's 1 leaves this one 2 of its 3 at second 1. At second 2 it cracks
  // the barrier with those 2, so 5 becomes 3 and the vine ends at 0. The shared pointer keeps it
  // readable after its removal.
  const auto thornVine = Put<EffectVineSpiky>(player, 3);
  RunFor(2.5f, 0.125f);
  EXPECT_THAT(journal, ElementsAre("@1 Player HealVine worked: 竞争生长 -", "@1 Player HealVine removed by OtherEffect",
                                   "@2 Player SpikyVine removed by OtherEffect", "@2 Player Barrier worked: 木破土 -"));
  EXPECT_EQ(thornVine->Power(), 0);
  EXPECT_EQ(barrier->Power(), 3);
}

TEST_F(BarrierTest, WaterWashesTheBarrierAwayByItsPowerPerCast) {
  SpellSetting* rain = MakeSpell("rain", ElementType::Water, nullptr, TacticsType::Heal);
  // Three casts at any power from 1 to 7, so the power of one cast is 1 at power 3 and 2 at power
  // 7.
  rain->castsByPower = engine::AnimationCurve::Constant(1, 7, 3);
  struct Case {
    int power;
    bool wholly;
    int left;
  };
  for (const Case& c : {Case{3, false, 2}, Case{7, false, 1}, Case{3, true, 0}}) {
    // Set anew for each case because the switch is static and not part of the barrier. When on,
    // the water takes the whole barrier: power 3 leaves 0, where it would otherwise leave 2.
    EffectEarth::SetInstantWateringToMud(c.wholly);
    player->Effects()->RemoveEffectOfType(EffectType::Barrier, Because(Reason::TimeElapse));
    const auto barrier = Put<EffectBarrier>(player, 3);
    barrier->WateringToMud(Cast(rain, c.power, player, player));
    EXPECT_EQ(barrier->Power(), c.left) << c.power << " " << c.wholly;
    EXPECT_EQ(journal.front(), "Player Barrier worked: 冲刷掉土 -");
  }
  // The journal now holds the last case, the one in which the barrier is washed away entirely.
  EXPECT_EQ(journal.back(), "Player Barrier removed by Spell");
}

}  // namespace
}  // namespace wx
