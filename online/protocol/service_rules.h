#pragma once
// Rules the online service keeps for itself, shared by every service that answers the client (the
// in-process one of the tests, the lobby server): the seasons' scores, and the results of lobby
// matches, which the service alone turns into season points. A client never writes a season's
// stat: the service ingests a match's result once, when both players agree on the winner, or when
// one reported and the other left the lobby without a word.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"
#include "online/protocol/messages.h"

namespace online {

// A season's stat is big score x 1000 + small score.
inline constexpr std::int64_t kBigScoreMultiplier = 1000;
// The largest big score: its value x 1000 + 1000 still fits 32 bits.
inline constexpr std::int64_t kMaxBigScore = 2147483;

// The stat's thousands, within 0 to kMaxBigScore.
std::int64_t BigScoreOfStat(std::int64_t statValue);
// What a win earns against an opponent of that big score: 1000, plus the big score when it is
// known (not negative), the big score taken within 0 to kMaxBigScore.
std::int64_t WinEarnedStatValue(std::int64_t opponentBigScore);

// The latest season: the last by id; none without one.
const LeaderboardDefinition* LatestSeason(const std::vector<LeaderboardDefinition>& seasons);
bool IsSeasonStat(const std::vector<LeaderboardDefinition>& seasons, const std::string& statName);
// The stat a leaderboard ranks: a season's by its id, else the stat of that name.
std::string RankedStat(const std::vector<LeaderboardDefinition>& seasons, const std::string& leaderboard);

// What the service keeps of one lobby match until its result is decided: its players, whether it
// was random, each player's word on the winner, who left. Kept in the service's store, so that
// servers sharing a store count a match once.
struct MatchRecord {
  std::vector<std::string> players;
  bool random = true;
  std::vector<std::string> reporters;
  std::vector<std::string> winners;  // by reporter
  std::vector<std::string> left;
  bool decided = false;
};
ENGINE_JSON_FIELDS(MatchRecord, players, random, reporters, winners, left, decided);

class MatchResultBook {
 public:
  // Points to add to a player's stat.
  struct Ingest {
    std::string userId;
    std::string statName;
    std::int64_t amount = 0;
    bool operator==(const Ingest&) const = default;
  };
  using StatReader = std::function<std::int64_t(const std::string& userId, const std::string& statName)>;
  // Reads the lobby's record (none when absent), lets `change` edit it and writes it back when
  // `change` says so, as one step no other change of the record comes between (`change` may run
  // again when another server changed the record meanwhile).
  using RecordChange = std::function<bool(std::optional<MatchRecord>&)>;
  using RecordUpdater = std::function<void(const std::string& lobbyId, const RecordChange& change)>;

  // The records in memory by default; a store's updater keeps them there.
  explicit MatchResultBook(RecordUpdater updater = {});

  // A lobby that filled holds a match of its members (random when its bucket is "random").
  void OnLobbyFull(const Lobby& lobby);
  // A player's word on who won its lobby's match. Refused (Forbidden) from a player outside the
  // match, InvalidParameters for a winner outside it, and NotFound for no match; a second word of
  // the same player is ignored. What is to be ingested, if the match is now decided, goes to
  // `ingests`.
  OnlineResult Report(const std::string& lobbyId, const std::string& reporterId, const std::string& winnerId,
                      const std::vector<LeaderboardDefinition>& seasons, const StatReader& stats,
                      std::vector<Ingest>& ingests);
  // A player of a lobby's match left it.
  void OnMemberLeft(const std::string& lobbyId, const std::string& userId,
                    const std::vector<LeaderboardDefinition>& seasons, const StatReader& stats,
                    std::vector<Ingest>& ingests);
  // Whether the lobby's match has been decided (ingested or not).
  bool Decided(const std::string& lobbyId) const;

 private:
  // Decides the match when its words allow; the points of the decision.
  static std::vector<Ingest> Decide(MatchRecord& match, const std::vector<LeaderboardDefinition>& seasons,
                                    const StatReader& stats);
  RecordUpdater updater_;
  std::map<std::string, MatchRecord> memory_;
};

}  // namespace online
