#include "online/protocol/service_rules.h"

#include <algorithm>

namespace online {

std::int64_t BigScoreOfStat(std::int64_t statValue) {
  return std::clamp<std::int64_t>(statValue / kBigScoreMultiplier, 0, kMaxBigScore);
}

std::int64_t WinEarnedStatValue(std::int64_t opponentBigScore) {
  if (opponentBigScore < 0) return kBigScoreMultiplier;
  return std::min(opponentBigScore, kMaxBigScore) + kBigScoreMultiplier;
}

const LeaderboardDefinition* LatestSeason(const std::vector<LeaderboardDefinition>& seasons) {
  const LeaderboardDefinition* latest = nullptr;
  for (const LeaderboardDefinition& season : seasons)
    if (!latest || latest->id < season.id) latest = &season;
  return latest;
}

bool IsSeasonStat(const std::vector<LeaderboardDefinition>& seasons, const std::string& statName) {
  return std::any_of(seasons.begin(), seasons.end(),
                     [&statName](const LeaderboardDefinition& season) { return season.statName == statName; });
}

std::string RankedStat(const std::vector<LeaderboardDefinition>& seasons, const std::string& leaderboard) {
  for (const LeaderboardDefinition& season : seasons)
    if (season.id == leaderboard) return season.statName;
  return leaderboard;
}

MatchResultBook::MatchResultBook(RecordUpdater updater) : updater_(std::move(updater)) {
  if (!updater_)
    updater_ = [this](const std::string& lobbyId, const RecordChange& change) {
      std::optional<MatchRecord> record;
      if (auto it = memory_.find(lobbyId); it != memory_.end()) record = it->second;
      if (change(record) && record) memory_[lobbyId] = *record;
    };
}

namespace {
bool Holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

void MatchResultBook::OnLobbyFull(const Lobby& lobby) {
  updater_(lobby.id, [&lobby](std::optional<MatchRecord>& record) {
    if (record) return false;
    record.emplace();
    for (const LobbyMember& member : lobby.members) record->players.push_back(member.userId);
    record->random = lobby.bucketId == "random";
    return true;
  });
}

bool MatchResultBook::Decided(const std::string& lobbyId) const {
  bool decided = false;
  updater_(lobbyId, [&decided](std::optional<MatchRecord>& record) {
    decided = record && record->decided;
    return false;
  });
  return decided;
}

OnlineResult MatchResultBook::Report(const std::string& lobbyId, const std::string& reporterId,
                                     const std::string& winnerId, const std::vector<LeaderboardDefinition>& seasons,
                                     const StatReader& stats, std::vector<Ingest>& ingests) {
  OnlineResult result = OnlineResult::Success;
  std::vector<Ingest> decided;
  updater_(lobbyId, [&](std::optional<MatchRecord>& record) {
    decided.clear();
    if (!record) return (result = OnlineResult::NotFound), false;
    if (!Holds(record->players, reporterId)) return (result = OnlineResult::Forbidden), false;
    if (!Holds(record->players, winnerId)) return (result = OnlineResult::InvalidParameters), false;
    result = OnlineResult::Success;
    if (Holds(record->reporters, reporterId)) return false;
    record->reporters.push_back(reporterId);
    record->winners.push_back(winnerId);
    decided = Decide(*record, seasons, stats);
    return true;
  });
  ingests.insert(ingests.end(), decided.begin(), decided.end());
  return result;
}

void MatchResultBook::OnMemberLeft(const std::string& lobbyId, const std::string& userId,
                                   const std::vector<LeaderboardDefinition>& seasons, const StatReader& stats,
                                   std::vector<Ingest>& ingests) {
  std::vector<Ingest> decided;
  updater_(lobbyId, [&](std::optional<MatchRecord>& record) {
    decided.clear();
    if (!record || Holds(record->left, userId)) return false;
    record->left.push_back(userId);
    decided = Decide(*record, seasons, stats);
    return true;
  });
  ingests.insert(ingests.end(), decided.begin(), decided.end());
}

std::vector<MatchResultBook::Ingest> MatchResultBook::Decide(MatchRecord& match,
                                                             const std::vector<LeaderboardDefinition>& seasons,
                                                             const StatReader& stats) {
  std::vector<Ingest> ingests;
  if (match.decided || match.winners.empty()) return ingests;
  std::string winner = match.winners.front();
  if (match.reporters.size() >= match.players.size()) {
    for (const std::string& named : match.winners)
      if (named != winner) winner.clear();  // they disagree: nobody gets the points
  } else {
    // One word so far: it stands once every silent player has left.
    for (const std::string& player : match.players)
      if (!Holds(match.reporters, player) && !Holds(match.left, player)) return ingests;
  }
  match.decided = true;
  const LeaderboardDefinition* season = LatestSeason(seasons);
  if (winner.empty() || !match.random || !season) return ingests;
  for (const std::string& loser : match.players)
    if (loser != winner)
      ingests.push_back(
          Ingest{winner, season->statName, WinEarnedStatValue(BigScoreOfStat(stats(loser, season->statName)))});
  return ingests;
}

}  // namespace online
