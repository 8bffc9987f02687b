#pragma once
// The game's side of the online service. Every call returns at once; its completion, and the
// lobby notifications, come out of Tick() (once a frame, on the game's thread), never inside the
// call. A call's completion is handed out before the notifications it caused. A callback given
// with a receiver is dropped once the receiver is destroyed.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "online/protocol/messages.h"
#include "online/transport.h"

namespace online {

// Whether the one a callback was given for still lives: a scene object (by its record), an owner
// kept by a shared pointer, or nobody (always called).
class Receiver {
 public:
  Receiver() = default;
  Receiver(const engine::Object* object);  // NOLINT: implicit on purpose
  Receiver(std::weak_ptr<const void> owner) : owner_(std::move(owner)), bound_(true) {}  // NOLINT
  bool Alive() const;

 private:
  std::shared_ptr<engine::detail::ObjectRecord> record_;
  std::weak_ptr<const void> owner_;
  bool bound_ = false;
};

class OnlineClient {
 public:
  using Completion = std::function<void(const Response&)>;
  using LobbyListener = std::function<void(const Lobby&)>;

  OnlineClient(std::unique_ptr<Transport> transport, std::string deviceId);

  // Sign-in by device id: create the id, log in with it (InvalidUser brings a continuance token),
  // create the user from that token; then logout.
  void CreateDeviceId(const std::string& deviceModel, Completion done, Receiver receiver = {});
  void Login(const std::string& displayName, Completion done, Receiver receiver = {});
  void CreateUser(const std::string& continuanceToken, Completion done, Receiver receiver = {});
  void Logout(Completion done, Receiver receiver = {});
  // Sign-in with another credential (a store's identity token), or with a signed-in account.
  void LoginWithCredential(const std::string& credentialType, const std::string& token, const std::string& displayName,
                           Completion done, Receiver receiver = {});
  void LoginWithAccount(const std::string& accountId, Completion done, Receiver receiver = {});
  // Accounts: sign in by a credential type or by the login kept from before (the answer carries the
  // account id, or a continuance token for InvalidUser, or the page and code for AuthPinGrantCode);
  // link the external account with a continuance token; sign the account out.
  void AccountLogin(const std::string& credentialType, const std::string& id, const std::string& token, Completion done,
                    Receiver receiver = {});
  void PersistentAccountLogin(Completion done, Receiver receiver = {});
  void LinkAccount(const std::string& continuanceToken, Completion done, Receiver receiver = {});
  void AccountLogout(Completion done, Receiver receiver = {});
  // The external accounts of the signed-in user.
  void QueryProductUserIdMappings(Completion done, Receiver receiver = {});
  // The signed-in account; empty without one.
  const std::string& AccountId() const { return accountId_; }
  // The user's sign-in state changed: a lobby kept from another user, or any lobby after a
  // sign-out, is no longer the user's.
  void OnLoggedIn();
  void OnLoggedOut();
  bool HasUser() const { return !userId_.empty(); }
  // Whether the last call was answered with NoConnection: the service was not reached.
  bool Unreachable() const { return unreachable_; }
  // How the last sign-in ended without a sign-out, which ends it on this side with its lobby:
  // NoConnection when the connection to the service was lost, InvalidAuth when the service no
  // longer knew it (a restarted service, a store that lost its data). Success while signed in,
  // before a first sign-in and after a sign-out.
  OnlineResult SignInLost() const { return signInLost_; }
  const std::string& UserId() const { return userId_; }
  const std::string& DisplayName() const { return displayName_; }

  // Lobbies.
  void CreateLobby(const std::string& bucketId, std::uint32_t maxMembers, LobbyPermission permission, Completion done,
                   Receiver receiver = {});
  void SearchLobbies(const std::string& bucketId, std::uint32_t maxResults, Completion done, Receiver receiver = {});
  void JoinLobby(const std::string& lobbyId, Completion done, Receiver receiver = {});
  void LeaveLobby(const std::string& lobbyId, Completion done, Receiver receiver = {});
  // By the owner only; maxMembers 0 keeps the size.
  void ModifyLobby(const std::string& lobbyId, LobbyPermission permission, std::uint32_t maxMembers, Completion done,
                   Receiver receiver = {});
  // On the local member only.
  void SetMemberAttribute(const std::string& lobbyId, const Attribute& attribute, Completion done,
                          Receiver receiver = {});
  // The lobby the local user is in, as last heard; none outside a lobby.
  const Lobby* CurrentLobby() const { return currentLobby_ ? &*currentLobby_ : nullptr; }
  // Called on every update of the current lobby (join, leave, attribute, modify). Returns an id
  // for RemoveLobbyListener.
  int AddLobbyListener(LobbyListener listener, Receiver receiver = {});
  void RemoveLobbyListener(int id);

  // Stats: sums added on the service, and read back; leaderboards of a stat.
  void IngestStats(const std::vector<StatValue>& amounts, Completion done, Receiver receiver = {});
  void QueryStats(const std::vector<std::string>& names, Completion done, Receiver receiver = {});
  void QueryLeaderboardRanks(const std::string& leaderboard, std::uint32_t maxResults, Completion done,
                             Receiver receiver = {});
  void QueryLeaderboardUserScores(const std::string& leaderboard, const std::vector<std::string>& userIds,
                                  Completion done, Receiver receiver = {});

  // The seasons the service keeps, and the word on who won the lobby's match (empty: it ended on
  // this side without a result) in how many rounds, from which the service alone counts the
  // season's points.
  void QueryLeaderboardDefinitions(Completion done, Receiver receiver = {});
  void ReportMatchResult(const std::string& lobbyId, const std::string& winnerId, std::uint32_t rounds, Completion done,
                         Receiver receiver = {});

  // Hands out what has arrived: completions, then the notifications they caused.
  void Tick();

 private:
  struct Pending {
    Operation operation;
    Completion done;
    Receiver receiver;
    std::string sessionToken;  // the sign-in the call was made under; empty before one
  };
  struct Listener {
    int id;
    LobbyListener call;
    Receiver receiver;
  };
  void Send(Request request, Completion done, Receiver receiver);
  void Complete(const Response& response);
  void Notify(const Notification& notification);
  void EndSignIn(OnlineResult why);

  std::unique_ptr<Transport> transport_;
  std::string deviceId_;
  std::string sessionToken_;
  std::string userId_;
  std::string displayName_;
  std::string accountId_;
  std::optional<Lobby> currentLobby_;
  std::map<std::uint64_t, Pending> pending_;
  std::vector<Envelope> arrived_;
  std::vector<Notification> held_;  // waiting for the completion of the call that caused them
  std::vector<Listener> listeners_;
  std::uint64_t nextRequestId_ = 1;
  int nextListenerId_ = 1;
  bool unreachable_ = false;
  OnlineResult signInLost_ = OnlineResult::Success;
};

}  // namespace online
