/*
 * Runs the season leaderboard against a test service, from the score arithmetic, through reporting
 * a finished match, to the rank list on the screen. The fixture sets up three seasons and a
 * manager. Its Finish method kills one creature and has both players report the result, which is
 * what earns points for the winner. Calls are answered only while the test pumps, so each step is
 * followed by enough pumping before its outcome is read. A second fixture at the end repeats the
 * screen helpers without a manager.
 */
#include "online/match/season_leaderboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/creature_stats.h"
#include "framework/numbers/int_behaviour.h"
#include "localization/localization_text_asset.h"
#include "online/match/leaderboard_presentation.h"
#include "online/match/tests/online_match_test.h"

namespace online::match_test {
namespace {

using Scores = EosSeasonLeaderboardScoreCalculator;

// A stat packs two numbers: 12345 is a big score of 12 (12345 / 1000) and a small score of 345
// (the remainder). Division truncates toward zero, so -5 gives a big score of 0 and a small score
// of -5. A win earns 1000 plus the opponent's big score, and a negative big score adds nothing.
TEST(SeasonScoreCalculator, StatValuesSplitIntoBigAndSmallScoresAndWinsEarnByTheOpponent) {
  EXPECT_EQ(Scores::GetBigScoreFromStatValue(12345), 12);
  EXPECT_EQ(Scores::GetSmallScoreFromStatValue(12345), 345);
  EXPECT_EQ(Scores::GetBigScoreFromStatValue(-5), 0);
  EXPECT_EQ(Scores::GetSmallScoreFromStatValue(-5), -5);
  EXPECT_EQ(Scores::CalculateWinEarnedStatValue(-1), 1000);
  EXPECT_EQ(Scores::CalculateWinEarnedStatValue(7), 1007);
}

class SeasonTest : public OnlineMatchTest {
 protected:
  SeasonTest() {
    service.ConfigureSeasons({{"S1", "season_1"}, {"S2", "season_2"}, {"S10", "season_10"}});
    engine::GameObject* object = Make("Season");
    manager = object->AddComponent<EosSeasonLeaderboardManager>();
    manager->logInfo = true;
    // The listener goes in before the pumping, because the ready event comes with the service's
    // answers and would otherwise be missed by the count.
    manager->onReady.AddListener([this] { ++ready; });
    Pump(5);
  }
  // The match of the lobby over, the given creature dead; both players give their word.
  void Finish(wx::Creature* loser, bool peerAgrees = true) {
    controller = nullptr;
    // Each creature carries the user id of its own side. By CalculateWinEarnedStatValue a big
    // score of 7 would make a win worth 1007, yet the ingest cases expect 1000, so the number set
    // here does not reach the credited stat.
    for (wx::Creature* creature : {player, enemy}) {
      wx::CreatureRemoteInfo info;
      info.userInfo.id = creature == player ? me->UserId() : peer.UserId();
      info.bigScore = 7;
      creature->SetRemoteInfo(info);
    }
    // Must equal the round count the peer reports below, so that the two reports describe the same
    // match.
    wx::IntBehaviour::Set(rounds->roundNumber, 3);
    loser->Stats()->KillSilently();
    manager->IngestStatByGameResult();
    if (peerAgrees)
      peer.ReportMatchResult(peer.CurrentLobby()->id, loser == enemy ? me->UserId() : peer.UserId(), 3, nullptr);
    Pump(5);
  }
  EosSeasonLeaderboardManager* manager = nullptr;
  int ready = 0;
};

// The ids are sorted as text, not as numbers: "S10" comes before "S2" because '1' is less than '2'
// at the second character. S2 is therefore the latest although S10 has the larger number.
TEST_F(SeasonTest, TheLatestSeasonIsTheLastIdAsTextAndTheManagerIsThenReady) {
  EXPECT_TRUE(Logged("Has 3 leaderbords. Latest = S2 (Stat = season_2), Sorted IDs: S1, S10, S2"));
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(manager->IsReady());
}

// Ids that differ in case: the latest is the one the service counts the points of, byte by byte
// ("s1" after "S2"), not the one a reader's order would put last.
TEST_F(SeasonTest, TheLatestSeasonIsTheOneTheServiceCounts) {
  service.ConfigureSeasons({{"S2", "season_2"}, {"s1", "season_1"}});
  // The manager already read the fixture's seasons while it was set up, so it has to ask again to
  // see the replaced ones.
  manager->QueryLatestLeaderboard();
  Pump(5);
  EXPECT_EQ(manager->UserRank().id, "s1");
  EXPECT_EQ(manager->UserStat().id, "season_1");
}

// One match to play and the points expected afterwards. The two stat values are read from
// season_2, the latest season by text order, after the match has been reported twice.
struct IngestCase {
  const char* name;
  const char* bucket;
  bool localWins;
  bool forbidden;
  std::int64_t localStat;
  std::int64_t peerStat;
};
class IngestTest : public SeasonTest, public ::testing::WithParamInterface<IngestCase> {};

TEST_P(IngestTest, OnlyAWonRandomMatchIngestsAndTheServiceCountsItOnce) {
  const IngestCase& c = GetParam();
  // "random" only selects this branch. Any other value is used as the bucket id of a lobby that
  // the local player creates and the peer searches for and joins.
  if (std::string(c.bucket) == "random") {
    Meet(true);
  } else {
    me->CreateLobby(c.bucket, 2, LobbyPermission::PublicAdvertised, nullptr);
    Pump(3);
    // An invite lobby is joined by its code.
    peer.SearchLobbies(c.bucket, 1, nullptr);
    Pump(3);
    peer.JoinLobby(me->CurrentLobby()->id, nullptr);
    Pump(3);
  }
  // Set once the lobby is joined and before the result is reported, so the ban affects the
  // reporting alone.
  manager->SetIsForbidden(c.forbidden);
  int earned = 0;
  manager->onIngestStatSuccess.AddListener([&earned] { ++earned; });
  Finish(c.localWins ? enemy : player);
  Finish(c.localWins ? enemy : player);  // a second word counts nothing more
  EXPECT_EQ(service.StatOf(me->UserId(), "season_2"), c.localStat);
  EXPECT_EQ(service.StatOf(peer.UserId(), "season_2"), c.peerStat);
  // The success event belongs to the local player's own win. It stays at 0 when the peer earns the
  // points, and at 1 although the match is finished twice.
  EXPECT_EQ(earned, c.localStat > 0 ? 1 : 0);
}
// A random match pays its winner 1000, whichever side that is, and an invite match pays nobody. In
// the forbidden case only the peer reports, and one report is not enough to credit the win.
INSTANTIATE_TEST_SUITE_P(Matches, IngestTest,
                         ::testing::Values(IngestCase{"RandomWin", "random", true, false, 1000, 0},
                                           IngestCase{"RandomLoss", "random", false, false, 0, 1000},
                                           IngestCase{"InviteWin", "04217", true, false, 0, 0},
                                           IngestCase{"ForbiddenSendsNoWord", "random", true, true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeasonTest, TheLobbyGetsTheBigScoreOfTheStatAndZeroWhileForbidden) {
  manager->UserStat().value = 12345;
  EXPECT_EQ(EosSeasonLeaderboardManager::BigScoreForLobby(), 12);
  manager->SetIsForbidden(true);
  EXPECT_EQ(EosSeasonLeaderboardManager::BigScoreForLobby(), 0);
  EXPECT_TRUE(Logged("EosSeasonLeaderboardManager is forbidden. Don't get bigScore."));
  // The ban is lifted first because it answers 0. Only then does the empty result show the effect
  // of refreshing: the score is unknown for now, which is different from zero.
  manager->SetIsForbidden(false);
  manager->UserStat().SetIsRefreshing(true);
  EXPECT_EQ(EosSeasonLeaderboardManager::BigScoreForLobby(), std::nullopt);
}

TEST_F(SeasonTest, AClientCannotWriteASeasonsStat) {
  // Starts as Success so that a callback that never ran would fail the test too.
  OnlineResult result = OnlineResult::Success;
  me->IngestStats({{"season_2", 999999}}, [&result](const Response& r) { result = r.result; });
  Pump(3);
  EXPECT_EQ(result, OnlineResult::Forbidden);
  EXPECT_EQ(service.StatOf(me->UserId(), "season_2"), 0);
}

TEST_F(SeasonTest, RivalsAreTheSameForOneSeedAndLeaveTheGamesRandomSequenceAsItWas) {
  auto* rivals = manager->gameObject()->AddComponent<EosSeasonLeaderboardFakeRecordsGenerator>();
  rivals->randomSeed = 42;
  // The generator must not draw from the world's random sequence, or showing the leaderboard would
  // change later random results of the game.
  const engine::Random::State before = world().random().state();
  const std::vector<LeaderboardRecord> first = rivals->FakeRecords();
  EXPECT_EQ(world().random().state(), before);
  auto* again = Make("Again")->AddComponent<EosSeasonLeaderboardFakeRecordsGenerator>();
  again->randomSeed = 42;
  EXPECT_EQ(again->FakeRecords(), first);
  ASSERT_EQ(first.size(), 1000u);
  for (const auto& record : first) {
    EXPECT_GE(record.score, 1000);
    EXPECT_LE(record.score, 30 * 1000 + 332);
    EXPECT_EQ(record.displayName, "Guest");
  }

  // 50 real records (49 players who scored before the season was the service's alone, and the
  // player): only the player's own stays, ranked among the rivals.
  service.ConfigureSeasons({});
  // With no seasons configured a client may write the stat itself. Each player signs up in order:
  // the login answer brings the continuance token that CreateUser needs, and Tick is what delivers
  // it. The scores run from 1000 to 49000.
  for (int i = 0; i < 49; ++i) {
    OnlineClient other{service.Connect(), "device-" + std::to_string(i)};
    other.CreateDeviceId("PC", nullptr);
    std::string token;
    other.Login("P", [&token](const Response& r) { token = r.continuanceToken; });
    other.Tick();
    other.CreateUser(token, nullptr);
    other.Tick();
    other.IngestStats({{"season_2", 1000 * (i + 1)}}, nullptr);
    other.Tick();
  }
  service.ConfigureSeasons({{"S1", "season_1"}, {"S2", "season_2"}, {"S10", "season_10"}});
  Meet(true);
  Finish(enemy);
  manager->QueryCurrentUserRank();
  Pump(5);
  const auto& records = manager->UserRank().records;
  // 1000 rivals plus the player. The 49 other real records are gone, and the ranks run from 1 to
  // 1001.
  ASSERT_EQ(records.size(), 1001u);
  EXPECT_EQ(records.front().rank, 1u);
  EXPECT_EQ(records.back().rank, 1001u);
  EXPECT_TRUE(manager->UserRank().ValueIsValid());
  // The rank counts from 1 and the records from 0, hence the subtraction.
  EXPECT_EQ(records[static_cast<std::size_t>(manager->UserRank().value - 1)].userId, me->UserId());
}

TEST_F(SeasonTest, TheScreenNamesTheSeasonAndPagesAroundThePlayer) {
  auto* utilities = EosSeasonLeaderboardTextUtilities::Instance();
  auto* spring = world().resources().Create<wx::LocalizationTextAsset>("leaderboard_word_spring_shared");
  spring->SetLocalizedTextByLanguage(wx::LocalizationLanguageTypes::English, "Spring!");
  utilities->leaderboardWords.push_back(wx::LocalizedText(spring));
  utilities->leaderboardWordsSeperator = wx::LocalizedText(std::string(" · "));
  // The first part of the id is kept, the second is dropped and the third is translated if a word
  // for it exists, or shown as it stands. Without a third part the separator is left out as well.
  EXPECT_EQ(utilities->LocalizeLeaderboardName("2025_s1_spring"), "2025 · Spring!");
  EXPECT_EQ(utilities->LocalizeLeaderboardName("2025_s1_autumn"), "2025 · autumn");
  EXPECT_EQ(utilities->LocalizeLeaderboardName("2025_s1"), "2025");
  EXPECT_EQ(utilities->LocalizeLeaderboardName("2025"), "2025");
  EXPECT_EQ(utilities->MakeDisplayNameNotEmpty("", false), "Guest");
  // Each "<" becomes the full-width sign U+FF1C, so a player's name cannot open a markup tag. The
  // literal is split because the "b" after it would otherwise be read as part of the hex escape.
  EXPECT_EQ(utilities->MakeDisplayNameNotEmpty("<b>Eve</b>", false),
            "\xef\xbc\x9c"
            "b>Eve\xef\xbc\x9c/b>");
  // The player's own record shows the name it signed in with, whatever the service stored.
  EXPECT_EQ(utilities->MakeDisplayNameNotEmpty("Stored", true), "Ann");

  auto& rank = manager->UserRank();
  rank.records.resize(300);
  rank.value = 100;
  auto* list = Make("Records")->AddComponent<EosSeasonLeaderboardRecordsSpawner>();
  Tick();
  // Rank 100 is index 99, and the list starts ten records before it, at 89, so the player is on
  // the first page shown.
  EXPECT_EQ(list->StartIndex(), 89);
  ASSERT_EQ(list->Shown().size(), 50u);
  // A page is 50 records. Going up from 30 stops at 0 instead of -20, and going down from 250
  // stays there, since 300 is past the last index, 299.
  list->SetStartIndex(30);
  list->PageUp();
  EXPECT_EQ(list->StartIndex(), 0);
  list->SetStartIndex(250);
  list->PageDown();
  EXPECT_EQ(list->StartIndex(), 250);
}

}  // namespace
}  // namespace online::match_test

namespace online::match_test {
namespace {

// Has neither a signed-in player nor a manager, so the helpers must fall back instead of relying
// on them.
class SignedOutTest : public engine::testing::EngineTest {};

TEST_F(SignedOutTest, ThePlayersOwnRecordWithoutANameIsMeAndTheListIsEmptyWithoutAManager) {
  auto* utilities = EosSeasonLeaderboardTextUtilities::Instance();
  EXPECT_EQ(utilities->MakeDisplayNameNotEmpty("Stored", true), "Me");
  utilities->defaultDisplayName = wx::LocalizedText(std::string());
  EXPECT_EQ(utilities->MakeDisplayNameNotEmpty("", false), "Guest");
  EXPECT_EQ(EosSeasonLeaderboardManager::BigScoreForLobby(), std::nullopt);
  auto* list = Make("Records")->AddComponent<EosSeasonLeaderboardRecordsSpawner>();
  int spawned = 0;
  list->onSpawn.AddListener([&spawned] { ++spawned; });
  list->DisplayTop();
  EXPECT_TRUE(list->Shown().empty());
  // The spawn event is raised for an empty list too, so a screen waiting for it is not left
  // hanging.
  EXPECT_GE(spawned, 1);
}

}  // namespace
}  // namespace online::match_test
