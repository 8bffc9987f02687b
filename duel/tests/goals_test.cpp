/*
 * Checks how a duel is decided by three goals: making both boards equal, lasting out a number of
 * rounds, and killing the opponent within a number of rounds. A goal is built on an inactive
 * object under the round controller and given its counters and flags before the match is driven by
 * hand through rounds, turns and damage. The result is read from the goal's own fields and from
 * one list of deaths that both creatures write to. That list separates a final death from a fake
 * one, after which the creature comes back, and most of the tests turn on this difference.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "duel/game_goal_boards_same.h"
#include "duel/game_goal_finish_rounds.h"
#include "duel/game_goal_kill_in_rounds.h"
#include "duel/game_goals.h"
#include "duel/tests/match_test.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "presentation/creature_animator_controller.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The goals on the game controller, each on an object of its own, and the deaths they cause.
// The rounds change at once.
class GoalsTest : public duel_test::MatchTest {
 protected:
  // Autoplay is off, so a round begins only when a test starts it. Both creatures append to the
  // same list, so its order is the order of deaths across the match.
  GoalsTest() {
    rounds->SetInstant(true);
    rounds->SetAutoPlayOnStart(false);
    for (Creature* creature : {player, enemy}) {
      creature->Stats()->Killed.Add(
          [this, creature](CreatureStats*) { deaths.push_back(creature->name() + " killed"); });
      creature->Stats()->FakeKilled.Add(
          [this, creature](CreatureStats*) { deaths.push_back(creature->name() + " fake-killed"); });
    }
  }
  // A goal on an inactive object under the game controller, switched on by the test.
  template <class G>
  G* Goal() {
    // The object goes inactive before the goal is added, which lets a fixture fill in the goal's
    // fields first. The finish-rounds and kill-in-rounds goals are activated explicitly
    // afterwards; the boards-same tests only call SetGoalEnabled.
    engine::GameObject* object = Make(std::string(engine::detail::ShortTypeName(typeid(G))), rounds->gameObject());
    object->SetActive(false);
    return object->AddComponent<G>();
  }
  template <class N>
  N* Number(int max = std::numeric_limits<int>::max()) {
    auto* number = Make("number")->AddComponent<N>();
    // The cap exists for IntBehaviour alone, so the branch is compiled out for BoolBehaviour. The
    // default leaves the counter practically uncapped.
    if constexpr (std::is_same_v<N, IntBehaviour>) number->maxValue = max;
    return number;
  }
  // The player's round and then the opponent's.
  void PlayRound() {
    // The round number rises with the player's start and not with the opponent's: one PlayRound
    // and another start for the player give round 2.
    rounds->StartRoundFor(player);
    rounds->StartRoundFor(enemy);
  }
  // Both boards are dealt the same layout, so a tile here begins equal to the player's tile of the
  // same index, and changing it makes exactly one unequal pair.
  SpellElementButton* EnemyTile(int index) {
    return enemy->ElementsBoard()->buttons[static_cast<std::size_t>(index)].get();
  }
  // Null stands for a tile that isn't marked as different.
  static engine::Material* IconMaterial(SpellElementButton* tile) {
    return tile->iconRectTransform->gameObject()->GetComponent<engine::Image>()->material();
  }

  // Declared first because the next member adds its component to this controller's object, and
  // members are initialised in order of declaration.
  VsGameRoundController* rounds = MakeRoundController();
  GameGoals* goals = rounds->gameObject()->AddComponent<GameGoals>();
  std::vector<std::string> deaths;
};

// Enables nothing by itself: each test first shapes the opponent's board and then calls
// SetGoalEnabled, which counts the pairs straight away.
class BoardsSameTest : public GoalsTest {
 protected:
  BoardsSameTest() {
    goal->goalAchieved = Number<BoolBehaviour>();
    goal->syncSameButtonsCount = Number<IntBehaviour>();
    goal->notSameElementMaterial = world().resources().Create<engine::Material>("not same");
    goals->boardsSame = goal;
  }
  GameGoalBoardsSame* goal = Goal<GameGoalBoardsSame>();
};

// One tile of 14 differs, so the count starts at 13 of 14 and only that tile carries the marking
// material.
TEST_F(BoardsSameTest, BoardsMadeEqualWhileThePlayerHasTurnsKillTheOpponentForGood) {
  EnemyTile(0)->elementType = ElementType::Metal;  // the player's is fire
  // With leave to respawn an ordinary kill would be a fake one; the goal's kill must still be
  // recorded as final.
  enemy->Stats()->SetCanRespawn(true);
  goal->SetGoalEnabled(true);
  EXPECT_FALSE(goal->GoalAchieved());
  EXPECT_EQ(goal->syncSameButtonsCount->MaxValue(), 14);
  EXPECT_EQ(goal->syncSameButtonsCount->Value(), 13);
  EXPECT_EQ(IconMaterial(EnemyTile(0)), goal->notSameElementMaterial.get());
  EXPECT_EQ(IconMaterial(EnemyTile(1)), nullptr);

  rounds->StartRoundFor(player);
  // Equal boards alone decide nothing yet; the goal looks again when the turns change.
  EnemyTile(0)->SetElementType(ElementType::Fire);
  EXPECT_THAT(deaths, IsEmpty());
  Turns(player)->RemoveTurnsByPriority(1);  // any change of turns checks again
  EXPECT_TRUE(goal->GoalAchieved());
  EXPECT_EQ(IconMaterial(EnemyTile(0)), nullptr);
  EXPECT_THAT(deaths, ElementsAre("Enemy killed"));
  // Longer than the 3.5 seconds after which a respawning opponent is seen alive again in the
  // finish-rounds test, so being dead here means it stays dead.
  RunFor(4);
  EXPECT_TRUE(enemy->Stats()->Dead());
  EXPECT_TRUE(rounds->HasGameResult());
}

TEST_F(BoardsSameTest, BoardsMadeEqualWithTheLastTurnWinWhenTheRoundPasses) {
  EnemyTile(13)->elementType = ElementType::Water;
  goal->SetGoalEnabled(true);
  rounds->StartRoundFor(player);
  // Two of the round's three turns go, leaving the one that is spent after the boards are made
  // equal.
  Turns(player)->RemoveTurnsByPriority(2);
  EnemyTile(13)->SetElementType(ElementType::Earth);
  Turns(player)->RemoveTurnsByPriority(1);  // achieved, but no turn is left
  EXPECT_TRUE(goal->GoalAchieved());
  EXPECT_EQ(rounds->CurrentCreature(), enemy);  // the round has passed, and with it the player wins
  EXPECT_THAT(deaths, ElementsAre("Enemy killed"));
}

// A pair with a hidden tile isn't counted, so the maximum is 0. A count of 0 out of 0 must not
// pass for equal boards, and the player dies once its turns run out, even with leave to respawn.
TEST_F(BoardsSameTest, NoVisiblePairIsNoMatchAndThePlayerLosesWhenItsRoundEnds) {
  for (const auto& tile : enemy->ElementsBoard()->buttons) tile->SetVisible(false);
  player->Stats()->SetCanRespawn(true);
  goal->SetGoalEnabled(true);
  EXPECT_FALSE(goal->GoalAchieved());
  EXPECT_EQ(goal->syncSameButtonsCount->MaxValue(), 0);
  rounds->StartRoundFor(player);
  EXPECT_THAT(deaths, IsEmpty());
  Turns(player)->RemoveAllTurns();
  EXPECT_THAT(deaths, ElementsAre("Player killed"));
}

// The hidden board is the one that costs the player the match in the test above; disabling the
// goal again has to undo that.
TEST_F(BoardsSameTest, ASwitchedOffGoalDecidesNothing) {
  for (const auto& tile : enemy->ElementsBoard()->buttons) tile->SetVisible(false);
  goal->SetGoalEnabled(true);
  goal->SetGoalEnabled(false);
  PlayRound();
  EXPECT_THAT(deaths, IsEmpty());
}

// The goal is enabled here but its object stays inactive, so that a test can still change the
// required kills before activating it.
class FinishRoundsTest : public GoalsTest {
 protected:
  FinishRoundsTest() {
    goal->roundsLeft = Number<IntBehaviour>();
    // A maximum of 0 means no kill is required; tests that need one raise it to 1.
    goal->targetKills = Number<IntBehaviour>(0);
    goal->needToKill = Number<BoolBehaviour>();
    goal->goalAchieved = Number<BoolBehaviour>();
    goal->goalEnabled = Number<BoolBehaviour>();
    goal->SetGoalEnabled(true);
    // Sits below the opponent so that its AnimatorController() has something to return when the
    // goal sets noPoliteWhenLose.
    Make("animator", enemy->gameObject())->AddComponent<CreatureAnimatorController>();
  }
  GameGoalFinishRounds* goal = Goal<GameGoalFinishRounds>();
};

// The counter shows 4 minus the round number: 4 before the first round, then 3, 2 and 1, and 0 as
// soon as the player's round 4 starts. The win comes at that start, not at the end of round 4.
TEST_F(FinishRoundsTest, SurvivingTheRoundsKillsTheOpponentWhenTheNextRoundBegins) {
  goal->gameObject()->SetActive(true);
  std::vector<int> left{goal->roundsLeft->Value()};
  for (int round = 1; round <= 3; ++round) {
    PlayRound();
    left.push_back(goal->roundsLeft->Value());
  }
  EXPECT_THAT(left, ElementsAre(4, 3, 2, 1));
  EXPECT_THAT(deaths, IsEmpty());
  rounds->StartRoundFor(player);  // round 4
  EXPECT_EQ(goal->roundsLeft->Value(), 0);
  EXPECT_TRUE(goal->GoalAchieved());
  EXPECT_TRUE(enemy->AnimatorController()->noPoliteWhenLose);
  EXPECT_THAT(deaths, ElementsAre("Enemy killed"));
  Tick();
  EXPECT_FALSE(goal->needToKill->Value());
}

// Round 4 arrives with 0 of 1 kills made, so the same deadline that rewards survival above now
// kills the player.
TEST_F(FinishRoundsTest, ARequiredKillNotMadeKillsThePlayerInstead) {
  goal->targetKills->SetMaxValue(1);
  goal->gameObject()->SetActive(true);
  Tick();
  EXPECT_TRUE(goal->needToKill->Value());
  for (int round = 1; round <= 3; ++round) PlayRound();
  rounds->StartRoundFor(player);
  EXPECT_FALSE(goal->GoalAchieved());
  EXPECT_THAT(deaths, ElementsAre("Player killed"));
}

// Until the rounds are over the opponent respawns after each kill; the goal's own kill is final.
TEST_F(FinishRoundsTest, KillsAreCountedAtExactlyZeroHitPointsAndTheDecidingKillIsFinal) {
  goal->targetKills->SetMaxValue(1);
  enemy->Stats()->SetCanRespawn(true);
  goal->gameObject()->SetActive(true);
  PlayRound();
  // A creature falls at 30 damage, so 29 leaves it barely alive and uncounted. The next 5
  // overshoot, and the kill must still be counted once.
  enemy->ApplyDamage(29);
  EXPECT_EQ(goal->targetKills->Value(), 0);
  enemy->ApplyDamage(5);
  EXPECT_EQ(goal->targetKills->Value(), 1);
  EXPECT_THAT(deaths, ElementsAre("Enemy fake-killed"));
  // Time for the opponent to come back; the rounds that follow need it alive, hence the ASSERT.
  RunFor(3.5f);
  ASSERT_FALSE(enemy->Stats()->Dead());
  // Round 1 was played above. The start of round 4 brings the deadline, and with 1 of 1 kills made
  // the opponent dies for good.
  for (int round = 2; round <= 4; ++round) PlayRound();
  EXPECT_TRUE(goal->GoalAchieved());
  EXPECT_THAT(deaths, ElementsAre("Enemy fake-killed", "Enemy killed"));
  RunFor(4);
  EXPECT_TRUE(enemy->Stats()->Dead());
}

// This goal is switched by its settings, not by a SetGoalEnabled call. Activation comes last in
// the constructor, once the fields are filled and the goal is registered with GameGoals.
class KillInRoundsTest : public GoalsTest {
 protected:
  KillInRoundsTest() {
    goal->goalEnabled = Number<BoolBehaviour>();
    goal->roundsLeft = Number<IntBehaviour>();
    goal->goalAchieved = Number<BoolBehaviour>();
    goal->settings->enabled = true;
    goals->killInRounds = goal;
    goal->gameObject()->SetActive(true);
  }
  GameGoalKillInRounds* goal = Goal<GameGoalKillInRounds>();
};

// Three rounds are allowed: the counter reads 3, 2 and 1 during them and 0 when the fourth begins,
// which is when the player dies.
TEST_F(KillInRoundsTest, TheOpponentAliveWhenTheFourthRoundBeginsKillsThePlayer) {
  Tick();
  EXPECT_TRUE(goal->goalEnabled->Value());
  std::vector<int> left;
  for (int round = 1; round <= 3; ++round) {
    PlayRound();
    left.push_back(goal->roundsLeft->Value());
  }
  EXPECT_THAT(left, ElementsAre(3, 2, 1));
  EXPECT_EQ(goal->roundsLeft->MaxValue(), 3);
  EXPECT_THAT(deaths, IsEmpty());
  rounds->StartRoundFor(player);
  EXPECT_EQ(goal->roundsLeft->Value(), 0);
  EXPECT_FALSE(goal->GoalAchieved());
  EXPECT_THAT(deaths, ElementsAre("Player killed"));
}

// The same leave to respawn gives a fake kill under the finish-rounds goal; here the kill decides
// the match, so it must be final.
TEST_F(KillInRoundsTest, AKillWithinTheRoundsAchievesTheGoalEvenAgainstARespawningOpponent) {
  enemy->Stats()->SetCanRespawn(true);
  PlayRound();
  rounds->StartRoundFor(player);  // round 2
  enemy->ApplyDamage(30);
  EXPECT_TRUE(goal->GoalAchieved());
  EXPECT_THAT(deaths, ElementsAre("Enemy killed"));
  for (int round = 0; round < 3; ++round) PlayRound();  // the match is over: no round begins
  RunFor(4);
  // Still 2, the round of the kill, although three more rounds were asked for.
  EXPECT_EQ(rounds->roundNumber->Value(), 2);
  EXPECT_THAT(deaths, ElementsAre("Enemy killed"));
  EXPECT_TRUE(enemy->Stats()->Dead());
}

// The setting is cleared after the constructor has activated the goal, so it has to be respected
// later than activation. Four rounds reach the point where the enabled goal would kill the player.
TEST_F(KillInRoundsTest, ASwitchedOffGoalDecidesNothing) {
  goal->settings->enabled = false;
  for (int round = 1; round <= 4; ++round) PlayRound();
  Tick();
  EXPECT_FALSE(goal->goalEnabled->Value());
  EXPECT_THAT(deaths, IsEmpty());
}

// A match of one creature has no opponent to decide against: no goal kills anyone, whatever the
// round number.
TEST_F(GoalsTest, WithFewerThanTwoCreaturesNoGoalDecides) {
  // The turn order is rebuilt from the factions, so the opponent drops out only after
  // UpdateCreatureSequence.
  rounds->factions = {{{player}}};
  rounds->UpdateCreatureSequence();
  auto* finishRounds = Goal<GameGoalFinishRounds>();
  finishRounds->goalEnabled = Number<BoolBehaviour>();
  finishRounds->SetGoalEnabled(true);
  finishRounds->gameObject()->SetActive(true);
  auto* killInRounds = Goal<GameGoalKillInRounds>();
  killInRounds->settings->enabled = true;
  killInRounds->gameObject()->SetActive(true);
  Goal<GameGoalBoardsSame>()->SetGoalEnabled(true);
  // Goes one round past the fourth, where both round-counting goals would otherwise decide.
  for (int round = 1; round <= 5; ++round) rounds->StartRoundFor(player);
  EXPECT_EQ(rounds->roundNumber->Value(), 5);
  EXPECT_THAT(deaths, IsEmpty());
  EXPECT_FALSE(player->Stats()->Dead());
}

}  // namespace
}  // namespace wx
