#pragma once
// The service's store in the process: the in-process service's, and the lobby server's when it
// runs alone.
#include <chrono>
#include <deque>
#include <map>
#include <set>

#include "online/protocol/service_store.h"

namespace online {

class MemoryStore : public ServiceStore {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  MemoryStore();

  Task<std::uint64_t> NextId() override { return nextId_++; }
  Task<bool> AddDevice(const std::string& deviceId) override;
  Task<std::optional<std::string>> DeviceUser(const std::string& deviceId) override;
  Task<void> PutContinuance(const std::string& token, const Continuance& continuance) override;
  Task<std::optional<Continuance>> TakeContinuance(const std::string& token) override;
  Task<void> PutUser(const StoredUser& user, const std::string& deviceId) override;
  Task<std::optional<StoredUser>> FindUser(const std::string& userId) override;
  Task<std::optional<Lobby>> FindLobby(const std::string& lobbyId) override;
  Task<std::optional<std::string>> LobbyOf(const std::string& userId) override;
  Task<OnlineResult> UpdateLobby(const std::string& lobbyId, const LobbyChange& change) override;
  Task<std::vector<Lobby>> SearchLobbies(const std::string& bucketId, std::uint32_t cap) override;
  Task<std::optional<std::string>> InviteLobby(const std::string& bucketId) override;
  Task<void> AddStats(const std::string& userId, const std::vector<StatValue>& amounts) override;
  Task<std::vector<StatValue>> Stats(const std::string& userId) override;
  Task<StoredMatchRecord> ReadMatchRecord(const std::string& lobbyId) override;
  Task<bool> WriteMatchRecord(const std::string& lobbyId, const std::string& version,
                              const std::optional<MatchRecord>& record) override;
  Task<std::vector<LeaderboardRecord>> Leaderboard(const std::string& stat, std::uint32_t cap) override;
  Task<std::vector<LeaderboardRecord>> LeaderboardOf(const std::string& stat,
                                                     const std::vector<std::string>& userIds) override;

  // The clock of the expiries; the steady clock by default.
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  // What the store holds, for tests.
  const Lobby* Find(std::string_view lobbyId) const;
  std::size_t LobbyCount() const { return lobbies_.size(); }
  std::size_t DeviceCount() const { return deviceUsers_.size(); }
  std::size_t ContinuanceCount() const { return continuances_.size(); }
  std::size_t MatchRecordCount() const { return matchRecords_.size(); }

 private:
  using Time = std::chrono::steady_clock::time_point;
  std::vector<LeaderboardRecord> Ranked(const std::string& stat) const;
  std::optional<Lobby> Lobby_(const std::string& lobbyId) const;
  // Forgets the continuances and the unclaimed devices past their time.
  void Expire();

  Clock clock_;
  std::map<std::string, std::string> deviceUsers_;  // device id -> user id ("" until created)
  std::deque<std::pair<Time, std::string>> unclaimed_;  // device ids by the time they were added
  std::map<std::string, std::pair<Time, Continuance>> continuances_;  // token -> its end, itself
  std::deque<std::pair<Time, std::string>> continuanceEnds_;
  std::map<std::string, StoredUser> users_;
  std::map<std::string, Lobby, std::less<>> lobbies_;
  std::map<std::string, std::string> memberships_;  // user id -> lobby id
  std::map<std::string, std::string> invites_;      // bucket id -> the invite lobby holding it
  // lobby id -> its match, with the number of its writes (the version a write is checked against)
  std::map<std::string, std::pair<std::uint64_t, MatchRecord>> matchRecords_;
  std::uint64_t writes_ = 0;
  std::map<std::string, std::map<std::string, std::int64_t>> stats_;  // user -> stat -> sum
  std::uint64_t nextId_ = 1;
};

}  // namespace online
