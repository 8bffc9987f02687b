#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/curve.h"
#include "rules/effects/effect_barrier.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_damage.h"
#include "rules/effects/effect_frozen.h"
#include "rules/effects/effect_shield.h"
#include "rules/effects/effect_vine.h"
#include "rules/tests/effect_kinds_test.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BlazingSpeedTest : public effect_kinds_test::EffectKindsTest {
 protected:
  std::shared_ptr<EffectBlazingSpeed> Blazing() const {
    return std::dynamic_pointer_cast<EffectBlazingSpeed>(player->Effects()->GetEffectOfType(EffectType::BlazingSpeed));
  }
  void TakeOff(EffectType type) { player->Effects()->RemoveEffectOfType(type, Because(Reason::TimeElapse)); }
};

TEST_F(BlazingSpeedTest, ItsBonusTurnsComeOnlyDuringItsOwnersRound) {
  // Out of its owner's round a cast gives nothing.
  Land(Cast(haste, 3, player, player));
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_EQ(Blazing()->Power(), 6);
  TakeOff(EffectType::BlazingSpeed);

  OnTurn(player);
  Land(Cast(haste, 4, player, player));
  EXPECT_THAT(journal, ElementsAre("Player BlazingSpeed worked: 行动点数 + 1 +"));
  EXPECT_EQ(Turns(player)->TurnsLeft(), 4);
  // Taken off, it leaves the turn it gave: one turn is the bonus of any power, none included.
  TakeOff(EffectType::BlazingSpeed);
  EXPECT_EQ(Turns(player)->TurnsLeft(), 4);

  // One that comes without a spell gives its bonus only when the round starts.
  const auto saved = Put<EffectBlazingSpeed>(player, 2);
  EXPECT_EQ(Turns(player)->TurnsLeft(), 4);
  saved->GainBonusTurnsByCurrentPower();
  EXPECT_EQ(Turns(player)->TurnsLeft(), 5);
  // With a bonus that grows with power, another cast merged into it gives the difference at once.
  blazingImpact->bonusTurnsByPower = 0.5f;
  Clear();
  Land(Cast(haste, 3, player, player));
  EXPECT_EQ(saved->Power(), 8);
  EXPECT_THAT(journal, ElementsAre("Player BlazingSpeed worked: 行动点数 + 3 +"));
  EXPECT_EQ(Turns(player)->TurnsLeft(), 8);
}

// Fire feeds on wood: it grows by the vine's power and burns it.
TEST_F(BlazingSpeedTest, BroughtOntoAVineItGrowsByItAndBurnsIt) {
  OnTurn(player);
  Put<EffectVineSpiky>(player, 3);
  player->Effects()->ApplyEffect(std::make_shared<EffectBlazingSpeed>(4), player,
                                 std::make_shared<EffectChangeReason>(Cast(haste, 3, player, player)));
  EXPECT_THAT(journal, ElementsAre("Player SpikyVine worked: 焚烧 -", "Player SpikyVine removed by Spell",
                                   "Player BlazingSpeed worked: 行动点数 + 1 +"));
  EXPECT_EQ(Blazing()->Power(), 7);
  EXPECT_EQ(Turns(player)->TurnsLeft(), 4);
}

TEST_F(BlazingSpeedTest, WaterAndEarthPutItOutByTheirPowerPerCast) {
  SpellSetting* wave = MakeSpell("wave", ElementType::Water);
  wave->castsByPower = engine::AnimationCurve::Constant(1, 7, 2);
  struct Case {
    std::string what;
    ElementType element;
    std::shared_ptr<EffectChangeReason> reason;
    bool byEarth;
    int left;
  };
  const std::vector<Case> cases{
      {"water of 2 a cast", ElementType::Water, std::make_shared<EffectChangeReason>(Cast(wave, 4, enemy, player)),
       true, 3},
      {"an earth spell", ElementType::Earth, std::make_shared<EffectChangeReason>(Cast(sandstorm, 4, enemy, player)),
       true, 1},
      {"earth when earth puts out nothing", ElementType::Earth,
       std::make_shared<EffectChangeReason>(Cast(sandstorm, 4, enemy, player)), false, 5},
      {"an overload's earth", ElementType::Earth,
       std::make_shared<EffectChangeReason>(Reason::PowerMax, nullptr, std::make_shared<EffectBarrier>(10)), true, 5},
      {"fire", ElementType::Fire, std::make_shared<EffectChangeReason>(Cast(haste, 4, enemy, player)), true, 5},
  };
  OnTurn(player);
  for (const Case& c : cases) {
    EffectBlazingSpeed::SetExtinguishByEarthDamage(c.byEarth);
    TakeOff(EffectType::BlazingSpeed);
    const auto blazing = Put<EffectBlazingSpeed>(player, 5);
    player->Effects()->ApplyEffect(std::make_shared<EffectDamage>(1, c.element, HitTypes::BasicHit), enemy, c.reason);
    EXPECT_EQ(blazing->Power(), c.left) << c.what;
    EXPECT_EQ(journal.front() == "Player BlazingSpeed worked: 灭火 -", c.left < 5) << c.what;
    // With one bonus turn at any power the turns stay.
    EXPECT_EQ(Turns(player)->TurnsLeft(), 3) << c.what;
  }

  // With a bonus that grows with power the lost power takes its turns along.
  blazingImpact->bonusTurnsByPower = 0.5f;
  TakeOff(EffectType::BlazingSpeed);
  const auto blazing = Put<EffectBlazingSpeed>(player, 7);
  blazing->GainBonusTurnsByCurrentPower();
  Clear();
  blazing->Extinguish(Cast(wave, 4, enemy, player));
  EXPECT_THAT(journal, ElementsAre("Player BlazingSpeed worked: 灭火 -", "Player BlazingSpeed worked: 行动点数 - 1 -"));
  // Put out by nothing in particular, it loses 1, put down to its own spell: the turns it took
  // along are taken once.
  TakeOff(EffectType::BlazingSpeed);
  const auto last = Put<EffectBlazingSpeed>(player, 1);
  last->GainBonusTurnsByCurrentPower();
  Clear();
  last->Extinguish(nullptr, nullptr);
  EXPECT_THAT(journal, ElementsAre("Player BlazingSpeed worked: 灭火 -", "Player BlazingSpeed worked: 行动点数 - 1 -",
                                   "Player BlazingSpeed removed by TimeElapse"));
}

// Taken off with power P, the owner keeps the bonus of no power: it loses the turns of P beyond it.
TEST_F(BlazingSpeedTest, TakenOffWithPowerLeftItTakesItsTurnsAlong) {
  OnTurn(player);
  blazingImpact->bonusTurnsByPower = 0.3f;  // 1 at power 0, 3 at 5, 4 at 10
  Turns(player)->ChangeTurnsOfTypeBy(CreatureTurnBasedBehaviour::TurnType::HasteEffect, 3);
  const auto blazing = Put<EffectBlazingSpeed>(player, 5);
  player->Effects()->RemoveEffect(blazing, Because(Reason::OtherEffect));
  EXPECT_THAT(journal,
              ElementsAre("Player BlazingSpeed worked: 行动点数 - 2 -", "Player BlazingSpeed removed by OtherEffect"));
  EXPECT_EQ(Turns(player)->TurnsLeft(), 4);
}

TEST_F(BlazingSpeedTest, AtTheTopTheFireBurnsItsOwnerAndThawsIt) {
  stamped = true;
  Put<EffectFrozen>(player, 2);
  const auto blazing = Put<EffectBlazingSpeed>(player, 9);
  blazing->GainPower(1);
  RunFor(2.5f, 0.125f);
  EXPECT_THAT(journal,
              ElementsAre("@0.5 Player BlazingSpeed worked: 物极必反 -", "@0.5 Player Frozen worked: Unfreeze +",
                          "@0.5 Player Frozen removed by OtherEffect", "@0.5 Player takes 10",
                          "@0.5 Player BlazingSpeed worked: 火势失控 -", "@2 Player BlazingSpeed removed by PowerMax"));

  // The earth of an overloading barrier leaves the fire burning.
  stamped = false;
  const auto other = Put<EffectBlazingSpeed>(player, 5);
  Put<EffectBarrier>(player, 9)->GainPower(1);
  RunFor(2.5f, 0.125f);
  EXPECT_THAT(journal, ElementsAre("Player Barrier worked: 物极必反 -", "Player takes 10",
                                   "Player Barrier worked: 窒息 -", "Player Barrier removed by PowerMax"));
  EXPECT_EQ(other->Power(), 5);
}

// The shield loses the power of the cast that brings the fire, the fire the shield's power.
TEST_F(BlazingSpeedTest, FireBroughtOntoAShieldMeltsItAndIsPutOutByIt) {
  const auto shield = Put<EffectShield>(player, 6);
  OnTurn(player);
  Land(Cast(haste, 3, player, player));
  EXPECT_THAT(journal, ElementsAre("Player Shield worked: 熔化金属 -", "Player BlazingSpeed worked: 灭火 -",
                                   "Player BlazingSpeed removed by OtherEffect"));
  EXPECT_EQ(shield->Power(), 3);
  EXPECT_EQ(Blazing(), nullptr);
  EXPECT_EQ(Turns(player)->TurnsLeft(), 3);
}

}  // namespace
}  // namespace wx
