#pragma once
// Rules the online service keeps for itself, shared by every service that answers the client (the
// in-process one of the tests, the lobby server): the seasons' scores, and the results of lobby
// matches, which the service alone turns into season points. A client never writes a season's
// stat: the service ingests a match's result once, and only on words it can trust (see
// MatchResultBook).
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
// was random, each reporter's word (the winner it named, empty for "no result", and the rounds it
// saw), who left. Kept in the service's store, so that servers sharing a store count a match once;
// removed once decided.
struct MatchRecord {
  std::vector<std::string> players;
  bool random = true;
  std::vector<std::string> reporters;
  std::vector<std::string> winners;    // by reporter
  std::vector<std::uint32_t> rounds;   // by reporter
  std::vector<std::string> left;
};
ENGINE_JSON_FIELDS(MatchRecord, players, random, reporters, winners, rounds, left);

inline constexpr std::uint32_t kDefaultMinRoundsToCount = 2;

// The rule of a match's result. A match is decided once every player has given its word or left.
// Only the words of the players still in the lobby then count (a player that leaves before the
// decision gets nothing from its own word: it forfeits), and they count only when they all name
// the same winner, in a match that lasted the minimum rounds by every counted word. A random
// match earns its winner season points, once.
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
  // Reads the lobby's record (none when absent), lets `change` edit it and, when `change` says so,
  // writes back what it leaves (none: the record is removed), as one step no other change of the
  // record comes between (`change` may run again when another server changed the record
  // meanwhile).
  using RecordChange = std::function<bool(std::optional<MatchRecord>&)>;
  using RecordUpdater = std::function<void(const std::string& lobbyId, const RecordChange& change)>;

  // The records in memory by default; a store's updater keeps them there.
  explicit MatchResultBook(RecordUpdater updater = {});

  // A match lasting fewer rounds counts for nobody.
  void SetMinRoundsToCount(std::uint32_t rounds) { minRounds_ = rounds; }

  // A lobby that filled holds a match of its members (random when its bucket is "random"). A
  // match of other players still undecided there is decided first, as if its missing players left.
  void OnLobbyFull(const Lobby& lobby, const std::vector<LeaderboardDefinition>& seasons, const StatReader& stats,
                   std::vector<Ingest>& ingests);
  // A player's word on who won its lobby's match (empty: no result), with the rounds it saw.
  // Refused (Forbidden) from a player outside the match, InvalidParameters for a winner outside it,
  // and NotFound for no match (or one decided already); a second word of the same player is
  // ignored. What is to be ingested, if the match is now decided, goes to `ingests`.
  OnlineResult Report(const std::string& lobbyId, const std::string& reporterId, const std::string& winnerId,
                      std::uint32_t rounds, const std::vector<LeaderboardDefinition>& seasons, const StatReader& stats,
                      std::vector<Ingest>& ingests);
  // A player of a lobby's match left it.
  void OnMemberLeft(const std::string& lobbyId, const std::string& userId,
                    const std::vector<LeaderboardDefinition>& seasons, const StatReader& stats,
                    std::vector<Ingest>& ingests);
  // Whether the lobby holds a match not yet decided.
  bool Undecided(const std::string& lobbyId) const;

 private:
  // Whether the match's words allow a decision now; the points of the decision go to `ingests`.
  bool Decide(const MatchRecord& match, const std::vector<LeaderboardDefinition>& seasons, const StatReader& stats,
              std::vector<Ingest>& ingests) const;
  RecordUpdater updater_;
  std::map<std::string, MatchRecord> memory_;
  std::uint32_t minRounds_ = kDefaultMinRoundsToCount;
};

}  // namespace online
