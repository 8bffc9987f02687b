/*
 * Checks the local win and match counts kept for each match type, the record kept for each
 * opponent, and the invite codes that lead into an invite match. The fixture's Finish names the
 * opponent, kills one creature and updates the stats, which read the result from the dead creature
 * and the match type from the lobby. These counts are kept on the device, so no service answer has
 * to be pumped after a match. The last test uses the plain online fixture, since it needs no
 * stats.
 */
#include <gtest/gtest.h>

#include <string>

#include "duel/creature_stats.h"
#include "online/join_lobby.h"
#include "online/match/remote_vs_stats.h"
#include "online/match/tests/online_match_test.h"
#include "persistence/document/save_file.h"
#include "persistence/values/savable_ranged_int_asset.h"

namespace online::match_test {
namespace {

// Each match type has a wins asset of its own, but both share one list of opponents, so a player
// met in both kinds of match has a single record.
class VersusStatsTest : public OnlineMatchTest {
 protected:
  VersusStatsTest() {
    engine::Resources& resources = world().resources();
    stats = resources.Create<RemoteVsStats>("remote_vs_stats");
    opponents = resources.Create<RemoteVsOpponentsStats>("remote_vs_opponents");
    for (auto [type, name] : {std::pair{RemoteMatchType::RandomMatch, "random_wins"},
                              std::pair{RemoteMatchType::CustomizedMatch, "invite_wins"}}) {
      auto* wins = resources.Create<wx::SavableRangedIntAsset>(name);
      wins->defaultMaxValue = 0;
      stats->statsByMatchType.SetKeyValue(type, RemoteVsStats::Stats{wins, opponents});
    }
  }
  // The match over: the given creature dead, the opponent's player known.
  void Finish(wx::Creature* loser) {
    wx::CreatureRemoteInfo info;
    info.userInfo = {"user-peer", "Peer"};
    enemy->SetRemoteInfo(info);
    // The kill comes before the update: with no dead creature there is no result, and the update
    // would only log a warning.
    loser->Stats()->KillSilently();
    stats->UpdateStatsByGameResult();
  }
  // Dereferences the lookup without a check, so it may be used only while the map holds the type.
  // NoResultOrNoEntryCountsNothing empties the map and therefore does not call it.
  const RemoteVsStats::Stats& Of(RemoteMatchType type) { return *stats->GetStatsByMatchType(type); }

  RemoteVsStats* stats = nullptr;
  RemoteVsOpponentsStats* opponents = nullptr;
};

TEST_F(VersusStatsTest, AWonRandomMatchCountsAWinAndTheOpponentsRecordIsSavedAsJson) {
  Meet(true);
  Finish(enemy);
  EXPECT_EQ(Of(RemoteMatchType::RandomMatch).Wins(), 1);
  EXPECT_EQ(Of(RemoteMatchType::RandomMatch).MatchCount(), 1);
  EXPECT_EQ(Of(RemoteMatchType::CustomizedMatch).MatchCount(), 0);
  auto document = wx::SaveFile::Instance()->Data();
  // Called for its effect on the document, not for its result. The strings are looked up only
  // afterwards.
  document->Json();
  // The key is the asset's name followed by "_j_all", so renaming the asset would lose sight of
  // the saved record.
  const std::string* saved = document->JsonStrings().Find("remote_vs_opponents_j_all");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(*saved, R"({"statsList":[{"userInfo":{"id":"user-peer","displayName":"Peer"},"matchCount":1,"wins":1}]})");
  EXPECT_TRUE(Logged("RemoteVsStats updated: Stats(Wins = 1/1, OpponentsStatsCount = 1)"));
}

// The lobby's bucket is a code instead of the random one, which files the match under
// CustomizedMatch. The opponent gets a record even though the match was lost.
TEST_F(VersusStatsTest, ALostInviteMatchCountsAMatchWithoutAWinAgainstTheOpponent) {
  OnlineClient& owner = *me;
  owner.CreateLobby("04217", 2, LobbyPermission::PublicAdvertised, nullptr);
  Pump(3);
  Finish(player);
  EXPECT_EQ(Of(RemoteMatchType::CustomizedMatch).MatchCount(), 1);
  EXPECT_EQ(Of(RemoteMatchType::CustomizedMatch).Wins(), 0);
  ASSERT_EQ(opponents->StatsList().size(), 1u);
  EXPECT_EQ(opponents->StatsList()[0].userInfo.id, "user-peer");
  EXPECT_EQ(opponents->StatsList()[0].wins, 0);
}

TEST_F(VersusStatsTest, OpponentRecordsKeepTheLatestNameAndDropTheLeastPlayedBeyondTheLimit) {
  // With room for three, "a" has two matches and "b", "c" and "d" have one each, so one of the
  // equal three must go. The second result for "a" updates its record and replaces the name Ann
  // with Anna.
  opponents->maxOpponentsCount = 3;
  opponents->SaveGameResult(true, {"a", "Ann"});
  opponents->SaveGameResult(false, {"a", "Anna"});
  opponents->SaveGameResult(true, {"b", "Bo"});
  opponents->SaveGameResult(true, {"c", "Cy"});
  opponents->SaveGameResult(true, {"d", "Di"});
  opponents->SaveGameResult(true, {"", "Nobody"});
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "Cannot SaveGameResult. ID is empty."));
  std::vector<std::string> kept;
  for (const auto& record : opponents->StatsList())
    kept.push_back(record.userInfo.id + ":" + record.userInfo.displayName);
  // Stable: among equal counts the earlier stays first, and the newest one is the one dropped.
  EXPECT_EQ(kept, (std::vector<std::string>{"a:Anna", "b:Bo", "c:Cy"}));
  EXPECT_EQ(opponents->StatsList()[0].matchCount, 2);
  EXPECT_EQ(opponents->StatsList()[0].wins, 1);
}

TEST_F(VersusStatsTest, NoResultOrNoEntryCountsNothing) {
  stats->UpdateStatsByGameResult();
  EXPECT_TRUE(
      logs().Has(engine::LogType::Warning, "No dead creature. Match has no result. Cannot UpdateStatsByGameResult"));
  // Now there is a dead creature but no entry for any type, so the update gets past the first
  // check and stops at the second.
  stats->statsByMatchType = {};
  Finish(enemy);
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "Cannot find stats for match type: RandomMatch"));
}

TEST_F(OnlineMatchTest, InviteCodesHaveTheirDigitsAndATypedCodeIsCheckedByLengthOnly) {
  auto* generator = Make("Code")->AddComponent<RemoteInviteCodeGenerator>();
  std::string raised;
  generator->onGenerated.AddListener([&raised](std::string code) { raised = code; });
  // A code needs at least one digit: zero is raised to 1, and the corrected value is written back
  // to the field.
  generator->digitsCount = 0;
  generator->Generate();
  EXPECT_EQ(generator->digitsCount, 1u);
  EXPECT_EQ(generator->InviteCode().size(), 1u);
  EXPECT_EQ(raised, generator->InviteCode());
  generator->digitsCount = 5;
  generator->Generate();
  // The code is text and not a number, so leading zeros count toward its length.
  EXPECT_EQ(generator->InviteCode().find_first_not_of("0123456789"), std::string::npos);
  EXPECT_EQ(generator->InviteCode().size(), 5u);

  auto* join = Make("Join")->AddComponent<EosJoinLobby>();
  auto* condition = Make("Condition")->AddComponent<SwitchConditionRemoteInviteCodeIsValid>();
  condition->eosJoinLobby = join;
  condition->inviteCodeGenerator = generator;
  int changes = 0;
  condition->ConditionChanged.Add(
      std::function<void(wx::SwitchCondition*)>([&changes](wx::SwitchCondition*) { ++changes; }));
  struct Case {
    const char* code;
    bool met;
  };
  for (const Case& c :
       {Case{"1234", false}, Case{"12a45", true}, Case{"", false}, Case{"123456", false}, Case{"00000", true}}) {
    SCOPED_TRACE(c.code);
    // The generator's digitsCount is 5 at this point, so exactly five characters pass, whatever
    // they are. The condition looks at the code again on each Tick.
    join->SetCustomizedLobbyBucketId(c.code);
    Tick();
    EXPECT_EQ(condition->HasMetCondition(), c.met);
    EXPECT_EQ(condition->hasMetBefore, c.met);
  }
  // Only real changes are announced. The condition starts unmet, so the first case is silent. It
  // is met at "12a45", unmet at the next code, still unmet at "123456" and met again at "00000",
  // which makes three.
  EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace online::match_test
