#include "online/protocol/service_core.h"

#include <algorithm>
#include <utility>

#include "online/protocol/names.h"

namespace online {

ServiceCore::ServiceCore(ServiceStore& store, Deliver deliver, NewToken newToken)
    : store_(&store),
      matchResults_([&store](const std::string& lobbyId, const MatchResultBook::RecordChange& change) {
        store.UpdateMatchRecord(lobbyId, change);
      }),
      deliver_(std::move(deliver)),
      newToken_(std::move(newToken)) {
  if (!newToken_)
    newToken_ = [this](std::string_view kind) { return std::string(kind) + "-" + std::to_string(store_->NextId()); };
}

bool ServiceCore::SignedIn(ConnectionId connection) const {
  return std::any_of(sessions_.begin(), sessions_.end(),
                     [connection](const auto& entry) { return entry.second.connection == connection; });
}

std::string ServiceCore::StartSession(const std::string& userId, ConnectionId from) {
  std::string token = newToken_("session");
  sessions_[token] = Session{userId, from};
  tokens_[userId].insert(token);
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
  sessions_.erase(session);
}

void ServiceCore::Disconnect(ConnectionId connection, bool leaveLobbies) {
  std::vector<std::string> ended;
  std::vector<std::string> users;
  for (const auto& [token, session] : sessions_)
    if (session.connection == connection) {
      ended.push_back(token);
      users.push_back(session.userId);
    }
  for (const auto& token : ended) EndSession(token);
  if (!leaveLobbies) return;
  std::vector<Lobby> changed;
  for (const auto& userId : users) {
    if (tokens_.contains(userId)) continue;  // still signed in on another connection
    found_.erase(userId);
    if (auto lobbyId = store_->LobbyOf(userId)) RemoveMember(*lobbyId, userId, changed);
  }
  for (const auto& lobby : changed) {
    NotifyMembers(lobby, 0, 0);
    if (onLobbyChanged) onLobbyChanged(lobby);
  }
}

void ServiceCore::NotifyMembers(const Lobby& lobby, ConnectionId from, std::uint64_t causeId) {
  for (const auto& member : lobby.members) {
    auto tokens = tokens_.find(member.userId);
    if (tokens == tokens_.end()) continue;
    for (const auto& token : tokens->second) {
      const Session& session = sessions_.at(token);
      Envelope envelope;
      envelope.isNotification = true;
      envelope.notification.lobby = lobby;
      envelope.notification.causeId = from != 0 && session.connection == from ? causeId : 0;
      deliver_(session.connection, std::move(envelope));
    }
  }
}

void ServiceCore::Handle(ConnectionId from, const Request& request) {
  std::vector<Lobby> changed;
  Response response = Answer(from, request, changed);
  response.id = request.id;
  Envelope envelope;
  envelope.response = std::move(response);
  deliver_(from, std::move(envelope));
  for (const auto& lobby : changed) {
    NotifyMembers(lobby, from, request.id);
    if (onLobbyChanged) onLobbyChanged(lobby);
  }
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

Response ServiceCore::Answer(ConnectionId from, const Request& request, std::vector<Lobby>& changed) {
  Response response;
  auto fail = [&response](OnlineResult result) {
    response.result = result;
    return response;
  };
  switch (request.operation) {
    case Operation::CreateDeviceId: {
      if (request.deviceId.empty()) return fail(OnlineResult::InvalidParameters);
      if (!store_->AddDevice(request.deviceId)) return fail(OnlineResult::DuplicateNotAllowed);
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
      auto device = store_->DeviceUser(request.deviceId);
      if (!device) return fail(OnlineResult::NotFound);
      std::string name = CleanDisplayName(request.displayName);
      if (device->empty()) {
        std::string token = newToken_("continuance");
        store_->PutContinuance(token, Continuance{request.deviceId, name});
        response.continuanceToken = token;
        return fail(OnlineResult::InvalidUser);
      }
      StoredUser user{*device, name};
      store_->PutUser(user);
      response.userId = user.id;
      response.displayName = user.displayName;
      response.sessionToken = StartSession(user.id, from);
      return response;
    }
    case Operation::CreateUser: {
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
  // The user's record, read only by the calls that need its name.
  auto named = [&]() -> std::optional<StoredUser> { return store_->FindUser(userId); };
  auto searchCap = [&request] {
    return request.maxResults == 0 ? kMaxSearchResults : std::min(request.maxResults, kMaxSearchResults);
  };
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
      if (request.bucketId.empty() || request.bucketId.size() > kMaxBucketIdBytes || request.maxMembers == 0)
        return fail(OnlineResult::InvalidParameters);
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
      response.lobbies = store_->SearchLobbies(request.bucketId, searchCap());
      for (const auto& lobby : response.lobbies) found_[userId].insert(lobby.id);
      return response;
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
        return OnlineResult::Success;
      });
      // A full lobby holds a match of its members.
      if (joined.result == OnlineResult::Success && joined.lobby.IsFull()) matchResults_.OnLobbyFull(joined.lobby);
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
            attribute.asString.size() > kMaxAttributeStringBytes)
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
        return OnlineResult::Success;
      });
    case Operation::IngestStats: {
      for (const auto& stat : request.stats) {
        if (stat.name.empty() || stat.name.size() > kMaxAttributeKeyBytes) return fail(OnlineResult::InvalidParameters);
        if (IsSeasonStat(seasons_, stat.name)) return fail(OnlineResult::Forbidden);
      }
      store_->AddStats(userId, request.stats);
      return response;
    }
    case Operation::QueryLeaderboardDefinitions:
      response.leaderboards = seasons_;
      return response;
    case Operation::ReportMatchResult: {
      std::vector<MatchResultBook::Ingest> ingests;
      OnlineResult result =
          matchResults_.Report(request.lobbyId, userId, request.winnerId, seasons_, StatReader(), ingests);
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
      response.records = store_->Leaderboard(RankedStat(seasons_, request.leaderboard), searchCap());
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
