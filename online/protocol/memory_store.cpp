/*
 * Answers the service's storage calls from maps held in memory, with the work done before the Task
 * is returned. Device ids without a user and continuance tokens have a lifetime, tracked in deques
 * ordered by time; no timer runs, so the calls that add or look up either first drop what has run
 * out. UpdateLobby changes lobbies, memberships and invite codes together, which keeps the lookups
 * by user and by code in step with the lobby table. Leaderboards are ranked anew from the stat
 * sums on each query.
 */
#include "online/protocol/memory_store.h"

#include <algorithm>

namespace online {

MemoryStore::MemoryStore() : clock_([] { return std::chrono::steady_clock::now(); }) {}

void MemoryStore::Expire() {
  const Time now = clock_();
  // Ids are queued in the order they were added, so the scan can stop at the first one still
  // within its time.
  while (!unclaimed_.empty() && now - unclaimed_.front().first >= std::chrono::seconds(kUnclaimedDeviceSeconds)) {
    // A device that got a user in the meantime has a non-empty value and stays; only its queue
    // entry goes.
    if (auto it = deviceUsers_.find(unclaimed_.front().second); it != deviceUsers_.end() && it->second.empty())
      deviceUsers_.erase(it);
    unclaimed_.pop_front();
  }
  while (!continuanceEnds_.empty() && continuanceEnds_.front().first <= now) {
    // A token put again has two queue entries but one end in the map. Put at second 0 and again at
    // second 10, its first entry comes up 10 seconds before the map's end, so the token stays
    // until the second entry.
    if (auto it = continuances_.find(continuanceEnds_.front().second);
        it != continuances_.end() && it->second.first <= now)
      continuances_.erase(it);
    continuanceEnds_.pop_front();
  }
}

Task<bool> MemoryStore::AddDevice(const std::string& deviceId) {
  Expire();
  // emplace leaves an existing entry alone, so a repeated id neither loses its user nor gets a new
  // term.
  if (!deviceUsers_.emplace(deviceId, "").second) return false;
  unclaimed_.emplace_back(clock_(), deviceId);
  return true;
}

Task<std::optional<std::string>> MemoryStore::DeviceUser(const std::string& deviceId) {
  Expire();
  auto it = deviceUsers_.find(deviceId);
  // Nothing means the id is unknown or expired; an empty string means it is known but has no user
  // yet.
  if (it == deviceUsers_.end()) return std::optional<std::string>();
  return std::optional<std::string>(it->second);
}

Task<void> MemoryStore::PutContinuance(const std::string& token, const Continuance& continuance) {
  Expire();
  const Time end = clock_() + std::chrono::seconds(kContinuanceSeconds);
  continuances_[token] = {end, continuance};
  continuanceEnds_.emplace_back(end, token);
  return {};
}

Task<std::optional<Continuance>> MemoryStore::TakeContinuance(const std::string& token) {
  Expire();
  auto it = continuances_.find(token);
  if (it == continuances_.end()) return std::optional<Continuance>();
  Continuance continuance = std::move(it->second.second);
  // Erasing makes the token good for one use; its queue entry remains and finds nothing when its
  // time comes.
  continuances_.erase(it);
  return std::optional<Continuance>(std::move(continuance));
}

Task<void> MemoryStore::PutUser(const StoredUser& user, const std::string& deviceId) {
  users_[user.id] = user;
  if (!deviceId.empty()) deviceUsers_[deviceId] = user.id;
  return {};
}

Task<std::optional<StoredUser>> MemoryStore::FindUser(const std::string& userId) {
  auto it = users_.find(userId);
  if (it == users_.end()) return std::optional<StoredUser>();
  return std::optional<StoredUser>(it->second);
}

std::optional<Lobby> MemoryStore::Lobby_(const std::string& lobbyId) const {
  auto it = lobbies_.find(lobbyId);
  if (it == lobbies_.end()) return std::nullopt;
  return it->second;
}

Task<std::optional<Lobby>> MemoryStore::FindLobby(const std::string& lobbyId) { return Lobby_(lobbyId); }

const Lobby* MemoryStore::Find(std::string_view lobbyId) const {
  auto it = lobbies_.find(lobbyId);
  return it == lobbies_.end() ? nullptr : &it->second;
}

Task<std::optional<std::string>> MemoryStore::LobbyOf(const std::string& userId) {
  auto it = memberships_.find(userId);
  if (it == memberships_.end()) return std::optional<std::string>();
  return std::optional<std::string>(it->second);
}

Task<OnlineResult> MemoryStore::UpdateLobby(const std::string& lobbyId, const LobbyChange& change) {
  // The change works on a copy; the lobby as it was stays in the table until the change is kept.
  auto held = lobbies_.find(lobbyId);
  const Lobby* before = held == lobbies_.end() ? nullptr : &held->second;
  std::optional<Lobby> after;
  if (before) after = *before;
  OnlineResult result = change(after);
  if (result != OnlineResult::Success) return result;
  if (!before && after && HoldsItsBucket(*after)) {
    // Tested before any table is written, so a taken code, like a refused change, leaves
    // everything as it was.
    if (invites_.contains(after->bucketId)) return OnlineResult::DuplicateNotAllowed;
    invites_[after->bucketId] = lobbyId;
  }
  if (before && !after)
    if (auto it = invites_.find(before->bucketId); it != invites_.end() && it->second == lobbyId) invites_.erase(it);
  // before points into the table, so the comparison has to run before held->second is overwritten
  // below.
  MembershipChange members = CompareMembers(before, after ? &*after : nullptr);
  // A user whose membership already names another lobby keeps it.
  for (const auto& userId : members.left)
    if (auto it = memberships_.find(userId); it != memberships_.end() && it->second == lobbyId) memberships_.erase(it);
  for (const auto& userId : members.joined) memberships_[userId] = lobbyId;
  if (after && held != lobbies_.end())
    held->second = std::move(*after);
  else if (after)
    lobbies_.emplace(lobbyId, std::move(*after));
  else if (held != lobbies_.end())
    lobbies_.erase(held);
  return result;
}

Task<std::vector<Lobby>> MemoryStore::SearchLobbies(const std::string& bucketId, std::uint32_t cap) {
  std::vector<Lobby> found;
  for (const auto& [id, lobby] : lobbies_) {
    if (found.size() >= cap) break;
    if (lobby.bucketId == bucketId && lobby.permission == LobbyPermission::PublicAdvertised) found.push_back(lobby);
  }
  return found;
}

Task<std::optional<std::string>> MemoryStore::InviteLobby(const std::string& bucketId) {
  auto it = invites_.find(bucketId);
  if (it == invites_.end()) return std::optional<std::string>();
  return std::optional<std::string>(it->second);
}

Task<StoredMatchRecord> MemoryStore::ReadMatchRecord(const std::string& lobbyId) {
  StoredMatchRecord stored;
  if (auto it = matchRecords_.find(lobbyId); it != matchRecords_.end()) {
    stored.record = it->second.second;
    stored.version = std::to_string(it->second.first);
  }
  return stored;
}

Task<bool> MemoryStore::WriteMatchRecord(const std::string& lobbyId, const std::string& version,
                                         const std::optional<MatchRecord>& record) {
  auto it = matchRecords_.find(lobbyId);
  // A missing record has the empty version, so an empty version means create. With a record at
  // version "7", a write carrying "7" succeeds and gives it a higher number; a second writer still
  // holding "7" then gets false and has to read again. The counter is shared by all lobbies and
  // not reset on erase, so a record made anew does not repeat an old version.
  if ((it == matchRecords_.end() ? std::string() : std::to_string(it->second.first)) != version) return false;
  if (record)
    matchRecords_[lobbyId] = {++writes_, *record};
  else if (it != matchRecords_.end())
    matchRecords_.erase(it);
  return true;
}

Task<void> MemoryStore::AddStats(const std::string& userId, const std::vector<StatValue>& amounts) {
  auto& sums = stats_[userId];
  for (const auto& stat : amounts) sums[stat.name] = SaturatingAdd(sums[stat.name], stat.value);
  return {};
}

Task<std::vector<StatValue>> MemoryStore::Stats(const std::string& userId) {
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
      // Rank 0 is a placeholder until RankBestFirst; a user with sums but no stored record is
      // listed without a name.
      ranked.push_back(LeaderboardRecord{0, id, user == users_.end() ? "" : user->second.displayName, sum->second});
    }
  RankBestFirst(ranked);
  return ranked;
}

Task<std::vector<LeaderboardRecord>> MemoryStore::Leaderboard(const std::string& stat, std::uint32_t cap) {
  auto ranked = Ranked(stat);
  if (ranked.size() > cap) ranked.resize(cap);
  return ranked;
}

Task<std::vector<LeaderboardRecord>> MemoryStore::LeaderboardOf(const std::string& stat,
                                                                const std::vector<std::string>& userIds) {
  auto ranked = Ranked(stat);
  // Filtering after the ranking keeps each rank as it stands among all users: asking for the fifth
  // alone gives one record with rank 5, not 1.
  std::erase_if(ranked, [&](const LeaderboardRecord& r) {
    return std::find(userIds.begin(), userIds.end(), r.userId) == userIds.end();
  });
  return ranked;
}

}  // namespace online
