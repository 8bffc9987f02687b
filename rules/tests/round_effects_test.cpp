#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_vine.h"
#include "rules/tests/effect_kinds_test.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

// What the round controller runs of the effects at a round's end and at its start, with its
// own delays.
class RoundEffectsTest : public effect_kinds_test::EffectKindsTest {
 protected:
  RoundEffectsTest() {
    stamped = true;
    rounds->SetInstant(false);
  }
  // The creature spends its turns, and the round controller goes on to the next round.
  void EndRound(Creature* creature) {
    Clear();
    Turns(creature)->RemoveAllTurns();
  }
};

// The tree heals once the round's end delay, its own delay and the heal's two waits have passed;
// the thorns slow their owner down when its round starts and prick it when it ends; power is lost
// after them.
TEST_F(RoundEffectsTest, TheTreeHealsAndTheThornsSlowDownAndPrickTheirOwners) {
  player->Stats()->SetHpCurrent(90);
  const auto treeVine = Put<EffectVineHeal>(player, 4);
  const auto thornVine = Put<EffectVineSpiky>(enemy, 3);
  OnTurn(player);
  RunFor(2.5f, 0.125f);
  EndRound(player);
  RunFor(12.f, 0.125f);
  EXPECT_THAT(journal, ElementsAre("@3.625 Player HealVine worked:  +", "@5.25 Player heals 4",
                                   "@7.5 Enemy SpikyVine worked: 荆棘 回合-1 -"));
  EXPECT_EQ(treeVine->Power(), 3);
  EXPECT_EQ(Hp(player), 94);
  EXPECT_EQ(Turns(enemy)->TurnsLeft(), 2);
  EXPECT_EQ(thornVine->Power(), 3);

  EndRound(enemy);
  RunFor(2.5f, 0.125f);
  EXPECT_THAT(journal, ElementsAre("@1 Enemy takes 3", "@1 Enemy SpikyVine worked:  -"));
  EXPECT_EQ(thornVine->Power(), 2);
}

// The fire's bonus turn comes when its owner's round starts; a tree that the fire is about to burn
// does not heal at the round's end.
TEST_F(RoundEffectsTest, TheFireGivesItsTurnAtTheStartAndATreeAboutToBurnDoesNotHeal) {
  rounds->SetInstant(true);
  stamped = false;
  player->Stats()->SetHpCurrent(90);
  Put<EffectBlazingSpeed>(player, 4);
  const auto treeVine = Put<EffectVineHeal>(player, 5);
  ASSERT_TRUE(treeVine->WillBeRemoved());
  rounds->StartRoundFor(player);
  EXPECT_THAT(journal, ElementsAre("Player BlazingSpeed worked: 行动点数 + 1 +"));
  EXPECT_EQ(Turns(player)->TurnsLeft(), 4);
  EndRound(player);
  RunFor(5.f, 0.125f);
  EXPECT_THAT(journal, ElementsAre("Player HealVine worked: 焚烧 -", "Player HealVine removed by OtherEffect"));
  EXPECT_EQ(Hp(player), 90);
}

}  // namespace
}  // namespace wx
