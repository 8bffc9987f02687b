#include "online/in_process_service.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <utility>

#include "online/names.h"

namespace online {

class InProcessService::Connection : public Transport {
 public:
  explicit Connection(InProcessService& service) : service_(&service) {}
  ~Connection() override {
    if (service_) service_->Disconnect(*this);
  }
  void Send(const Request& request) override {
    if (service_) service_->Handle(*this, request);
  }
  void Poll(std::vector<Envelope>& arrived) override {
    ++polls_;
    std::size_t first = arrived.size();
    // Each message is due by its own latency: a slow answer holds back nothing queued after it.
    for (auto it = queue_.begin(); it != queue_.end();) {
      if (it->first <= polls_) {
        arrived.push_back(std::move(it->second));
        it = queue_.erase(it);
      } else {
        ++it;
      }
    }
    if (service_ && service_->reorder_) std::reverse(arrived.begin() + static_cast<std::ptrdiff_t>(first), arrived.end());
  }
  void Queue(Envelope envelope, int latency) { queue_.emplace_back(polls_ + 1 + latency, std::move(envelope)); }
  void Detach() { service_ = nullptr; }

 private:
  InProcessService* service_;
  std::deque<std::pair<std::int64_t, Envelope>> queue_;
  std::int64_t polls_ = 0;
};

InProcessService::InProcessService() = default;
InProcessService::~InProcessService() {
  for (auto* connection : connections_) connection->Detach();
}

std::unique_ptr<Transport> InProcessService::Connect() {
  auto connection = std::make_unique<Connection>(*this);
  connections_.push_back(connection.get());
  return connection;
}

void InProcessService::Disconnect(Connection& connection) {
  std::erase(connections_, &connection);
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    if (it->second.connection == &connection)
      it = sessions_.erase(it);
    else
      ++it;
  }
}

void InProcessService::InjectFailures(Operation operation, int count, OnlineResult result) {
  failures_[operation] = {count, result};
}

const Lobby* InProcessService::FindLobby(std::string_view id) const {
  auto it = lobbies_.find(std::string(id));
  return it == lobbies_.end() ? nullptr : &it->second;
}

const InProcessService::User* InProcessService::SessionUser(const Request& request) const {
  auto session = sessions_.find(request.sessionToken);
  if (session == sessions_.end()) return nullptr;
  auto user = users_.find(session->second.userId);
  return user == users_.end() ? nullptr : &user->second;
}

std::int64_t InProcessService::StatOf(const std::string& userId, const std::string& statName) const {
  auto user = stats_.find(userId);
  if (user == stats_.end()) return 0;
  auto stat = user->second.find(statName);
  return stat == user->second.end() ? 0 : stat->second;
}

MatchResultBook::StatReader InProcessService::Stats() const {
  return [this](const std::string& userId, const std::string& statName) { return StatOf(userId, statName); };
}

namespace {
std::int64_t SaturatingAdd(std::int64_t sum, std::int64_t value) {
  std::int64_t added = 0;
  if (__builtin_add_overflow(sum, value, &added))
    added = value > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return added;
}
}  // namespace

void InProcessService::Apply(const std::vector<MatchResultBook::Ingest>& ingests) {
  for (const auto& ingest : ingests) {
    std::int64_t& sum = stats_[ingest.userId][ingest.statName];
    sum = SaturatingAdd(sum, ingest.amount);
  }
}

void InProcessService::Deliver(Connection& to, Envelope envelope) { to.Queue(std::move(envelope), latency_); }

void InProcessService::NotifyMembers(const Lobby& lobby, Connection& from, std::uint64_t causeId) {
  for (const auto& member : lobby.members)
    for (auto& [token, session] : sessions_)
      if (session.userId == member.userId && session.connection) {
        Envelope envelope;
        envelope.isNotification = true;
        envelope.notification.lobby = lobby;
        envelope.notification.causeId = session.connection == &from ? causeId : 0;
        Deliver(*session.connection, std::move(envelope));
      }
}

void InProcessService::Handle(Connection& from, const Request& request) {
  std::vector<std::string> notify;
  Response response;
  auto failure = failures_.find(request.operation);
  if (!reachable_) {
    response.result = OnlineResult::NoConnection;
  } else if (failure != failures_.end() && failure->second.first > 0) {
    --failure->second.first;
    response.result = failure->second.second;
  } else {
    response = Answer(from, request, notify);
  }
  response.id = request.id;
  Envelope envelope;
  envelope.response = std::move(response);
  Deliver(from, std::move(envelope));
  for (const auto& lobbyId : notify)
    if (auto it = lobbies_.find(lobbyId); it != lobbies_.end()) NotifyMembers(it->second, from, request.id);
}

void InProcessService::RemoveMember(Lobby& lobby, const std::string& userId, Connection& from,
                                    std::uint64_t causeId) {
  std::erase_if(lobby.members, [&](const LobbyMember& m) { return m.userId == userId; });
  std::vector<MatchResultBook::Ingest> ingests;
  matchResults_.OnMemberLeft(lobby.id, userId, seasons_, Stats(), ingests);
  Apply(ingests);
  if (lobby.members.empty()) {
    std::string id = lobby.id;  // the key must not live in the element it erases
    lobbies_.erase(id);
    return;
  }
  if (lobby.ownerId == userId) lobby.ownerId = lobby.members.front().userId;
  NotifyMembers(lobby, from, causeId);
}

Response InProcessService::Answer(Connection& from, const Request& request, std::vector<std::string>& notify) {
  Response response;
  auto fail = [&response](OnlineResult result) {
    response.result = result;
    return response;
  };
  switch (request.operation) {
    case Operation::CreateDeviceId: {
      if (request.deviceId.empty()) return fail(OnlineResult::InvalidParameters);
      if (deviceUsers_.contains(request.deviceId)) return fail(OnlineResult::DuplicateNotAllowed);
      deviceUsers_[request.deviceId] = "";
      return response;
    }
    case Operation::Login: {
      auto device = deviceUsers_.find(request.deviceId);
      if (device == deviceUsers_.end()) return fail(OnlineResult::NotFound);
      std::string name = CleanDisplayName(request.displayName);
      if (device->second.empty()) {
        std::string token = "continuance-" + std::to_string(nextId_++);
        continuances_[token] = request.deviceId;
        pendingNames_[token] = name;
        response.continuanceToken = token;
        return fail(OnlineResult::InvalidUser);
      }
      User& user = users_[device->second];
      user.displayName = name;
      std::string token = "session-" + std::to_string(nextId_++);
      sessions_[token] = Session{user.id, &from};
      response.userId = user.id;
      response.displayName = user.displayName;
      response.sessionToken = token;
      return response;
    }
    case Operation::CreateUser: {
      auto continuance = continuances_.find(request.continuanceToken);
      if (continuance == continuances_.end()) return fail(OnlineResult::InvalidParameters);
      std::string id = "user-" + std::to_string(nextId_++);
      users_[id] = User{id, pendingNames_[continuance->first]};
      deviceUsers_[continuance->second] = id;
      pendingNames_.erase(continuance->first);
      continuances_.erase(continuance);
      std::string token = "session-" + std::to_string(nextId_++);
      sessions_[token] = Session{id, &from};
      response.userId = id;
      response.displayName = users_[id].displayName;
      response.sessionToken = token;
      return response;
    }
    default:
      break;
  }
  const User* user = SessionUser(request);
  if (!user) return fail(OnlineResult::InvalidAuth);
  const std::string userId = user->id;
  auto memberOf = [&]() -> Lobby* {
    for (auto& [id, lobby] : lobbies_)
      if (lobby.FindMember(userId)) return &lobby;
    return nullptr;
  };
  auto requested = [&]() -> Lobby* {
    auto it = lobbies_.find(request.lobbyId);
    return it == lobbies_.end() ? nullptr : &it->second;
  };
  // The answer to a change of the lobby, which its members then hear of.
  auto changed = [&](const Lobby& lobby) {
    response.lobby = lobby;
    notify.push_back(lobby.id);
    return response;
  };
  switch (request.operation) {
    case Operation::Logout: {
      if (Lobby* lobby = memberOf()) RemoveMember(*lobby, userId, from, request.id);
      sessions_.erase(request.sessionToken);
      return response;
    }
    case Operation::CreateLobby: {
      if (request.bucketId.empty() || request.bucketId.size() > kMaxBucketIdBytes || request.maxMembers == 0)
        return fail(OnlineResult::InvalidParameters);
      if (memberOf()) return fail(OnlineResult::AlreadyInLobby);
      Lobby lobby;
      lobby.id = "lobby-" + std::to_string(nextId_++);
      lobby.ownerId = userId;
      lobby.bucketId = request.bucketId;
      lobby.maxMembers = std::min(request.maxMembers, kMaxLobbyMembers);
      lobby.permission = request.permission;
      lobby.members.push_back(LobbyMember{userId, user->displayName, {}});
      response.lobby = lobbies_[lobby.id] = std::move(lobby);
      return response;
    }
    case Operation::SearchLobbies: {
      std::uint32_t cap = request.maxResults == 0 ? kMaxSearchResults : std::min(request.maxResults, kMaxSearchResults);
      for (const auto& [id, lobby] : lobbies_) {
        if (response.lobbies.size() >= cap) break;
        if (lobby.bucketId != request.bucketId || lobby.permission != LobbyPermission::PublicAdvertised) continue;
        response.lobbies.push_back(lobby);
        found_[userId].insert(id);
      }
      return response;
    }
    case Operation::JoinLobby: {
      Lobby* found = requested();
      if (!found) return fail(OnlineResult::NotFound);
      Lobby& lobby = *found;
      if (!found_[userId].contains(lobby.id)) return fail(OnlineResult::NotFound);
      if (lobby.FindMember(userId)) return fail(OnlineResult::AlreadyInLobby);
      if (memberOf()) return fail(OnlineResult::AlreadyInLobby);
      if (lobby.IsFull()) return fail(OnlineResult::LobbyFull);
      lobby.members.push_back(LobbyMember{userId, user->displayName, {}});
      if (lobby.IsFull()) matchResults_.OnLobbyFull(lobby);
      return changed(lobby);
    }
    case Operation::LeaveLobby: {
      Lobby* lobby = requested();
      if (!lobby) return fail(OnlineResult::NotFound);
      if (!lobby->FindMember(userId)) return fail(OnlineResult::NotInLobby);
      RemoveMember(*lobby, userId, from, request.id);
      return response;
    }
    case Operation::ModifyLobby: {
      Lobby* found = requested();
      if (!found) return fail(OnlineResult::NotFound);
      Lobby& lobby = *found;
      if (!lobby.FindMember(userId)) return fail(OnlineResult::NotInLobby);
      if (lobby.ownerId != userId) return fail(OnlineResult::NotOwner);
      if (request.maxMembers != 0) {
        std::uint32_t size = std::min(request.maxMembers, kMaxLobbyMembers);
        if (size < lobby.members.size()) return fail(OnlineResult::InvalidParameters);
        lobby.maxMembers = size;
      }
      lobby.permission = request.permission;
      return changed(lobby);
    }
    case Operation::SetMemberAttribute: {
      Lobby* found = requested();
      if (!found) return fail(OnlineResult::NotFound);
      Lobby& lobby = *found;
      auto member = std::find_if(lobby.members.begin(), lobby.members.end(),
                                 [&](const LobbyMember& m) { return m.userId == userId; });
      if (member == lobby.members.end()) return fail(OnlineResult::NotInLobby);
      const Attribute& attribute = request.attribute;
      if (attribute.key.empty() || attribute.key.size() > kMaxAttributeKeyBytes ||
          attribute.asString.size() > kMaxAttributeStringBytes)
        return fail(OnlineResult::InvalidParameters);
      Attribute stored = attribute;
      if (stored.type != AttributeType::String) stored.asString.clear();
      auto existing = std::find_if(member->attributes.begin(), member->attributes.end(),
                                   [&](const Attribute& a) { return a.key == attribute.key; });
      if (existing != member->attributes.end()) {
        *existing = std::move(stored);
      } else {
        if (member->attributes.size() >= kMaxAttributesPerMember) return fail(OnlineResult::InvalidParameters);
        member->attributes.push_back(std::move(stored));
      }
      return changed(lobby);
    }
    case Operation::IngestStats: {
      auto& sums = stats_[userId];
      for (const auto& stat : request.stats) {
        if (stat.name.empty() || stat.name.size() > kMaxAttributeKeyBytes) return fail(OnlineResult::InvalidParameters);
        if (IsSeasonStat(seasons_, stat.name)) return fail(OnlineResult::Forbidden);
      }
      for (const auto& stat : request.stats) {
        std::int64_t& sum = sums[stat.name];
        sum = SaturatingAdd(sum, stat.value);
      }
      return response;
    }
    case Operation::QueryLeaderboardDefinitions: {
      response.leaderboards = seasons_;
      return response;
    }
    case Operation::ReportMatchResult: {
      std::vector<MatchResultBook::Ingest> ingests;
      OnlineResult result =
          matchResults_.Report(request.lobbyId, userId, request.winnerId, seasons_, Stats(), ingests);
      Apply(ingests);
      if (result != OnlineResult::Success) return fail(result);
      return response;
    }
    case Operation::QueryStats: {
      for (const auto& [name, value] : stats_[userId])
        if (request.names.empty() || std::find(request.names.begin(), request.names.end(), name) != request.names.end())
          response.stats.push_back(StatValue{name, value});
      return response;
    }
    case Operation::QueryLeaderboardRanks:
    case Operation::QueryLeaderboardUserScores: {
      std::vector<LeaderboardRecord> ranked;
      std::string ranks = request.leaderboard;
      for (const LeaderboardDefinition& season : seasons_)
        if (season.id == request.leaderboard) ranks = season.statName;
      for (const auto& [id, sums] : stats_)
        if (auto stat = sums.find(ranks); stat != sums.end())
          ranked.push_back(LeaderboardRecord{0, id, users_.contains(id) ? users_[id].displayName : "", stat->second});
      std::stable_sort(ranked.begin(), ranked.end(),
                       [](const LeaderboardRecord& a, const LeaderboardRecord& b) { return a.score > b.score; });
      for (std::size_t i = 0; i < ranked.size(); ++i) ranked[i].rank = static_cast<std::uint32_t>(i + 1);
      if (request.operation == Operation::QueryLeaderboardRanks) {
        std::uint32_t cap = request.maxResults == 0 ? kMaxSearchResults : std::min(request.maxResults, kMaxSearchResults);
        if (ranked.size() > cap) ranked.resize(cap);
      } else {
        std::erase_if(ranked, [&](const LeaderboardRecord& r) {
          return std::find(request.names.begin(), request.names.end(), r.userId) == request.names.end();
        });
      }
      response.records = std::move(ranked);
      return response;
    }
    default:
      return fail(OnlineResult::InvalidParameters);
  }
}

}  // namespace online
