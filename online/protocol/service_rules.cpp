/*
 * Turns the outcome of lobby matches into season points. Each event on a match (lobby filled, word
 * given, member gone) edits that lobby's record through the updater, then asks Decide whether
 * every player is accounted for. Points gather in a local list while the record is edited and
 * reach the caller's list only after the updater returns, so an updater has to run the change
 * before returning. The score helpers at the top give Decide the size of a win.
 */
#include "online/protocol/service_rules.h"

#include <algorithm>

namespace online {

std::int64_t BigScoreOfStat(std::int64_t statValue) {
  // The division drops the small score: 57012 gives 57. A negative stat gives 0.
  return std::clamp<std::int64_t>(statValue / kBigScoreMultiplier, 0, kMaxBigScore);
}

std::int64_t WinEarnedStatValue(std::int64_t opponentBigScore) {
  if (opponentBigScore < 0) return kBigScoreMultiplier;
  // Added to the winner's stat, this raises its big score by one and its small score by the
  // loser's big score: beating 57 earns 1057.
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
      // The change works on a copy, so an edit it declines by returning false leaves the stored
      // record as it was.
      std::optional<MatchRecord> record;
      if (auto it = memory_.find(lobbyId); it != memory_.end()) record = it->second;
      if (!change(record)) return;
      if (record)
        memory_[lobbyId] = *record;
      else
        memory_.erase(lobbyId);
    };
}

namespace {
bool Holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

void MatchResultBook::OnLobbyFull(const Lobby& lobby, const std::vector<LeaderboardDefinition>& seasons,
                                  const StatReader& stats, std::vector<Ingest>& ingests) {
  std::vector<Ingest> decided;
  updater_(lobby.id, [&](std::optional<MatchRecord>& record) {
    // The updater may run this again on a newer record; points of the earlier run must not be
    // counted twice.
    decided.clear();
    std::vector<std::string> players;
    for (const LobbyMember& member : lobby.members) players.push_back(member.userId);
    // The same players in the same order are the same match: its words so far are kept.
    if (record && record->players == players) return false;
    if (record) {
      // The players of the earlier match who are gone count as having left it.
      for (const std::string& player : record->players)
        if (!Holds(players, player) && !Holds(record->left, player)) record->left.push_back(player);
      // Those who stayed but gave no word are also marked as left, so Decide cannot answer false
      // here. With players A and B, where A named itself and B was replaced by C, A still earns
      // its points against B.
      for (const std::string& player : record->players)
        if (!Holds(record->reporters, player) && !Holds(record->left, player)) record->left.push_back(player);
      Decide(*record, seasons, stats, decided);
    }
    record.emplace();
    record->players = std::move(players);
    record->random = lobby.bucketId == "random";
    return true;
  });
  ingests.insert(ingests.end(), decided.begin(), decided.end());
}

bool MatchResultBook::Undecided(const std::string& lobbyId) const {
  bool undecided = false;
  updater_(lobbyId, [&undecided](std::optional<MatchRecord>& record) {
    // Returning false makes this a pure read. Decided records are removed, so one that exists is
    // undecided.
    undecided = record.has_value();
    return false;
  });
  return undecided;
}

OnlineResult MatchResultBook::Report(const std::string& lobbyId, const std::string& reporterId,
                                     const std::string& winnerId, std::uint32_t rounds,
                                     const std::vector<LeaderboardDefinition>& seasons, const StatReader& stats,
                                     std::vector<Ingest>& ingests) {
  OnlineResult result = OnlineResult::Success;
  std::vector<Ingest> decided;
  updater_(lobbyId, [&](std::optional<MatchRecord>& record) {
    decided.clear();
    if (!record) return (result = OnlineResult::NotFound), false;
    if (!Holds(record->players, reporterId)) return (result = OnlineResult::Forbidden), false;
    if (!winnerId.empty() && !Holds(record->players, winnerId))
      return (result = OnlineResult::InvalidParameters), false;
    // An earlier run may have set a refusal, so the result is set afresh.
    result = OnlineResult::Success;
    // A second word, or one from a player already marked as left, is answered with Success but
    // changes nothing.
    if (Holds(record->reporters, reporterId) || Holds(record->left, reporterId)) return false;
    // The three lists grow together: Decide matches winner and rounds to the reporter by index.
    record->reporters.push_back(reporterId);
    record->winners.push_back(winnerId);
    record->rounds.push_back(rounds);
    if (Decide(*record, seasons, stats, decided)) record.reset();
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
    if (!record || !Holds(record->players, userId) || Holds(record->left, userId)) return false;
    record->left.push_back(userId);
    // A departure can be the last thing awaited: if A has reported and B leaves, the match is
    // decided on A's word alone.
    if (Decide(*record, seasons, stats, decided)) record.reset();
    return true;
  });
  ingests.insert(ingests.end(), decided.begin(), decided.end());
}

bool MatchResultBook::Decide(const MatchRecord& match, const std::vector<LeaderboardDefinition>& seasons,
                             const StatReader& stats, std::vector<Ingest>& ingests) const {
  for (const std::string& player : match.players)
    if (!Holds(match.reporters, player) && !Holds(match.left, player)) return false;
  // The words of the players still there; the leavers forfeit theirs.
  std::optional<std::string> winner;
  std::uint32_t rounds = 0;
  for (std::size_t i = 0; i < match.reporters.size(); ++i) {
    if (Holds(match.left, match.reporters[i])) continue;
    const std::string& named = i < match.winners.size() ? match.winners[i] : std::string();
    std::uint32_t seen = i < match.rounds.size() ? match.rounds[i] : 0;
    if (!winner) {
      winner = named;
      rounds = seen;
    } else {
      // Once empty it stays so: after the words A, B, A the third differs from the empty winner
      // and empties it again.
      if (*winner != named) winner = std::string();  // they disagree: nobody gets the points
      rounds = std::min(rounds, seen);
    }
  }
  const LeaderboardDefinition* season = LatestSeason(seasons);
  // Decided without points is still true, so the callers drop the record.
  if (!winner || winner->empty() || rounds < minRounds_ || !match.random || !season) return true;
  // The winner earns one ingest per other player, leavers included, each sized by that player's
  // stat at this moment.
  for (const std::string& loser : match.players)
    if (loser != *winner)
      ingests.push_back(
          Ingest{*winner, season->statName, WinEarnedStatValue(BigScoreOfStat(stats(loser, season->statName)))});
  return true;
}

}  // namespace online
