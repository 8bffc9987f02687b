#include "online/online_client.h"

#include <algorithm>
#include <utility>

namespace online {

Receiver::Receiver(const engine::Object* object) : record_(object ? object->record() : nullptr), bound_(true) {}

bool Receiver::Alive() const {
  if (!bound_) return true;
  if (record_) return record_->alive;
  return !owner_.expired();
}

OnlineClient::OnlineClient(std::unique_ptr<Transport> transport, std::string deviceId)
    : transport_(std::move(transport)), deviceId_(std::move(deviceId)) {}

void OnlineClient::Send(Request request, Completion done, Receiver receiver) {
  request.id = nextRequestId_++;
  request.sessionToken = sessionToken_;
  pending_[request.id] = Pending{request.operation, std::move(done), std::move(receiver)};
  transport_->Send(request);
}

void OnlineClient::CreateDeviceId(const std::string& deviceModel, Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::CreateDeviceId;
  request.deviceId = deviceId_;
  request.deviceModel = deviceModel;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::Login(const std::string& displayName, Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::Login;
  request.deviceId = deviceId_;
  request.displayName = displayName;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::CreateUser(const std::string& continuanceToken, Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::CreateUser;
  request.continuanceToken = continuanceToken;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::Logout(Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::Logout;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::LoginWithCredential(const std::string& credentialType, const std::string& token,
                                       const std::string& displayName, Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::Login;
  request.credentialType = credentialType;
  request.token = token;
  request.displayName = displayName;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::LoginWithAccount(const std::string& accountId, Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::Login;
  request.accountId = accountId;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::AccountLogin(const std::string& credentialType, const std::string& id, const std::string& token,
                                Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::AccountLogin;
  request.credentialType = credentialType;
  request.accountId = id;
  request.token = token;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::PersistentAccountLogin(Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::PersistentAccountLogin;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::LinkAccount(const std::string& continuanceToken, Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::LinkAccount;
  request.continuanceToken = continuanceToken;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::AccountLogout(Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::AccountLogout;
  request.accountId = accountId_;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::QueryProductUserIdMappings(Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::QueryProductUserIdMappings;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::OnLoggedIn() {
  if (currentLobby_ && !currentLobby_->FindMember(userId_)) currentLobby_.reset();
}

void OnlineClient::OnLoggedOut() { currentLobby_.reset(); }

void OnlineClient::CreateLobby(const std::string& bucketId, std::uint32_t maxMembers, LobbyPermission permission,
                               Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::CreateLobby;
  request.bucketId = bucketId;
  request.maxMembers = maxMembers;
  request.permission = permission;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::SearchLobbies(const std::string& bucketId, std::uint32_t maxResults, Completion done,
                                 Receiver receiver) {
  Request request;
  request.operation = Operation::SearchLobbies;
  request.bucketId = bucketId;
  request.maxResults = maxResults;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::JoinLobby(const std::string& lobbyId, Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::JoinLobby;
  request.lobbyId = lobbyId;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::LeaveLobby(const std::string& lobbyId, Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::LeaveLobby;
  request.lobbyId = lobbyId;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::ModifyLobby(const std::string& lobbyId, LobbyPermission permission, std::uint32_t maxMembers,
                               Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::ModifyLobby;
  request.lobbyId = lobbyId;
  request.permission = permission;
  request.maxMembers = maxMembers;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::SetMemberAttribute(const std::string& lobbyId, const Attribute& attribute, Completion done,
                                      Receiver receiver) {
  Request request;
  request.operation = Operation::SetMemberAttribute;
  request.lobbyId = lobbyId;
  request.attribute = attribute;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::IngestStats(const std::vector<StatValue>& amounts, Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::IngestStats;
  request.stats = amounts;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::QueryStats(const std::vector<std::string>& names, Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::QueryStats;
  request.names = names;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::QueryLeaderboardRanks(const std::string& leaderboard, std::uint32_t maxResults, Completion done,
                                         Receiver receiver) {
  Request request;
  request.operation = Operation::QueryLeaderboardRanks;
  request.leaderboard = leaderboard;
  request.maxResults = maxResults;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::QueryLeaderboardUserScores(const std::string& leaderboard, const std::vector<std::string>& userIds,
                                              Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::QueryLeaderboardUserScores;
  request.leaderboard = leaderboard;
  request.names = userIds;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::QueryLeaderboardDefinitions(Completion done, Receiver receiver) {
  Request request;
  request.operation = Operation::QueryLeaderboardDefinitions;
  Send(std::move(request), std::move(done), std::move(receiver));
}

void OnlineClient::ReportMatchResult(const std::string& lobbyId, const std::string& winnerId, Completion done,
                                     Receiver receiver) {
  Request request;
  request.operation = Operation::ReportMatchResult;
  request.lobbyId = lobbyId;
  request.winnerId = winnerId;
  Send(std::move(request), std::move(done), std::move(receiver));
}

int OnlineClient::AddLobbyListener(LobbyListener listener, Receiver receiver) {
  int id = nextListenerId_++;
  listeners_.push_back(Listener{id, std::move(listener), std::move(receiver)});
  return id;
}

void OnlineClient::RemoveLobbyListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void OnlineClient::Tick() {
  arrived_.clear();
  transport_->Poll(arrived_);
  std::vector<Envelope> arrived = std::move(arrived_);
  arrived_.clear();
  // Completions first, in arrival order, then the notifications whose call has completed.
  for (const auto& envelope : arrived)
    if (!envelope.isNotification) Complete(envelope.response);
  for (auto& envelope : arrived)
    if (envelope.isNotification) held_.push_back(std::move(envelope.notification));
  std::vector<Notification> ready;
  std::vector<Notification> still;
  for (auto& notification : held_)
    (notification.causeId != 0 && pending_.contains(notification.causeId) ? still : ready)
        .push_back(std::move(notification));
  held_ = std::move(still);
  for (const auto& notification : ready) Notify(notification);
}

void OnlineClient::Complete(const Response& response) {
  auto it = pending_.find(response.id);
  if (it == pending_.end()) return;  // not ours, or answered already
  Pending pending = std::move(it->second);
  pending_.erase(it);
  bool ok = response.result == OnlineResult::Success;
  switch (pending.operation) {
    case Operation::Login:
    case Operation::CreateUser:
      if (ok) {
        sessionToken_ = response.sessionToken;
        userId_ = response.userId;
        displayName_ = response.displayName;
      }
      break;
    case Operation::Logout:
      if (ok) {
        sessionToken_.clear();
        userId_.clear();
        displayName_.clear();
        currentLobby_.reset();
      }
      break;
    case Operation::AccountLogin:
    case Operation::PersistentAccountLogin:
    case Operation::LinkAccount:
      if (ok) accountId_ = response.accountId;
      break;
    case Operation::AccountLogout:
      if (ok) accountId_.clear();
      break;
    case Operation::CreateLobby:
    case Operation::JoinLobby:
      if (ok) currentLobby_ = response.lobby;
      break;
    case Operation::ModifyLobby:
    case Operation::SetMemberAttribute:
      // A late answer about a lobby already left does not bring it back.
      if (ok && currentLobby_ && currentLobby_->id == response.lobby.id) currentLobby_ = response.lobby;
      break;
    case Operation::LeaveLobby:
      if (ok) currentLobby_.reset();
      break;
    default:
      break;
  }
  if (pending.done && pending.receiver.Alive()) pending.done(response);
}

void OnlineClient::Notify(const Notification& notification) {
  const Lobby& lobby = notification.lobby;
  if (!lobby.FindMember(userId_)) {
    if (currentLobby_ && currentLobby_->id == lobby.id) currentLobby_.reset();
    return;
  }
  currentLobby_ = lobby;
  std::erase_if(listeners_, [](const Listener& l) { return !l.receiver.Alive(); });
  auto listeners = listeners_;  // a listener may add or remove listeners
  for (const auto& listener : listeners)
    if (listener.receiver.Alive() && listener.call) listener.call(lobby);
}

}  // namespace online
