#pragma once
// Where an online service keeps what outlives a connection: devices and their users, the
// continuances of a sign-in, lobbies with their members, stats and leaderboards. One
// implementation keeps it in the process (memory_store.h), answering at once; the lobby server
// also has one in Redis, which several servers share, answering when Redis does (its tasks wait on
// the server's event loop, which goes on meanwhile). Sessions are not here: they belong to a
// connection, and so to the server that holds it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "online/protocol/messages.h"
#include "online/protocol/service_rules.h"
#include "online/protocol/task.h"

namespace online {

struct StoredUser {
  std::string id;
  std::string displayName;
};

struct Continuance {
  std::string deviceId;
  std::string displayName;
};

// A lobby's match record as the store read it, with the store's mark of that reading: a write
// of the record goes through only while the mark still holds.
struct StoredMatchRecord {
  std::optional<MatchRecord> record;
  std::string version;
};

class ServiceStore {
 public:
  virtual ~ServiceStore() = default;

  // A number never given before, by this store or any other server sharing it.
  virtual Task<std::uint64_t> NextId() = 0;

  // False when the device has its id already. A device id that no user takes within a while
  // (kUnclaimedDeviceSeconds) is forgotten.
  virtual Task<bool> AddDevice(const std::string& deviceId) = 0;
  // The device's user: none for an unknown device, empty until the user is created.
  virtual Task<std::optional<std::string>> DeviceUser(const std::string& deviceId) = 0;
  // Kept for kContinuanceSeconds.
  virtual Task<void> PutContinuance(const std::string& token, const Continuance& continuance) = 0;
  // The continuance, removed from the store.
  virtual Task<std::optional<Continuance>> TakeContinuance(const std::string& token) = 0;
  // Keeps the user (bound to the device when one is given).
  virtual Task<void> PutUser(const StoredUser& user, const std::string& deviceId) = 0;
  virtual Task<std::optional<StoredUser>> FindUser(const std::string& userId) = 0;

  virtual Task<std::optional<Lobby>> FindLobby(const std::string& lobbyId) = 0;
  // The lobby the user is a member of.
  virtual Task<std::optional<std::string>> LobbyOf(const std::string& userId) = 0;
  // Reads the lobby (none when absent), lets `change` decide and writes what it leaves when it
  // answers Success (none: the lobby is removed), as one step that no other change of the lobby
  // comes between. The members' lobby of LobbyOf follows. A lobby made InviteOnly outside the
  // random bucket holds its bucket (InviteLobby) while it lasts; making one in a bucket another
  // holds answers DuplicateNotAllowed.
  using LobbyChange = std::function<OnlineResult(std::optional<Lobby>&)>;
  virtual Task<OnlineResult> UpdateLobby(const std::string& lobbyId, const LobbyChange& change) = 0;
  // Up to `cap` public lobbies of the bucket, in the order of their ids.
  virtual Task<std::vector<Lobby>> SearchLobbies(const std::string& bucketId, std::uint32_t cap) = 0;
  // The invite lobby that holds the bucket.
  virtual Task<std::optional<std::string>> InviteLobby(const std::string& bucketId) = 0;

  // The result record of a lobby's match (see MatchResultBook), and its write: false, changing
  // nothing, when the record changed since that reading (or the store did not answer).
  virtual Task<StoredMatchRecord> ReadMatchRecord(const std::string& lobbyId) = 0;
  virtual Task<bool> WriteMatchRecord(const std::string& lobbyId, const std::string& version,
                                      const std::optional<MatchRecord>& record) = 0;

  // Adds the amounts to the user's sums, each kept within the range of a 64-bit integer.
  virtual Task<void> AddStats(const std::string& userId, const std::vector<StatValue>& amounts) = 0;
  // The user's sums, by name.
  virtual Task<std::vector<StatValue>> Stats(const std::string& userId) = 0;
  // Every user with a sum of the stat, best first, with ranks and display names.
  virtual Task<std::vector<LeaderboardRecord>> Leaderboard(const std::string& stat, std::uint32_t cap) = 0;
  virtual Task<std::vector<LeaderboardRecord>> LeaderboardOf(const std::string& stat,
                                                             const std::vector<std::string>& userIds) = 0;

  // How many operations failed so far because the store could not be reached: a request during
  // which it grew is answered ServiceUnavailable.
  virtual std::size_t Failures() const { return 0; }
};

inline constexpr int kContinuanceSeconds = 600;
inline constexpr int kUnclaimedDeviceSeconds = 600;

// Whether a new lobby of this kind holds its bucket for itself.
bool HoldsItsBucket(const Lobby& lobby);

// The sum within the range of a 64-bit integer.
std::int64_t SaturatingAdd(std::int64_t sum, std::int64_t amount);

// Who a change of a lobby made members and who it made leave.
struct MembershipChange {
  std::vector<std::string> joined;
  std::vector<std::string> left;
};
MembershipChange CompareMembers(const std::optional<Lobby>& before, const std::optional<Lobby>& after);
MembershipChange CompareMembers(const Lobby* before, const Lobby* after);  // none: no lobby

// Ranks 1, 2, ... over records sorted best first (ties keep their order).
void RankBestFirst(std::vector<LeaderboardRecord>& records);

}  // namespace online
