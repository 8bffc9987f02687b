/*
 * Turns each call on the client into a request with its own id and keeps the caller's completion
 * until the answer with that id arrives. Nothing is delivered outside Tick, which polls the
 * transport, completes the answered requests and then passes on lobby notifications. The user,
 * session and current lobby held here change when an answer or notification arrives, not when the
 * call is made. Callbacks run after that change and so see the new state. A Receiver ties a
 * callback to the lifetime of an object, and a callback whose receiver is gone is skipped.
 */
#include "online/online_client.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"

namespace online {

// A null object still makes a bound receiver. It has no record and no owner, so Alive answers
// false and the callback is dropped, unlike that of a receiver that was never bound.
Receiver::Receiver(const engine::Object* object) : record_(object ? object->record() : nullptr), bound_(true) {}

// An unbound receiver counts as alive for good, so whoever passes a callback without a receiver
// must make sure that what it captures outlives the request.
bool Receiver::Alive() const {
  if (!bound_) return true;
  if (record_) return record_->alive;
  return !owner_.expired();
}

// Takes sole ownership of the transport, which must not be null because Send and Tick use it
// unchecked.
OnlineClient::OnlineClient(std::unique_ptr<Transport> transport, std::string deviceId)
    : transport_(std::move(transport)), deviceId_(std::move(deviceId)) {}

// The entry is stored before the request goes out, so its answer finds it whenever it comes. The
// session token is kept with it because the client may have signed out or in again by then, and
// Complete compares the two to recognise an answer from an older sign-in.
void OnlineClient::Send(Request request, Completion done, Receiver receiver) {
  request.id = nextRequestId_++;
  request.sessionToken = sessionToken_;
  pending_[request.id] = Pending{request.operation, std::move(done), std::move(receiver), sessionToken_};
  transport_->Send(request);
}

namespace {

// A request as a call builds it: its operation, then the members it carries, each set by name.
class Ask {
 public:
  // The setters work only on a temporary, so a request is built and handed over within a single
  // expression.
  explicit Ask(Operation operation) { request_.operation = operation; }
  Ask&& Device(std::string id) && { return Set(&Request::deviceId, std::move(id)); }
  Ask&& DeviceModel(std::string model) && { return Set(&Request::deviceModel, std::move(model)); }
  Ask&& DisplayName(std::string name) && { return Set(&Request::displayName, std::move(name)); }
  Ask&& Credential(std::string type) && { return Set(&Request::credentialType, std::move(type)); }
  Ask&& Token(std::string token) && { return Set(&Request::token, std::move(token)); }
  Ask&& Account(std::string id) && { return Set(&Request::accountId, std::move(id)); }
  Ask&& Continuance(std::string token) && { return Set(&Request::continuanceToken, std::move(token)); }
  Ask&& Bucket(std::string id) && { return Set(&Request::bucketId, std::move(id)); }
  Ask&& MaxMembers(std::uint32_t count) && { return Set(&Request::maxMembers, count); }
  Ask&& Permission(LobbyPermission permission) && { return Set(&Request::permission, permission); }
  Ask&& MaxResults(std::uint32_t count) && { return Set(&Request::maxResults, count); }
  Ask&& InLobby(std::string id) && { return Set(&Request::lobbyId, std::move(id)); }
  Ask&& With(Attribute attribute) && { return Set(&Request::attribute, std::move(attribute)); }
  Ask&& Stats(std::vector<StatValue> stats) && { return Set(&Request::stats, std::move(stats)); }
  Ask&& Names(std::vector<std::string> names) && { return Set(&Request::names, std::move(names)); }
  Ask&& Leaderboard(std::string id) && { return Set(&Request::leaderboard, std::move(id)); }
  Ask&& Winner(std::string userId) && { return Set(&Request::winnerId, std::move(userId)); }
  Ask&& Rounds(std::uint32_t rounds) && { return Set(&Request::rounds, rounds); }
  // Moves the request out, which leaves the Ask empty: it converts once, as the argument of Send.
  operator Request() && { return std::move(request_); }  // NOLINT: implicit, to be handed to Send

 private:
  // T is deduced from the member and from the value, so both must have exactly the same type or
  // the call does not compile.
  template <class T>
  Ask&& Set(T Request::*member, T value) {
    request_.*member = std::move(value);
    // Refers to the temporary itself and is valid only until the end of the full expression, so
    // the result must not be kept in a variable.
    return std::move(*this);
  }
  Request request_;
};

}  // namespace

void OnlineClient::CreateDeviceId(const std::string& deviceModel, Completion done, Receiver receiver) {
  Send(Ask(Operation::CreateDeviceId).Device(deviceId_).DeviceModel(deviceModel), std::move(done), std::move(receiver));
}

// For a device that has no user yet the answer can carry a continuance token instead of a session.
// The caller passes that token to CreateUser to finish signing up.
void OnlineClient::Login(const std::string& displayName, Completion done, Receiver receiver) {
  Send(Ask(Operation::Login).Device(deviceId_).DisplayName(displayName), std::move(done), std::move(receiver));
}

void OnlineClient::CreateUser(const std::string& continuanceToken, Completion done, Receiver receiver) {
  Send(Ask(Operation::CreateUser).Continuance(continuanceToken), std::move(done), std::move(receiver));
}

// The user and session stay in place until the service confirms. A failed logout leaves the client
// signed in.
void OnlineClient::Logout(Completion done, Receiver receiver) {
  Send(Ask(Operation::Logout), std::move(done), std::move(receiver));
}

// Shares the Login operation with the device and account forms. They differ only in the members
// they fill in, and Complete treats their answers alike.
void OnlineClient::LoginWithCredential(const std::string& credentialType, const std::string& token,
                                       const std::string& displayName, Completion done, Receiver receiver) {
  Send(Ask(Operation::Login).Credential(credentialType).Token(token).DisplayName(displayName), std::move(done),
       std::move(receiver));
}

void OnlineClient::LoginWithAccount(const std::string& accountId, Completion done, Receiver receiver) {
  Send(Ask(Operation::Login).Account(accountId), std::move(done), std::move(receiver));
}

void OnlineClient::AccountLogin(const std::string& credentialType, const std::string& id, const std::string& token,
                                Completion done, Receiver receiver) {
  Send(Ask(Operation::AccountLogin).Credential(credentialType).Account(id).Token(token), std::move(done),
       std::move(receiver));
}

void OnlineClient::PersistentAccountLogin(Completion done, Receiver receiver) {
  Send(Ask(Operation::PersistentAccountLogin), std::move(done), std::move(receiver));
}

void OnlineClient::LinkAccount(const std::string& continuanceToken, Completion done, Receiver receiver) {
  Send(Ask(Operation::LinkAccount).Continuance(continuanceToken), std::move(done), std::move(receiver));
}

// Sends the account id stored by the last successful account login or link. It is empty if there
// was none, and it is cleared only once the logout succeeds.
void OnlineClient::AccountLogout(Completion done, Receiver receiver) {
  Send(Ask(Operation::AccountLogout).Account(accountId_), std::move(done), std::move(receiver));
}

void OnlineClient::QueryProductUserIdMappings(Completion done, Receiver receiver) {
  Send(Ask(Operation::QueryProductUserIdMappings), std::move(done), std::move(receiver));
}

// Keeps the lobby when the same user signs in again and drops it when the new user is not a
// member. It relies on userId_ already being the new one, which Complete sets without touching the
// lobby.
void OnlineClient::OnLoggedIn() {
  if (currentLobby_ && !currentLobby_->FindMember(userId_)) currentLobby_.reset();
}

void OnlineClient::OnLoggedOut() { currentLobby_.reset(); }

void OnlineClient::CreateLobby(const std::string& bucketId, std::uint32_t maxMembers, LobbyPermission permission,
                               Completion done, Receiver receiver) {
  Send(Ask(Operation::CreateLobby).Bucket(bucketId).MaxMembers(maxMembers).Permission(permission), std::move(done),
       std::move(receiver));
}

void OnlineClient::SearchLobbies(const std::string& bucketId, std::uint32_t maxResults, Completion done,
                                 Receiver receiver) {
  Send(Ask(Operation::SearchLobbies).Bucket(bucketId).MaxResults(maxResults), std::move(done), std::move(receiver));
}

void OnlineClient::JoinLobby(const std::string& lobbyId, Completion done, Receiver receiver) {
  Send(Ask(Operation::JoinLobby).InLobby(lobbyId), std::move(done), std::move(receiver));
}

void OnlineClient::LeaveLobby(const std::string& lobbyId, Completion done, Receiver receiver) {
  Send(Ask(Operation::LeaveLobby).InLobby(lobbyId), std::move(done), std::move(receiver));
}

// Both settings go into each request, so a caller that wants to change one must pass the present
// value of the other.
void OnlineClient::ModifyLobby(const std::string& lobbyId, LobbyPermission permission, std::uint32_t maxMembers,
                               Completion done, Receiver receiver) {
  Send(Ask(Operation::ModifyLobby).InLobby(lobbyId).Permission(permission).MaxMembers(maxMembers), std::move(done),
       std::move(receiver));
}

void OnlineClient::SetMemberAttribute(const std::string& lobbyId, const Attribute& attribute, Completion done,
                                      Receiver receiver) {
  Send(Ask(Operation::SetMemberAttribute).InLobby(lobbyId).With(attribute), std::move(done), std::move(receiver));
}

// The service decides whether to accept the amounts. A stat that belongs to a configured season is
// refused with Forbidden.
void OnlineClient::IngestStats(const std::vector<StatValue>& amounts, Completion done, Receiver receiver) {
  Send(Ask(Operation::IngestStats).Stats(amounts), std::move(done), std::move(receiver));
}

void OnlineClient::QueryStats(const std::vector<std::string>& names, Completion done, Receiver receiver) {
  Send(Ask(Operation::QueryStats).Names(names), std::move(done), std::move(receiver));
}

void OnlineClient::QueryLeaderboardRanks(const std::string& leaderboard, std::uint32_t maxResults, Completion done,
                                         Receiver receiver) {
  Send(Ask(Operation::QueryLeaderboardRanks).Leaderboard(leaderboard).MaxResults(maxResults), std::move(done),
       std::move(receiver));
}

// The user ids travel in the same member that QueryStats uses for stat names.
void OnlineClient::QueryLeaderboardUserScores(const std::string& leaderboard, const std::vector<std::string>& userIds,
                                              Completion done, Receiver receiver) {
  Send(Ask(Operation::QueryLeaderboardUserScores).Leaderboard(leaderboard).Names(userIds), std::move(done),
       std::move(receiver));
}

void OnlineClient::QueryLeaderboardDefinitions(Completion done, Receiver receiver) {
  Send(Ask(Operation::QueryLeaderboardDefinitions), std::move(done), std::move(receiver));
}

// The answer changes nothing in the client itself, so a caller that wants to know the outcome must
// pass a completion.
void OnlineClient::ReportMatchResult(const std::string& lobbyId, const std::string& winnerId, std::uint32_t rounds,
                                     Completion done, Receiver receiver) {
  Send(Ask(Operation::ReportMatchResult).InLobby(lobbyId).Winner(winnerId).Rounds(rounds), std::move(done),
       std::move(receiver));
}

// Ids come from a rising counter and are not handed out again after a removal, so an old id cannot
// remove a newer listener. An unknown id is ignored by RemoveLobbyListener.
int OnlineClient::AddLobbyListener(LobbyListener listener, Receiver receiver) {
  int id = nextListenerId_++;
  listeners_.push_back(Listener{id, std::move(listener), std::move(receiver)});
  return id;
}

void OnlineClient::RemoveLobbyListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// The batch is moved into a local vector because a callback may call Tick again, which clears
// arrived_ and would otherwise empty the vector being walked.
void OnlineClient::Tick() {
  arrived_.clear();
  transport_->Poll(arrived_);
  std::vector<Envelope> arrived = std::move(arrived_);
  arrived_.clear();
  // A lost connection took the sign-in with it before anything that comes after.
  if (transport_->TakeConnectionLost()) EndSignIn(OnlineResult::NoConnection);
  // Completions first, in arrival order, then the notifications whose call has completed.
  for (const auto& envelope : arrived)
    if (!envelope.isNotification) Complete(envelope.response);
  for (auto& envelope : arrived)
    if (envelope.isNotification) held_.push_back(std::move(envelope.notification));
  // A notification caused by one of our own calls waits while that call is unanswered. If request
  // 7 is pending, a notification with causeId 7 stays held until a Tick in which answer 7 has
  // completed. A causeId of 0 means no such call, and the notification passes at once.
  std::vector<Notification> ready;
  std::vector<Notification> still;
  for (auto& notification : held_)
    (notification.causeId != 0 && pending_.contains(notification.causeId) ? still : ready)
        .push_back(std::move(notification));
  // Must be set before Notify runs: a notification that ends the sign-in clears held_, and
  // assigning it afterwards would bring the dropped ones back.
  held_ = std::move(still);
  for (const auto& notification : ready) Notify(notification);
}

void OnlineClient::EndSignIn(OnlineResult why) {
  // Without a user there is nothing to lose. This also makes a repeated call harmless: when a lost
  // connection is followed by failed answers in the same Tick, the warning is logged once and the
  // first reason is kept.
  if (!HasUser()) return;
  engine::Log::WarningFormat("Online sign-in lost ({0}): sign in again.", ResultName(why));
  sessionToken_.clear();
  userId_.clear();
  displayName_.clear();
  accountId_.clear();
  currentLobby_.reset();
  // Held notifications were meant for the user who is now gone. Pending requests are left alone,
  // so their completions still run when answers come.
  held_.clear();
  signInLost_ = why;
}

void OnlineClient::Complete(const Response& response) {
  auto it = pending_.find(response.id);
  if (it == pending_.end()) return;  // not ours, or answered already
  // The entry is taken out before any callback runs. A repeated answer then finds nothing, and the
  // callback can send new requests without disturbing this one.
  Pending pending = std::move(it->second);
  pending_.erase(it);
  bool ok = response.result == OnlineResult::Success;
  // Taken before EndSignIn can clear the token. Two empty tokens also count as equal, so a request
  // made while signed out is current until someone signs in.
  const bool current = pending.sessionToken == sessionToken_;
  // Follows the latest matched answer: any result other than NoConnection, even a failure, shows
  // that the service was reached.
  unreachable_ = response.result == OnlineResult::NoConnection;
  // A sign-in the service no longer knows is gone; an answer about an older one changes nothing.
  if (unreachable_ || (response.result == OnlineResult::InvalidAuth && !pending.sessionToken.empty() && current))
    EndSignIn(response.result);
  switch (pending.operation) {
    case Operation::Login:
    case Operation::CreateUser:
      if (ok) {
        sessionToken_ = response.sessionToken;
        userId_ = response.userId;
        displayName_ = response.displayName;
        // Clears the reason left by an earlier loss, so that it does not outlive the new sign-in.
        signInLost_ = OnlineResult::Success;
      }
      break;
    case Operation::Logout:
      if (ok) {
        sessionToken_.clear();
        userId_.clear();
        displayName_.clear();
        currentLobby_.reset();
        signInLost_ = OnlineResult::Success;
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
    // A late answer of a sign-in that has ended brings no lobby back.
    case Operation::CreateLobby:
    case Operation::JoinLobby:
      if (ok && current) currentLobby_ = response.lobby;
      break;
    case Operation::ModifyLobby:
    case Operation::SetMemberAttribute:
      // Nor does one about a lobby already left.
      if (ok && current && currentLobby_ && currentLobby_->id == response.lobby.id) currentLobby_ = response.lobby;
      break;
    case Operation::LeaveLobby:
      if (ok && current) currentLobby_.reset();
      break;
    default:
      break;
  }
  // A receiver that is gone costs only the callback. The state above has been updated all the
  // same.
  if (pending.done && pending.receiver.Alive()) pending.done(response);
}

void OnlineClient::Notify(const Notification& notification) {
  if (notification.kind == NotificationKind::SignedOut) {
    EndSignIn(OnlineResult::InvalidAuth);
    return;
  }
  const Lobby& lobby = notification.lobby;
  // A lobby that no longer lists the user means the user has left or was removed. The lobby is
  // dropped if it is the current one, and listeners are not told.
  if (!lobby.FindMember(userId_)) {
    if (currentLobby_ && currentLobby_->id == lobby.id) currentLobby_.reset();
    return;
  }
  currentLobby_ = lobby;
  std::erase_if(listeners_, [](const Listener& l) { return !l.receiver.Alive(); });
  auto listeners = listeners_;  // a listener may add or remove listeners
  // The copy fixes who is called for this lobby: a listener added during the loop waits for the
  // next notification, and one removed during it is still called this time. Alive is asked again
  // because an earlier listener may have destroyed a later one's receiver.
  for (const auto& listener : listeners)
    if (listener.receiver.Alive() && listener.call) listener.call(lobby);
}

}  // namespace online
