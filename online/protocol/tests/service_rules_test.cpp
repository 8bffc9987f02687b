#include "online/protocol/service_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace online {
namespace {

TEST(SeasonScores, BigScoresAndWinsStayWithinTheirBounds) {
  struct Case {
    std::int64_t stat;
    std::int64_t big;
  };
  for (const Case& c :
       {Case{12345, 12}, Case{-5, 0}, Case{999, 0}, Case{7000, 7}, Case{std::int64_t{1} << 50, kMaxBigScore}}) {
    SCOPED_TRACE(c.stat);
    EXPECT_EQ(BigScoreOfStat(c.stat), c.big);
  }
  EXPECT_EQ(WinEarnedStatValue(-1), 1000);
  EXPECT_EQ(WinEarnedStatValue(0), 1000);
  EXPECT_EQ(WinEarnedStatValue(7), 1007);
  // A big score beyond the bound earns as the bound does.
  EXPECT_EQ(WinEarnedStatValue(std::int64_t{1} << 40), kMaxBigScore + 1000);
}

TEST(SeasonScores, TheLatestSeasonIsTheLastById) {
  std::vector<LeaderboardDefinition> seasons = {{"S1", "wins_s1"}, {"S2", "wins_s2"}, {"S10", "wins_s10"}};
  EXPECT_EQ(LatestSeason(seasons)->id, "S2");
  EXPECT_EQ(LatestSeason({}), nullptr);
  EXPECT_TRUE(IsSeasonStat(seasons, "wins_s10"));
  EXPECT_FALSE(IsSeasonStat(seasons, "coins"));
}

// Who reports what, and who leaves, in a match of "a" and "b" (a's stat 7042 beforehand).
struct Step {
  std::string who;   // "-": `what` leaves
  std::string what;  // the winner named ("" for no result), or who leaves
  std::uint32_t rounds = 5;
};
struct BookCase {
  const char* name;
  std::vector<Step> steps;
  bool random;
  std::vector<MatchResultBook::Ingest> ingests;
};

class MatchResultBookTest : public ::testing::TestWithParam<BookCase> {};

TEST_P(MatchResultBookTest, TheServiceCountsAMatchOnceAndOnlyOnWordsItCanTrust) {
  const BookCase& c = GetParam();
  std::vector<LeaderboardDefinition> seasons = {{"2025_s1_spring", "season_1"}};
  std::map<std::string, std::int64_t> stats = {{"a", 7042}, {"b", 0}};
  auto read = [&stats](const std::string& user, const std::string&) { return stats[user]; };
  Lobby lobby;
  lobby.id = "lobby-1";
  lobby.bucketId = c.random ? "random" : "04217";
  lobby.members = {{"a", "", {}}, {"b", "", {}}};
  MatchResultBook book;
  std::vector<MatchResultBook::Ingest> ingests;
  book.OnLobbyFull(lobby, seasons, read, ingests);
  for (const Step& step : c.steps) {
    if (step.who == "-") {
      book.OnMemberLeft("lobby-1", step.what, seasons, read, ingests);
    } else {
      OnlineResult result = book.Report("lobby-1", step.who, step.what, step.rounds, seasons, read, ingests);
      // Once decided, the match is gone: a later word finds nothing.
      EXPECT_TRUE(result == OnlineResult::Success || result == OnlineResult::NotFound) << ResultName(result);
    }
  }
  EXPECT_EQ(ingests, c.ingests);
}

const MatchResultBook::Ingest kBWins{"b", "season_1", 1007};
const MatchResultBook::Ingest kAWins{"a", "season_1", 1000};
INSTANTIATE_TEST_SUITE_P(
    Words, MatchResultBookTest,
    ::testing::Values(
        BookCase{"Agreed", {{"a", "b"}, {"b", "b"}}, true, {kBWins}},
        BookCase{"AgreedTwiceOver", {{"a", "b"}, {"b", "b"}, {"b", "b"}, {"-", "a"}}, true, {kBWins}},
        BookCase{"Disputed", {{"a", "a"}, {"b", "b"}}, true, {}},
        BookCase{"OneWordWhileTheOtherStays", {{"b", "b"}}, true, {}},
        BookCase{"OneWordAndTheOtherLeft", {{"b", "b"}, {"-", "a"}}, true, {kBWins}},
        BookCase{"TheOtherLeftThenOneWord", {{"-", "a"}, {"b", "b"}}, true, {kBWins}},
        BookCase{"InviteMatch", {{"a", "b"}, {"b", "b"}}, false, {}},
        // Claiming the win and leaving: the claim goes with the claimer.
        BookCase{"AClaimThenALeave", {{"a", "a", 1}, {"-", "a"}, {"b", "", 1}}, true, {}},
        BookCase{"AClaimThenBothLeave", {{"a", "a"}, {"-", "a"}, {"-", "b"}}, true, {}},
        BookCase{"AClaimThenALeaveAndTheStayerWins", {{"a", "a"}, {"-", "a"}, {"b", "b"}}, true, {kBWins}},
        // The winner that leaves before the loser confirms still wins by the loser's word.
        BookCase{"TheWinnerLeftBeforeTheLoserConfirmed", {{"a", "a"}, {"-", "a"}, {"b", "a"}}, true, {kAWins}},
        BookCase{"NoResultAgainstAWin", {{"a", ""}, {"b", "b"}}, true, {}},
        BookCase{"NoResultOnBothSides", {{"a", ""}, {"b", ""}}, true, {}},
        BookCase{"TooFewRounds", {{"a", "b", 1}, {"b", "b", 1}}, true, {}},
        BookCase{"TooFewRoundsBySomeone", {{"a", "b", 1}, {"b", "b", 9}}, true, {}},
        BookCase{"JustEnoughRounds", {{"a", "b", 2}, {"b", "b", 2}}, true, {kBWins}}),
    [](const auto& info) { return std::string(info.param.name); });

// A full lobby of a and b in the random bucket, in a season of its own, scores read as 0.
class MatchResultBookRules : public ::testing::Test {
 protected:
  MatchResultBookRules() {
    lobby.id = "lobby-1";
    lobby.bucketId = "random";
    lobby.members = {{"a", "", {}}, {"b", "", {}}};
    book.OnLobbyFull(lobby, seasons, read, ingests);
  }
  Lobby lobby;
  MatchResultBook book;
  std::vector<MatchResultBook::Ingest> ingests;
  MatchResultBook::StatReader read = [](const std::string&, const std::string&) { return std::int64_t{0}; };
  std::vector<LeaderboardDefinition> seasons = {{"S1", "season_1"}};
};

TEST_F(MatchResultBookRules, OnlyThePlayersOfAMatchReportItsWinnerAndADecidedMatchIsGone) {
  EXPECT_EQ(book.Report("lobby-1", "mallory", "mallory", 5, seasons, read, ingests), OnlineResult::Forbidden);
  EXPECT_EQ(book.Report("lobby-1", "a", "mallory", 5, seasons, read, ingests), OnlineResult::InvalidParameters);
  EXPECT_EQ(book.Report("lobby-9", "a", "a", 5, seasons, read, ingests), OnlineResult::NotFound);
  EXPECT_TRUE(ingests.empty());
  EXPECT_TRUE(book.Undecided("lobby-1"));
  EXPECT_EQ(book.Report("lobby-1", "a", "a", 5, seasons, read, ingests), OnlineResult::Success);
  EXPECT_EQ(book.Report("lobby-1", "b", "a", 5, seasons, read, ingests), OnlineResult::Success);
  EXPECT_EQ(ingests.size(), 1u);
  EXPECT_FALSE(book.Undecided("lobby-1"));
  EXPECT_EQ(book.Report("lobby-1", "b", "a", 5, seasons, read, ingests), OnlineResult::NotFound);
  EXPECT_EQ(ingests.size(), 1u);
}

TEST_F(MatchResultBookRules, ANewPairInTheLobbyDecidesTheMatchOfTheOldOneFirst) {
  book.OnMemberLeft("lobby-1", "b", seasons, read, ingests);
  EXPECT_EQ(book.Report("lobby-1", "a", "a", 5, seasons, read, ingests), OnlineResult::Success);
  ASSERT_EQ(ingests, (std::vector<MatchResultBook::Ingest>{{"a", "season_1", 1000}}));
  // A second match of a and b: b leaves without a word, a stays silent, and c takes b's place:
  // the match of a and b counts for nobody, the new one is a's and c's.
  book.OnLobbyFull(lobby, seasons, read, ingests);
  lobby.members = {{"a", "", {}}, {"c", "", {}}};
  book.OnMemberLeft("lobby-1", "b", seasons, read, ingests);
  book.OnLobbyFull(lobby, seasons, read, ingests);
  EXPECT_EQ(book.Report("lobby-1", "c", "c", 5, seasons, read, ingests), OnlineResult::Success);
  EXPECT_EQ(book.Report("lobby-1", "a", "c", 5, seasons, read, ingests), OnlineResult::Success);
  EXPECT_EQ(ingests, (std::vector<MatchResultBook::Ingest>{{"a", "season_1", 1000}, {"c", "season_1", 1000}}));
}

}  // namespace
}  // namespace online
