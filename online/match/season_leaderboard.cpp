/*
 * Finds the latest season on the service, reads the player's points and rank in it, and reports
 * match results. QueryLatestLeaderboard runs at start or login and fills in the two ids without
 * which the stat and rank queries refuse to run; their answers arrive later in callbacks that
 * store the values and end the refreshing state. BigScoreForLobby derives the player's big score
 * from the stored points. IngestStatByGameResult names the winner to the service, and the agent
 * passes calls on to whichever manager exists.
 */
#include "online/match/season_leaderboard.h"

#include <algorithm>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/round_controller.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "online/lobby_attributes.h"
#include "online/login_listeners.h"
#include "online/login_manager.h"
#include "online/match/match_attributes.h"
#include "online/online_client.h"
#include "online/online_services.h"

namespace online {

namespace {

OnlineClient* Client() { return OnlineServicesManager::Client(); }

// The order the service takes the latest season by, byte by byte: the season whose points the
// service counts is the one the player is shown.
bool ServiceLess(const std::string& a, const std::string& b) { return a < b; }

}  // namespace

// OnRefresh runs only on the change from false to true, and after the flag is set, so code called
// from it already sees the refresh as running.
void EosSeasonLeaderboardData::SetIsRefreshing(bool refreshing) {
  const bool started = refreshing && !isRefreshing_;
  isRefreshing_ = refreshing;
  if (started) OnRefresh();
}

const std::vector<LeaderboardRecord>& EosSeasonLeaderboardFakeRecordsGenerator::FakeRecords() {
  if (generated_) return fakeRecords_;
  // Set before the work, so the list is made once and later changes to the seed or the ranges have
  // no effect on it.
  generated_ = true;
  engine::Random& random = engine::World::Current().random();
  // The world's generator is shared, so its state is saved here and put back after the loop. Other
  // users of it then draw as if this list had not been made.
  const engine::Random::State saved = random.state();
  random.InitState(randomSeed);
  // The small part of a fake score stays below a third of what a win over an opponent with big
  // score 0 earns.
  const int smallScoreEnd = static_cast<int>(EosSeasonLeaderboardScoreCalculator::CalculateWinEarnedStatValue(0) / 3);
  for (int i = 0; i < recordsCount; ++i) {
    LeaderboardRecord record;
    // The order of the draws is part of the result: swapping wins, small score and name would give
    // a different list for the same seed.
    const int wins = winCountRange.RandomValue();
    const int small = random.Range(0, smallScoreEnd);
    record.displayName = DisplayName();
    // The cast makes the product 64 bits wide. With 3 wins and a small part of 40, the score is 3
    // × BigScoreMultiplier + 40.
    record.score = static_cast<std::int64_t>(wins) * EosSeasonLeaderboardScoreCalculator::BigScoreMultiplier + small;
    fakeRecords_.push_back(std::move(record));
  }
  random.SetState(saved);
  return fakeRecords_;
}

std::string EosSeasonLeaderboardFakeRecordsGenerator::DisplayName() const {
  const int length = displayNameLengthRange.RandomValue();
  if (displayNameChars.empty()) return "Guest";
  std::string name;
  for (int i = 0; i < length; ++i)
    name += displayNameChars[static_cast<std::size_t>(
        engine::World::Current().random().Range(0, static_cast<int>(displayNameChars.size())))];
  return name;
}

void EosSeasonLeaderboardFakeRecordsGenerator::AddFakeRecords(std::vector<LeaderboardRecord>& records) {
  const std::vector<LeaderboardRecord>& fakes = FakeRecords();
  records.insert(records.end(), fakes.begin(), fakes.end());
  // The fakes were appended after the given records, and the sort is stable, so a real record
  // stays ahead of a fake with the same score.
  std::stable_sort(records.begin(), records.end(),
                   [](const LeaderboardRecord& a, const LeaderboardRecord& b) { return a.score > b.score; });
  // Ranks are numbered anew over the merged list: a record the service ranked 1 gets rank 3 when
  // two fakes score higher.
  for (std::size_t i = 0; i < records.size(); ++i) records[i].rank = static_cast<std::uint32_t>(i + 1);
}

void EosSeasonLeaderboardManager::Info(const std::string& text) const {
  if (logInfo) engine::Log::Info(text, this);
}

void EosSeasonLeaderboardManager::Start() {
  trigger_ = gameObject()->AddComponent<EosLogInOutEventTrigger>();
  trigger_->onLoggedIn.Add(this, &EosSeasonLeaderboardManager::OnLoggedIn);
  // A login that came before the listener was added is not announced to it, so the query is made
  // here for a user already present.
  if (EosLoginManager::HasProductUser()) {
    Info("QueryLatestLeaderboard on Start for has product user.");
    QueryLatestLeaderboard();
  }
}

void EosSeasonLeaderboardManager::OnDestroy() {
  // The trigger may already be gone when the object is torn down. Otherwise the listener is
  // removed before the component it is attached to.
  if (trigger_) {
    trigger_->onLoggedIn.Remove(this, &EosSeasonLeaderboardManager::OnLoggedIn);
    engine::Destroy(trigger_.get());
  }
}

void EosSeasonLeaderboardManager::OnLoggedIn() {
  Info("QueryLatestLeaderboard OnLoggedIn");
  QueryLatestLeaderboard();
}

void EosSeasonLeaderboardManager::QueryLatestLeaderboard() {
  // The ids of an earlier query go first. If there is no client or the answer fails, the old
  // season would otherwise still be used.
  userStat_.id.clear();
  userRank_.id.clear();
  OnlineClient* client = Client();
  if (!client) {
    engine::Log::Warning("leaderboardManager is null!", this);
    return;
  }
  Info("QueryLatestLeaderboard");
  client->QueryLeaderboardDefinitions(
      [this](const Response& response) {
        Info(engine::Format("{0}: Result = {1}", "QueryLeaderboardDefinitionsCompleted", ResultName(response.result)));
        if (response.result == OnlineResult::Success) {
          if (response.leaderboards.empty()) {
            engine::Log::Warning("No leaderboards.", this);
          } else {
            std::vector<LeaderboardDefinition> sorted = response.leaderboards;
            // The ids are compared as text and the last one wins, so numbers in them need equal
            // width: "s10" sorts before "s9", while "s09" sorts before "s10".
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const auto& a, const auto& b) { return ServiceLess(a.id, b.id); });
            // Two different keys: ranks are asked by the leaderboard's id, the player's points by
            // the name of the stat behind it.
            userRank_.id = sorted.back().id;
            userStat_.id = sorted.back().statName;
            std::string ids;
            for (const auto& season : sorted) ids += (ids.empty() ? "" : ", ") + season.id;
            Info(engine::Format("Has {0} leaderbords. Latest = {1} (Stat = {2}), Sorted IDs: {3}", sorted.size(),
                                userRank_.id, userStat_.id, ids));
          }
        }
        // Runs after failures too, but the event is sent only when the ids make the manager ready.
        if (IsReady()) onReady.Invoke();
      },
      this);
}

void EosSeasonLeaderboardManager::QueryCurrentUserStat() {
  Info("QueryCurrentUserStat: " + userStat_.id);
  OnlineClient* client = Client();
  const bool user = client && client->HasUser();
  if (isForbidden || !client || !userStat_.IdIsValid() || !user) {
    engine::Log::WarningFormat(this, "Invalid params: Forbidden = {0}, interface = {1}, statName = {2}, PUID = {3}",
                               isForbidden, client != nullptr, userStat_.id, user ? client->UserId() : std::string());
    return;
  }
  // Set before the request, so that an answer delivered within the call cannot be followed by a
  // flag that stays on.
  userStat_.SetIsRefreshing(true);
  client->QueryStats(
      {userStat_.id},
      [this](const Response& response) {
        Info(engine::Format("{0}: Result = {1}", "OnQueryStatsCompleted", ResultName(response.result)));
        if (response.result == OnlineResult::Success) {
          // The name is compared with the id held when the answer arrives. If the season has
          // changed in between, the stat is not found and the stored value stays.
          auto found = std::find_if(response.stats.begin(), response.stats.end(),
                                    [this](const StatValue& stat) { return stat.name == userStat_.id; });
          if (found == response.stats.end()) {
            engine::Log::WarningFormat(this, "Copy stat by name failed: Result = {0}",
                                       ResultName(OnlineResult::NotFound));
          } else {
            Info(engine::Format("Stat value = HasValue = {0}, Value = {1}", true, found->value));
            userStat_.value = found->value;
          }
        }
        // Cleared on failure as well, because BigScoreForLobby gives no value while the flag is
        // on.
        userStat_.SetIsRefreshing(false);
      },
      this);
}

void EosSeasonLeaderboardManager::QueryCurrentUserRank() {
  Info("QueryCurrentUserRank: " + userRank_.id);
  OnlineClient* client = Client();
  if (isForbidden || !client || !userRank_.IdIsValid()) {
    engine::Log::WarningFormat(this, "Invalid params: Forbidden = {0}, Manager = {1}, ID = {2}", isForbidden,
                               client != nullptr, userRank_.id);
    return;
  }
  userRank_.SetIsRefreshing(true);
  client->QueryLeaderboardRanks(
      userRank_.id, 0,
      [this](const Response& response) {
        Info(engine::Format("{0}: Result = {1}", "QueryRanksCompleted", ResultName(response.result)));
        if (response.result == OnlineResult::Success) {
          std::vector<LeaderboardRecord> records = response.records;
          Info(engine::Format("Get {0} records.", records.size()));
          // The client is looked up again because it may have gone by the time the answer arrives.
          const std::string me = Client() ? Client()->UserId() : std::string();
          auto* fakes = GetComponent<EosSeasonLeaderboardFakeRecordsGenerator>();
          if (fakeRecordsEnabled && fakes) {
            // With fakes enabled, the player's own record is all that stays of the service's list.
            // Without a user id, none of it stays.
            std::erase_if(records,
                          [&me](const LeaderboardRecord& record) { return me.empty() || record.userId != me; });
            fakes->AddFakeRecords(records);
          }
          userRank_.records = records;
          auto mine = std::find_if(records.begin(), records.end(), [&me](const LeaderboardRecord& record) {
            return !me.empty() && record.userId == me;
          });
          if (mine != records.end()) {
            // Taken after the fakes were merged in, so this is the place in the list as shown and
            // not necessarily the service's rank.
            userRank_.value = mine->rank;
            Info(engine::Format("Found current user leaderboard record: Rank = {0}, Score = {1}", mine->rank,
                                mine->score));
          } else {
            Info("Current user has no rank on leaderboard.");
          }
        }
        userRank_.SetIsRefreshing(false);
      },
      this);
}

std::optional<std::int64_t> EosSeasonLeaderboardManager::BigScoreForLobby() {
  EosSeasonLeaderboardManager* manager = Instance();
  // No value means not known yet, which differs from the 0 given below when the manager is
  // forbidden.
  if (!manager || manager->userStat_.IsRefreshing()) return std::nullopt;
  if (manager->isForbidden) {
    engine::Log::Info("EosSeasonLeaderboardManager is forbidden. Don't get bigScore.", manager);
    return 0;
  }
  return EosSeasonLeaderboardScoreCalculator::GetBigScoreFromStatValue(manager->userStat_.value);
}

void EosSeasonLeaderboardManager::IngestStatByGameResult() {
  if (isForbidden) return;
  wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance();
  wx::Creature* dead = nullptr;
  if (rounds)
    for (const engine::Ref<wx::Creature>& creature : rounds->CreatureSequence())
      if (!dead && creature && creature->Stats() && creature->Stats()->Dead()) dead = creature.get();
  if (!dead) {
    engine::Log::Warning("No dead creature. Match has no result. Cannot IngestStatByGameResult", this);
    return;
  }
  OnlineClient* client = Client();
  const Lobby* lobby = client ? client->CurrentLobby() : nullptr;
  const bool win = dead->index != 0;
  const bool random = EosLobbyAttributeUtilities::GetMatchTypeFromLobby(lobby) == RemoteMatchType::RandomMatch;
  // The earned points are worked out here for the log; the report below carries the lobby, the
  // winner and the rounds, not the points.
  if (win && random) {
    const std::int64_t bigScore = dead->RemoteInfo().bigScore;
    Info(engine::Format("Player win. {0} = {1}, {2} = {3}", "opponentBigScore", bigScore, "statValueEarned",
                        EosSeasonLeaderboardScoreCalculator::CalculateWinEarnedStatValue(bigScore)));
  }
  // The service counts the points from both players' word; the loser's word confirms the win.
  wx::Creature* winner = dead->opponent.get();
  // Both devices name the winner by user id. After a win that is this device's own creature, so
  // its remote info must be filled in too.
  if (!client || !lobby || !winner || !winner->RemoteInfo().userInfo.IsValid()) {
    engine::Log::Warning("IngestStatToLatestLeaderboard failed for invalid params.", this);
    return;
  }
  // Results of other match types and losses are reported as well, but the success event is kept
  // for a win in a random match.
  const bool earns = win && random;
  client->ReportMatchResult(
      lobby->id, winner->RemoteInfo().userInfo.id, PlayedRounds(),
      [this, earns](const Response& response) {
        Info(engine::Format("{0}: Result = {1}", "OnIngestStatCompleted", ResultName(response.result)));
        if (response.result == OnlineResult::Success && earns) onIngestStatSuccess.Invoke();
      },
      this);
}

// The manager is looked up at each call, so nothing is held across scenes, and without a manager
// the call does nothing.
void EosSeasonLeaderboardManagerAgent::IngestStatByGameResult() {
  if (auto* manager = EosSeasonLeaderboardManager::Instance()) manager->IngestStatByGameResult();
}
void EosSeasonLeaderboardManagerAgent::QueryCurrentUserStat() {
  if (auto* manager = EosSeasonLeaderboardManager::Instance()) manager->QueryCurrentUserStat();
}
void EosSeasonLeaderboardManagerAgent::QueryCurrentUserRank() {
  if (auto* manager = EosSeasonLeaderboardManager::Instance()) manager->QueryCurrentUserRank();
}

}  // namespace online
