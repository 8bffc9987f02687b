#include "online/protocol/memory_store.h"

#include <algorithm>

namespace online {

MemoryStore::MemoryStore() : clock_([] { return std::chrono::steady_clock::now(); }) {}

void MemoryStore::Expire() {
  const Time now = clock_();
  while (!unclaimed_.empty() && now - unclaimed_.front().first >= std::chrono::seconds(kUnclaimedDeviceSeconds)) {
    if (auto it = deviceUsers_.find(unclaimed_.front().second); it != deviceUsers_.end() && it->second.empty())
      deviceUsers_.erase(it);
    unclaimed_.pop_front();
  }
  while (!continuanceEnds_.empty() && continuanceEnds_.front().first <= now) {
    if (auto it = continuances_.find(continuanceEnds_.front().second);
        it != continuances_.end() && it->second.first <= now)
      continuances_.erase(it);
    continuanceEnds_.pop_front();
  }
}

bool MemoryStore::AddDevice(const std::string& deviceId) {
  Expire();
  if (!deviceUsers_.emplace(deviceId, "").second) return false;
  unclaimed_.emplace_back(clock_(), deviceId);
  return true;
}

std::optional<std::string> MemoryStore::DeviceUser(const std::string& deviceId) {
  Expire();
  auto it = deviceUsers_.find(deviceId);
  if (it == deviceUsers_.end()) return std::nullopt;
  return it->second;
}

void MemoryStore::PutContinuance(const std::string& token, const Continuance& continuance) {
  Expire();
  const Time end = clock_() + std::chrono::seconds(kContinuanceSeconds);
  continuances_[token] = {end, continuance};
  continuanceEnds_.emplace_back(end, token);
}

std::optional<Continuance> MemoryStore::TakeContinuance(const std::string& token) {
  Expire();
  auto it = continuances_.find(token);
  if (it == continuances_.end()) return std::nullopt;
  Continuance continuance = std::move(it->second.second);
  continuances_.erase(it);
  return continuance;
}

void MemoryStore::PutUser(const StoredUser& user, const std::string& deviceId) {
  users_[user.id] = user;
  if (!deviceId.empty()) deviceUsers_[deviceId] = user.id;
}

std::optional<StoredUser> MemoryStore::FindUser(const std::string& userId) {
  auto it = users_.find(userId);
  if (it == users_.end()) return std::nullopt;
  return it->second;
}

std::optional<Lobby> MemoryStore::FindLobby(const std::string& lobbyId) {
  auto it = lobbies_.find(lobbyId);
  if (it == lobbies_.end()) return std::nullopt;
  return it->second;
}

const Lobby* MemoryStore::Find(std::string_view lobbyId) const {
  auto it = lobbies_.find(lobbyId);
  return it == lobbies_.end() ? nullptr : &it->second;
}

std::optional<std::string> MemoryStore::LobbyOf(const std::string& userId) {
  auto it = memberships_.find(userId);
  if (it == memberships_.end()) return std::nullopt;
  return it->second;
}

OnlineResult MemoryStore::UpdateLobby(const std::string& lobbyId, const LobbyChange& change) {
  std::optional<Lobby> before = FindLobby(lobbyId);
  std::optional<Lobby> after = before;
  OnlineResult result = change(after);
  if (result != OnlineResult::Success) return result;
  if (!before && after && HoldsItsBucket(*after)) {
    if (invites_.contains(after->bucketId)) return OnlineResult::DuplicateNotAllowed;
    invites_[after->bucketId] = lobbyId;
  }
  if (before && !after)
    if (auto it = invites_.find(before->bucketId); it != invites_.end() && it->second == lobbyId) invites_.erase(it);
  MembershipChange members = CompareMembers(before, after);
  for (const auto& userId : members.left)
    if (auto it = memberships_.find(userId); it != memberships_.end() && it->second == lobbyId) memberships_.erase(it);
  for (const auto& userId : members.joined) memberships_[userId] = lobbyId;
  if (after)
    lobbies_[lobbyId] = std::move(*after);
  else
    lobbies_.erase(lobbyId);
  return result;
}

std::vector<Lobby> MemoryStore::SearchLobbies(const std::string& bucketId, std::uint32_t cap) {
  std::vector<Lobby> found;
  for (const auto& [id, lobby] : lobbies_) {
    if (found.size() >= cap) break;
    if (lobby.bucketId == bucketId && lobby.permission == LobbyPermission::PublicAdvertised) found.push_back(lobby);
  }
  return found;
}

std::optional<std::string> MemoryStore::InviteLobby(const std::string& bucketId) {
  auto it = invites_.find(bucketId);
  if (it == invites_.end()) return std::nullopt;
  return it->second;
}

void MemoryStore::UpdateMatchRecord(const std::string& lobbyId, const MatchResultBook::RecordChange& change) {
  std::optional<MatchRecord> record;
  if (auto it = matchRecords_.find(lobbyId); it != matchRecords_.end()) record = it->second;
  if (!change(record)) return;
  if (record)
    matchRecords_[lobbyId] = std::move(*record);
  else
    matchRecords_.erase(lobbyId);
}

void MemoryStore::AddStats(const std::string& userId, const std::vector<StatValue>& amounts) {
  auto& sums = stats_[userId];
  for (const auto& stat : amounts) sums[stat.name] = SaturatingAdd(sums[stat.name], stat.value);
}

std::vector<StatValue> MemoryStore::Stats(const std::string& userId) {
  std::vector<StatValue> stats;
  if (auto it = stats_.find(userId); it != stats_.end())
    for (const auto& [name, value] : it->second) stats.push_back(StatValue{name, value});
  return stats;
}

std::vector<LeaderboardRecord> MemoryStore::Ranked(const std::string& stat) const {
  std::vector<LeaderboardRecord> ranked;
  for (const auto& [id, sums] : stats_)
    if (auto sum = sums.find(stat); sum != sums.end()) {
      auto user = users_.find(id);
      ranked.push_back(LeaderboardRecord{0, id, user == users_.end() ? "" : user->second.displayName, sum->second});
    }
  RankBestFirst(ranked);
  return ranked;
}

std::vector<LeaderboardRecord> MemoryStore::Leaderboard(const std::string& stat, std::uint32_t cap) {
  auto ranked = Ranked(stat);
  if (ranked.size() > cap) ranked.resize(cap);
  return ranked;
}

std::vector<LeaderboardRecord> MemoryStore::LeaderboardOf(const std::string& stat,
                                                          const std::vector<std::string>& userIds) {
  auto ranked = Ranked(stat);
  std::erase_if(ranked, [&](const LeaderboardRecord& r) {
    return std::find(userIds.begin(), userIds.end(), r.userId) == userIds.end();
  });
  return ranked;
}

}  // namespace online
