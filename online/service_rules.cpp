/*
 * Turns players' words about a match into leaderboard points. The free functions derive scores
 * from stats and look up seasons; MatchResultBook keeps one entry per lobby, which OnLobbyFull has
 * to open before a word counts. Report and OnMemberLeft add to that entry and then both run
 * Decide, which settles it at most once and appends any points to the caller's list. A settled
 * entry stays in the book, marked as decided.
 */
#include "online/service_rules.h"

#include <algorithm>

namespace online {

// Integer division drops what is below one multiplier, then the clamp bounds the rest. With a
// multiplier of 1000, a stat of 7042 gives 7 and -5 gives 0.
std::int64_t BigScoreOfStat(std::int64_t statValue) {
  return std::clamp<std::int64_t>(statValue / kBigScoreMultiplier, 0, kMaxBigScore);
}

// A negative score earns the same as zero. The cap comes before the addition, so a huge score
// cannot overflow the sum.
std::int64_t WinEarnedStatValue(std::int64_t opponentBigScore) {
  if (opponentBigScore < 0) return kBigScoreMultiplier;
  return std::min(opponentBigScore, kMaxBigScore) + kBigScoreMultiplier;
}

// Ids compare as text, so "S2" comes after "S10". The result points into `seasons` and holds only
// while that vector does; it is null when there are no seasons.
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

// A name that is no season's id is taken to be the stat itself.
std::string RankedStat(const std::vector<LeaderboardDefinition>& seasons, const std::string& leaderboard) {
  for (const LeaderboardDefinition& season : seasons)
    if (season.id == leaderboard) return season.statName;
  return leaderboard;
}

void MatchResultBook::OnLobbyFull(const Lobby& lobby) {
  // A repeated call must not reset the players or the words already given.
  if (matches_.contains(lobby.id)) return;
  Match& match = matches_[lobby.id];
  for (const LobbyMember& member : lobby.members) match.players.push_back(member.userId);
  match.random = lobby.bucketId == "random";
}

bool MatchResultBook::Decided(const std::string& lobbyId) const {
  auto it = matches_.find(lobbyId);
  return it != matches_.end() && it->second.decided;
}

OnlineResult MatchResultBook::Report(const std::string& lobbyId, const std::string& reporterId,
                                     const std::string& winnerId, const std::vector<LeaderboardDefinition>& seasons,
                                     const StatReader& stats, std::vector<Ingest>& ingests) {
  auto it = matches_.find(lobbyId);
  if (it == matches_.end()) return OnlineResult::NotFound;
  Match& match = it->second;
  const auto plays = [&match](const std::string& id) {
    return std::find(match.players.begin(), match.players.end(), id) != match.players.end();
  };
  if (!plays(reporterId)) return OnlineResult::Forbidden;
  if (!plays(winnerId)) return OnlineResult::InvalidParameters;
  match.winners.emplace(reporterId, winnerId);
  Decide(match, seasons, stats, ingests);
  return OnlineResult::Success;
}

void MatchResultBook::OnMemberLeft(const std::string& lobbyId, const std::string& userId,
                                   const std::vector<LeaderboardDefinition>& seasons, const StatReader& stats,
                                   std::vector<Ingest>& ingests) {
  auto it = matches_.find(lobbyId);
  if (it == matches_.end()) return;
  it->second.left.insert(userId);
  Decide(it->second, seasons, stats, ingests);
}

void MatchResultBook::Decide(Match& match, const std::vector<LeaderboardDefinition>& seasons, const StatReader& stats,
                             std::vector<Ingest>& ingests) {
  if (match.decided || match.winners.empty()) return;
  std::string winner;
  if (match.winners.size() >= match.players.size()) {
    winner = match.winners.begin()->second;
    for (const auto& [reporter, named] : match.winners)
      if (named != winner) winner.clear();  // they disagree: nobody gets the points
  } else {
    // One word so far: it stands once every silent player has left.
    for (const std::string& player : match.players)
      if (!match.winners.contains(player) && !match.left.contains(player)) return;
    winner = match.winners.begin()->second;
  }
  // Set ahead of the exit below, so a match that is disputed, not random or without a season is
  // closed too, and a later word cannot award it.
  match.decided = true;
  const LeaderboardDefinition* season = LatestSeason(seasons);
  if (winner.empty() || !match.random || !season) return;
  // The points depend on the loser's score: with a multiplier of 1000, beating a player whose stat
  // is 7042 yields 1007.
  for (const std::string& loser : match.players) {
    if (loser == winner) continue;
    ingests.push_back(Ingest{winner, season->statName, WinEarnedStatValue(BigScoreOfStat(stats(loser, season->statName)))});
  }
}

}  // namespace online
