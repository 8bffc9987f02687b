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

// Who reports what, and who leaves, in a random match of "a" and "b" (a's stat 7042 beforehand).
struct BookCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> steps;  // {"a", "b"}: a names b; {"-", "a"}: a leaves
  bool random;
  std::vector<MatchResultBook::Ingest> ingests;
};

class MatchResultBookTest : public ::testing::TestWithParam<BookCase> {};

TEST_P(MatchResultBookTest, TheServiceCountsAMatchOnceAndOnlyOnAgreedOrUncontestedWords) {
  const BookCase& c = GetParam();
  std::vector<LeaderboardDefinition> seasons = {{"2025_s1_spring", "season_1"}};
  std::map<std::string, std::int64_t> stats = {{"a", 7042}, {"b", 0}};
  auto read = [&stats](const std::string& user, const std::string&) { return stats[user]; };
  Lobby lobby;
  lobby.id = "lobby-1";
  lobby.bucketId = c.random ? "random" : "04217";
  lobby.members = {{"a", "", {}}, {"b", "", {}}};
  MatchResultBook book;
  book.OnLobbyFull(lobby);
  std::vector<MatchResultBook::Ingest> ingests;
  for (const auto& [who, what] : c.steps) {
    if (who == "-")
      book.OnMemberLeft("lobby-1", what, seasons, read, ingests);
    else
      EXPECT_EQ(book.Report("lobby-1", who, what, seasons, read, ingests), OnlineResult::Success);
  }
  EXPECT_EQ(ingests, c.ingests);
}

const MatchResultBook::Ingest kBWins{"b", "season_1", 1007};
INSTANTIATE_TEST_SUITE_P(
    Words, MatchResultBookTest,
    ::testing::Values(BookCase{"Agreed", {{"a", "b"}, {"b", "b"}}, true, {kBWins}},
                      BookCase{"AgreedTwiceOver", {{"a", "b"}, {"b", "b"}, {"b", "b"}, {"-", "a"}}, true, {kBWins}},
                      BookCase{"Disputed", {{"a", "a"}, {"b", "b"}}, true, {}},
                      BookCase{"OneWordWhileTheOtherStays", {{"b", "b"}}, true, {}},
                      BookCase{"OneWordAndTheOtherLeft", {{"b", "b"}, {"-", "a"}}, true, {kBWins}},
                      BookCase{"InviteMatch", {{"a", "b"}, {"b", "b"}}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchResultBookRules, OnlyThePlayersOfAMatchReportItsWinner) {
  Lobby lobby;
  lobby.id = "lobby-1";
  lobby.bucketId = "random";
  lobby.members = {{"a", "", {}}, {"b", "", {}}};
  MatchResultBook book;
  book.OnLobbyFull(lobby);
  std::vector<MatchResultBook::Ingest> ingests;
  auto read = [](const std::string&, const std::string&) { return std::int64_t{0}; };
  std::vector<LeaderboardDefinition> seasons = {{"S1", "season_1"}};
  EXPECT_EQ(book.Report("lobby-1", "mallory", "mallory", seasons, read, ingests), OnlineResult::Forbidden);
  EXPECT_EQ(book.Report("lobby-1", "a", "mallory", seasons, read, ingests), OnlineResult::InvalidParameters);
  EXPECT_EQ(book.Report("lobby-9", "a", "a", seasons, read, ingests), OnlineResult::NotFound);
  EXPECT_TRUE(ingests.empty());
  EXPECT_FALSE(book.Decided("lobby-1"));
}

}  // namespace
}  // namespace online
