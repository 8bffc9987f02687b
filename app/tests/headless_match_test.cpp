// Playing a duel out headless, and the lines it prints.
#include "app/headless_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/tests/match_test.h"

namespace wx {
namespace {

// Puts a duel into a chosen state by hand, plays it out with PlayOutMatch and compares the outcome
// and the printed lines as exact text. The fixture turns auto-play off before its first tick, so
// each duel test can set rounds, hit points or operations before play begins. The summary and the
// world without a duel are tested apart from the fixture.
class HeadlessMatchTest : public duel_test::MatchTest {
 protected:
  HeadlessMatchTest() {
    rounds = MakeRoundController();
    rounds->SetAutoPlayOnStart(false);
    Tick();
  }
  VsGameRoundController* rounds = nullptr;
};

TEST_F(HeadlessMatchTest, AMatchWithAResultEndsWithTheSideThatStandsAsTheWinner) {
  rounds->roundNumber->SetValue(12);
  rounds->SetOperationsCount(40);
  player->Stats()->SetHpCurrent(17);
  enemy->Stats()->Kill();
  const MatchOutcome outcome = PlayOutMatch(world(), nullptr);
  EXPECT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.winner, 0);
  EXPECT_EQ(MatchLine(3, 7, outcome),
            "match 3, seed 7: Player wins; 12 rounds, 40 operations; hit points Player 17/30, Enemy 0/30");
}

TEST_F(HeadlessMatchTest, AMatchPastTheRoundLimitStopsUnfinished) {
  // One past the limit of 1000, hence 1001 in the expected line: play stops before any operation,
  // with both sides at 30 and -1 for no winner.
  rounds->roundNumber->SetValue(kHeadlessRoundLimit + 1);
  const MatchOutcome outcome = PlayOutMatch(world(), nullptr);
  EXPECT_FALSE(outcome.finished);
  EXPECT_EQ(outcome.winner, -1);
  EXPECT_EQ(MatchLine(1, 1, outcome),
            "match 1, seed 1: unfinished; 1001 rounds, 0 operations; hit points Player 30/30, Enemy 30/30");
}

TEST_F(HeadlessMatchTest, EveryOperationFinishedWhileTheMatchRunsIsReported) {
  rounds->SetupRoundFor(player, 2);
  Consume(player, {3, 4});
  std::vector<std::string> lines;
  // The swap's tiles take their time to move; once it has finished, the match ends.
  const MatchOutcome outcome = PlayOutMatch(world(), [&](const CreatureOperation& operation) {
    lines.push_back(OperationLine(operation));
    // The kill inside the callback gives the match its result, so just one line is collected.
    enemy->Stats()->Kill();
  });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "No.1 Swap: creature = Player (Creature), elements = [3, 4], spell = null");
  EXPECT_EQ(outcome.operations, 1);
  EXPECT_EQ(outcome.winner, 0);
}

TEST(HeadlessMatchLines, TheSummaryCountsWinsPerSideAndTheMeanRounds) {
  const std::vector<MatchSide> sides{{"Player", 0, 30}, {"Opponent", 12, 30}};
  std::vector<MatchOutcome> outcomes{
      {true, 1, 10, 31, sides}, {true, 0, 15, 44, sides}, {true, 1, 12, 40, sides}, {false, -1, 1001, 4000, sides}};
  // The unfinished match counts in the mean too: (10 + 15 + 12 + 1001) / 4 = 259.50.
  EXPECT_EQ(SummaryLine(outcomes), "4 matches: Player 1 wins, Opponent 2 wins, 1 unfinished; mean rounds 259.50");
  // Without outcomes there are no sides to name, so the win counts drop out and the mean reads
  // 0.00.
  EXPECT_EQ(SummaryLine({}), "0 matches: 0 unfinished; mean rounds 0.00");
}

TEST(HeadlessMatchLines, AWorldWithoutADuelHasNothingToPlay) {
  engine::World world;
  const MatchOutcome outcome = PlayOutMatch(world, nullptr);
  EXPECT_FALSE(outcome.finished);
  EXPECT_TRUE(outcome.sides.empty());
}

}  // namespace
}  // namespace wx
