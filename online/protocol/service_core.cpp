#include "online/protocol/service_core.h"

#include <algorithm>
#include <utility>

#include "engine/json.h"
#include "online/protocol/names.h"

namespace online {

namespace {

bool HasControlCharacters(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// An id or a bucket a client sends: not empty, within its bytes, no control characters.
bool IsCleanId(std::string_view id, std::size_t maxBytes) {
  return !id.empty() && id.size() <= maxBytes && !HasControlCharacters(id);
}

bool IsInviteBucket(std::string_view bucketId) { return bucketId != kRandomBucketId; }

}  // namespace

ServiceCore::ServiceCore(ServiceStore& store, Deliver deliver, NewToken newToken)
    : store_(&store),
      matchResults_([&store](const std::string& lobbyId, const MatchResultBook::RecordChange& change) {
        store.UpdateMatchRecord(lobbyId, change);
      }),
      deliver_(std::move(deliver)),
      newToken_(std::move(newToken)),
      clock_([] { return std::chrono::steady_clock::now(); }) {
  if (!newToken_)
    newToken_ = [this](std::string_view kind) { return std::string(kind) + "-" + std::to_string(store_->NextId()); };
}

void ServiceCore::SetLimits(const ServiceLimits& limits) {
  limits_ = limits;
  matchResults_.SetMinRoundsToCount(limits.minRoundsToCount);
}

bool ServiceCore::SignedIn(ConnectionId connection) const {
  auto it = connections_.find(connection);
  return it != connections_.end() && !it->second.tokens.empty();
}

std::string ServiceCore::StartSession(const std::string& userId, ConnectionId from) {
  Connection& connection = connections_[from];
  // Signing in again on the same connection keeps the session: one user, one session there.
  for (const auto& token : connection.tokens)
    if (sessions_.at(token).userId == userId) return token;
  if (connection.tokens.size() >= limits_.maxUsersPerConnection) return {};
  std::string token = newToken_("session");
  sessions_[token] = Session{userId, from};
  tokens_[userId].insert(token);
  connection.tokens.insert(token);
  return token;
}

void ServiceCore::EndSession(const std::string& token) {
  auto session = sessions_.find(token);
  if (session == sessions_.end()) return;
  auto tokens = tokens_.find(session->second.userId);
  if (tokens != tokens_.end()) {
    tokens->second.erase(token);
    if (tokens->second.empty()) tokens_.erase(tokens);
  }
  if (auto connection = connections_.find(session->second.connection); connection != connections_.end())
    connection->second.tokens.erase(token);
  sessions_.erase(session);
}

void ServiceCore::EndAllSessions() {
  sessions_.clear();
  tokens_.clear();
  found_.clear();
  for (auto& [id, connection] : connections_) connection.tokens.clear();
}

void ServiceCore::Disconnect(ConnectionId connection, bool leaveLobbies) {
  std::vector<std::string> users;
  if (auto it = connections_.find(connection); it != connections_.end()) {
    std::vector<std::string> ended(it->second.tokens.begin(), it->second.tokens.end());
    for (const auto& token : ended) {
      users.push_back(sessions_.at(token).userId);
      EndSession(token);
    }
    connections_.erase(connection);
  }
  if (!leaveLobbies) return;
  std::vector<Lobby> changed;
  for (const auto& userId : users) {
    if (tokens_.contains(userId)) continue;  // still signed in on another connection
    found_.erase(userId);
    if (auto lobbyId = store_->LobbyOf(userId)) RemoveMember(*lobbyId, userId, changed);
  }
  Announce(changed, 0, 0);
}

void ServiceCore::RemoveAbsentMember(const std::string& lobbyId, const std::string& userId) {
  std::vector<Lobby> changed;
  found_.erase(userId);
  RemoveMember(lobbyId, userId, changed);
  Announce(changed, 0, 0);
}

void ServiceCore::Announce(const std::vector<Lobby>& changed, ConnectionId from, std::uint64_t causeId) {
  for (const auto& lobby : changed) {
    NotifyMembers(lobby, from, causeId);
    if (onLobbyChanged) onLobbyChanged(lobby);
  }
}

void ServiceCore::NotifyMembers(const Lobby& lobby, ConnectionId from, std::uint64_t causeId) {
  // Who hears it is settled before anyone does: a delivery may end a session (a connection that
  // reads nothing is dropped), which must not change the tables walked here.
  std::vector<ConnectionId> to;
  for (const auto& member : lobby.members) {
    auto tokens = tokens_.find(member.userId);
    if (tokens == tokens_.end()) continue;
    for (const auto& token : tokens->second) to.push_back(sessions_.at(token).connection);
  }
  for (ConnectionId connection : to) {
    Envelope envelope;
    envelope.isNotification = true;
    envelope.notification.lobby = lobby;
    envelope.notification.causeId = from != 0 && connection == from ? causeId : 0;
    deliver_(connection, std::move(envelope));
  }
}

void ServiceCore::Handle(ConnectionId from, const Request& request) {
  std::vector<Lobby> changed;
  const std::size_t failures = store_->Failures();
  Response response = Answer(from, request, changed);
  if (store_->Failures() != failures) {
    // The store did not answer: nothing the request read can be trusted, so nothing is told.
    response = Response{};
    response.result = OnlineResult::ServiceUnavailable;
    changed.clear();
  }
  response.id = request.id;
  Envelope envelope;
  envelope.response = std::move(response);
  deliver_(from, std::move(envelope));
  Announce(changed, from, request.id);
}

std::int64_t ServiceCore::StatOf(const std::string& userId, const std::string& statName) {
  for (const StatValue& stat : store_->Stats(userId))
    if (stat.name == statName) return stat.value;
  return 0;
}

MatchResultBook::StatReader ServiceCore::StatReader() {
  return [this](const std::string& userId, const std::string& statName) { return StatOf(userId, statName); };
}

void ServiceCore::Apply(const std::vector<MatchResultBook::Ingest>& ingests) {
  for (const auto& ingest : ingests) store_->AddStats(ingest.userId, {StatValue{ingest.statName, ingest.amount}});
}

OnlineResult ServiceCore::RemoveMember(const std::string& lobbyId, const std::string& userId,
                                       std::vector<Lobby>& changed) {
  std::optional<Lobby> left;
  OnlineResult result = store_->UpdateLobby(lobbyId, [&](std::optional<Lobby>& lobby) {
    if (!lobby) return OnlineResult::NotFound;
    if (!lobby->FindMember(userId)) return OnlineResult::NotInLobby;
    std::erase_if(lobby->members, [&](const LobbyMember& m) { return m.userId == userId; });
    if (lobby->members.empty()) {
      lobby.reset();
    } else if (lobby->ownerId == userId) {
      lobby->ownerId = lobby->members.front().userId;
    }
    left = lobby;
    return OnlineResult::Success;
  });
  if (result == OnlineResult::Success) {
    std::vector<MatchResultBook::Ingest> ingests;
    matchResults_.OnMemberLeft(lobbyId, userId, seasons_, StatReader(), ingests);
    Apply(ingests);
  }
  if (result == OnlineResult::Success && left) changed.push_back(std::move(*left));
  return result;
}

std::vector<Lobby> ServiceCore::Search(ConnectionId from, const std::string& userId, const Request& request,
                                       OnlineResult& refused) {
  std::vector<Lobby> page;
  if (!IsCleanId(request.bucketId, kMaxBucketIdBytes)) return (refused = OnlineResult::InvalidParameters), page;
  const std::uint32_t cap =
      request.maxResults == 0 ? limits_.maxSearchResults : std::min(request.maxResults, limits_.maxSearchResults);
  if (IsInviteBucket(request.bucketId)) {
    // Codes are guessed by searching: a connection searches a few a minute.
    auto& searches = connections_[from].inviteSearches;
    auto now = clock_();
    while (!searches.empty() && now - searches.front() >= std::chrono::minutes(1)) searches.pop_front();
    if (searches.size() >= limits_.maxInviteSearchesPerMinute) return (refused = OnlineResult::RateLimited), page;
    searches.push_back(now);
    // A bucket an invite lobby holds answers with that lobby alone.
    if (auto invited = store_->InviteLobby(request.bucketId)) {
      if (auto lobby = store_->FindLobby(*invited); lobby && cap > 0) page.push_back(std::move(*lobby));
    } else {
      page = store_->SearchLobbies(request.bucketId, cap);
    }
  } else {
    page = store_->SearchLobbies(request.bucketId, cap);
  }
  // The page stops before the answer outgrows what a client reads.
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < page.size(); ++i) {
    bytes += engine::ToJson(page[i]).size() + 1;
    if (bytes >= limits_.maxAnswerBytes) {
      page.resize(i);
      break;
    }
  }
  // What the user may join: what its recent searches found, a bounded set.
  auto& found = found_[userId];
  if (found.size() + page.size() > 4 * std::size_t{limits_.maxSearchResults}) found.clear();
  for (const auto& lobby : page) found.insert(lobby.id);
  return page;
}

Response ServiceCore::Answer(ConnectionId from, const Request& request, std::vector<Lobby>& changed) {
  Response response;
  auto fail = [&response](OnlineResult result) {
    response.result = result;
    return response;
  };
  switch (request.operation) {
    case Operation::CreateDeviceId: {
      if (!IsCleanId(request.deviceId, limits_.maxIdBytes)) return fail(OnlineResult::InvalidParameters);
      Connection& connection = connections_[from];
      if (connection.devices >= limits_.maxDevicesPerConnection) return fail(OnlineResult::InvalidParameters);
      if (!store_->AddDevice(request.deviceId)) return fail(OnlineResult::DuplicateNotAllowed);
      ++connection.devices;
      return response;
    }
    case Operation::AccountLogin:
    case Operation::PersistentAccountLogin:
    case Operation::LinkAccount:
    case Operation::AccountLogout:
      // There is no account system behind this service.
      return fail(OnlineResult::NotSupported);
    case Operation::Login: {
      // Only the device id signs in here: store tokens and accounts are not verified.
      if (!request.credentialType.empty() || !request.accountId.empty()) return fail(OnlineResult::NotSupported);
      if (!IsCleanId(request.deviceId, limits_.maxIdBytes)) return fail(OnlineResult::InvalidParameters);
      auto device = store_->DeviceUser(request.deviceId);
      if (!device) return fail(OnlineResult::NotFound);
      std::string name = CleanDisplayName(request.displayName);
      if (device->empty()) {
        std::string token = newToken_("continuance");
        store_->PutContinuance(token, Continuance{request.deviceId, name});
        response.continuanceToken = token;
        return fail(OnlineResult::InvalidUser);
      }
      std::string token = StartSession(*device, from);
      if (token.empty()) return fail(OnlineResult::InvalidParameters);
      StoredUser user{*device, name};
      store_->PutUser(user);
      response.userId = user.id;
      response.displayName = user.displayName;
      response.sessionToken = std::move(token);
      return response;
    }
    case Operation::CreateUser: {
      if (request.continuanceToken.empty() || request.continuanceToken.size() > limits_.maxIdBytes)
        return fail(OnlineResult::InvalidParameters);
      if (connections_[from].tokens.size() >= limits_.maxUsersPerConnection)
        return fail(OnlineResult::InvalidParameters);
      auto continuance = store_->TakeContinuance(request.continuanceToken);
      if (!continuance) return fail(OnlineResult::InvalidParameters);
      StoredUser user{"user-" + std::to_string(store_->NextId()), continuance->displayName};
      store_->PutUser(user, continuance->deviceId);
      response.userId = user.id;
      response.displayName = user.displayName;
      response.sessionToken = StartSession(user.id, from);
      return response;
    }
    default:
      break;
  }
  // Everything else needs a session of this connection.
  auto session = sessions_.find(request.sessionToken);
  if (session == sessions_.end() || session->second.connection != from) return fail(OnlineResult::InvalidAuth);
  const std::string userId = session->second.userId;
  Response answered = AnswerSignedIn(from, request, userId, changed);
  // A store that no longer knows the user (it lost its data): the sign-in is gone.
  if (answered.result == OnlineResult::InvalidAuth) EndSession(request.sessionToken);
  return answered;
}

Response ServiceCore::AnswerSignedIn(ConnectionId from, const Request& request, const std::string& userId,
                                     std::vector<Lobby>& changed) {
  Response response;
  auto fail = [&response](OnlineResult result) {
    response.result = result;
    return response;
  };
  // The user's record, read only by the calls that need its name.
  auto named = [&]() -> std::optional<StoredUser> { return store_->FindUser(userId); };
  auto cap = [this, &request] {
    return request.maxResults == 0 ? limits_.maxSearchResults : std::min(request.maxResults, limits_.maxSearchResults);
  };
  if (request.lobbyId.size() > limits_.maxIdBytes || request.names.size() > limits_.maxNamesPerQuery ||
      request.stats.size() > limits_.maxStatsPerUser)
    return fail(OnlineResult::InvalidParameters);
  // Changes the requested lobby; its members then hear of it, and the answer carries it.
  auto change = [&](const std::function<OnlineResult(Lobby&)>& edit) {
    std::optional<Lobby> edited;
    OnlineResult result = store_->UpdateLobby(request.lobbyId, [&](std::optional<Lobby>& lobby) {
      if (!lobby) return OnlineResult::NotFound;
      OnlineResult outcome = edit(*lobby);
      if (outcome == OnlineResult::Success) edited = lobby;
      return outcome;
    });
    if (result != OnlineResult::Success) return fail(result);
    response.lobby = *edited;
    changed.push_back(std::move(*edited));
    return response;
  };
  switch (request.operation) {
    case Operation::Logout: {
      if (auto lobbyId = store_->LobbyOf(userId)) RemoveMember(*lobbyId, userId, changed);
      found_.erase(userId);
      EndSession(request.sessionToken);
      return response;
    }
    case Operation::CreateLobby: {
      if (!IsCleanId(request.bucketId, kMaxBucketIdBytes) || request.maxMembers == 0)
        return fail(OnlineResult::InvalidParameters);
      // An invite lobby holds its code alone, and the random bucket is nobody's.
      const bool invite = request.permission == LobbyPermission::InviteOnly;
      if (invite && !IsInviteBucket(request.bucketId)) return fail(OnlineResult::InvalidParameters);
      if (store_->InviteLobby(request.bucketId)) return fail(OnlineResult::DuplicateNotAllowed);
      if (invite && !store_->SearchLobbies(request.bucketId, 1).empty()) return fail(OnlineResult::DuplicateNotAllowed);
      if (store_->LobbyOf(userId)) return fail(OnlineResult::AlreadyInLobby);
      auto user = named();
      if (!user) return fail(OnlineResult::InvalidAuth);
      Lobby created;
      created.id = "lobby-" + std::to_string(store_->NextId());
      created.ownerId = userId;
      created.bucketId = request.bucketId;
      created.maxMembers = std::min(request.maxMembers, kMaxLobbyMembers);
      created.permission = request.permission;
      created.members.push_back(LobbyMember{userId, user->displayName, {}});
      OnlineResult result = store_->UpdateLobby(created.id, [&](std::optional<Lobby>& lobby) {
        if (lobby) return OnlineResult::UnexpectedError;
        lobby = created;
        return OnlineResult::Success;
      });
      if (result != OnlineResult::Success) return fail(result);
      response.lobby = std::move(created);
      return response;
    }
    case Operation::SearchLobbies: {
      OnlineResult refused = OnlineResult::Success;
      response.lobbies = Search(from, userId, request, refused);
      return refused == OnlineResult::Success ? response : fail(refused);
    }
    case Operation::JoinLobby: {
      auto found = found_.find(userId);
      bool wasFound = found != found_.end() && found->second.contains(request.lobbyId);
      std::optional<std::string> memberOf = store_->LobbyOf(userId);
      auto user = named();
      if (!user) return fail(OnlineResult::InvalidAuth);
      Response joined = change([&](Lobby& lobby) {
        if (!wasFound) return OnlineResult::NotFound;
        if (lobby.FindMember(userId) || memberOf) return OnlineResult::AlreadyInLobby;
        if (lobby.IsFull()) return OnlineResult::LobbyFull;
        lobby.members.push_back(LobbyMember{userId, user->displayName, {}});
        if (engine::ToJson(lobby).size() > limits_.maxLobbyBytes) return OnlineResult::LobbyFull;
        return OnlineResult::Success;
      });
      // A full lobby holds a match of its members.
      if (joined.result == OnlineResult::Success && joined.lobby.IsFull()) {
        std::vector<MatchResultBook::Ingest> ingests;
        matchResults_.OnLobbyFull(joined.lobby, seasons_, StatReader(), ingests);
        Apply(ingests);
      }
      return joined;
    }
    case Operation::LeaveLobby: {
      OnlineResult result = RemoveMember(request.lobbyId, userId, changed);
      return result == OnlineResult::Success ? response : fail(result);
    }
    case Operation::ModifyLobby:
      return change([&](Lobby& lobby) {
        if (!lobby.FindMember(userId)) return OnlineResult::NotInLobby;
        if (lobby.ownerId != userId) return OnlineResult::NotOwner;
        if (request.maxMembers != 0) {
          std::uint32_t size = std::min(request.maxMembers, kMaxLobbyMembers);
          if (size < lobby.members.size()) return OnlineResult::InvalidParameters;
          lobby.maxMembers = size;
        }
        lobby.permission = request.permission;
        return OnlineResult::Success;
      });
    case Operation::SetMemberAttribute:
      return change([&](Lobby& lobby) {
        auto member = std::find_if(lobby.members.begin(), lobby.members.end(),
                                   [&](const LobbyMember& m) { return m.userId == userId; });
        if (member == lobby.members.end()) return OnlineResult::NotInLobby;
        const Attribute& attribute = request.attribute;
        if (attribute.key.empty() || attribute.key.size() > kMaxAttributeKeyBytes ||
            HasControlCharacters(attribute.key) || attribute.asString.size() > kMaxAttributeStringBytes)
          return OnlineResult::InvalidParameters;
        Attribute stored = attribute;
        if (stored.type != AttributeType::String) stored.asString.clear();
        auto existing = std::find_if(member->attributes.begin(), member->attributes.end(),
                                     [&](const Attribute& a) { return a.key == attribute.key; });
        if (existing != member->attributes.end()) {
          *existing = std::move(stored);
        } else {
          if (member->attributes.size() >= kMaxAttributesPerMember) return OnlineResult::InvalidParameters;
          member->attributes.push_back(std::move(stored));
        }
        // Every member hears the whole lobby: it stays within what one message carries.
        if (engine::ToJson(lobby).size() > limits_.maxLobbyBytes) return OnlineResult::InvalidParameters;
        return OnlineResult::Success;
      });
    case Operation::IngestStats: {
      std::set<std::string> names;
      for (const auto& stat : request.stats) {
        if (stat.name.empty() || stat.name.size() > kMaxAttributeKeyBytes || HasControlCharacters(stat.name))
          return fail(OnlineResult::InvalidParameters);
        if (IsSeasonStat(seasons_, stat.name)) return fail(OnlineResult::Forbidden);
        names.insert(stat.name);
      }
      // A user keeps sums of a bounded number of stats.
      for (const auto& stat : store_->Stats(userId)) names.insert(stat.name);
      if (names.size() > limits_.maxStatsPerUser) return fail(OnlineResult::InvalidParameters);
      store_->AddStats(userId, request.stats);
      return response;
    }
    case Operation::QueryLeaderboardDefinitions:
      response.leaderboards = seasons_;
      return response;
    case Operation::ReportMatchResult: {
      std::vector<MatchResultBook::Ingest> ingests;
      OnlineResult result = matchResults_.Report(request.lobbyId, userId, request.winnerId, request.rounds, seasons_,
                                                 StatReader(), ingests);
      Apply(ingests);
      return result == OnlineResult::Success ? response : fail(result);
    }
    case Operation::QueryStats: {
      for (auto& stat : store_->Stats(userId))
        if (request.names.empty() ||
            std::find(request.names.begin(), request.names.end(), stat.name) != request.names.end())
          response.stats.push_back(std::move(stat));
      return response;
    }
    case Operation::QueryLeaderboardRanks:
      response.records = store_->Leaderboard(RankedStat(seasons_, request.leaderboard), cap());
      return response;
    case Operation::QueryProductUserIdMappings: {
      // Users sign in here by their device only.
      auto user = named();
      if (!user) return fail(OnlineResult::InvalidAuth);
      response.externalAccounts.push_back(ExternalAccount{"DeviceidAccessToken", user->displayName, user->id, -1});
      return response;
    }
    case Operation::QueryLeaderboardUserScores:
      response.records = store_->LeaderboardOf(RankedStat(seasons_, request.leaderboard), request.names);
      return response;
    default:
      return fail(OnlineResult::InvalidParameters);
  }
}

}  // namespace online
