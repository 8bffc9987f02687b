#pragma once
// The rules of the online service, over any store: sign-in by device id (a session belongs to the
// connection that signed in), lobbies that only the owner modifies, member attributes that only
// their member writes, joins only of a lobby a search of the user's found, names cleaned and
// sizes capped. The in-process service and the lobby server both answer through it; they differ
// only in how messages travel.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "online/protocol/messages.h"
#include "online/protocol/service_rules.h"
#include "online/protocol/service_store.h"

namespace online {

inline constexpr std::uint32_t kMaxLobbyMembers = 64;
inline constexpr std::size_t kMaxAttributeKeyBytes = 32;
inline constexpr std::size_t kMaxAttributeStringBytes = 16 * 1024;
inline constexpr std::size_t kMaxAttributesPerMember = 32;
inline constexpr std::size_t kMaxBucketIdBytes = 64;
inline constexpr std::uint32_t kMaxSearchResults = 50;

using ConnectionId = std::uint64_t;

class ServiceCore {
 public:
  // Hands a message to a connection of this service.
  using Deliver = std::function<void(ConnectionId to, Envelope envelope)>;
  // A new secret of the kind ("session", "continuance"); by default the kind and a number.
  using NewToken = std::function<std::string(std::string_view kind)>;

  ServiceCore(ServiceStore& store, Deliver deliver, NewToken newToken = {});

  // Answers the request (the answer reaches `from` first), then tells the members of every lobby
  // it changed.
  void Handle(ConnectionId from, const Request& request);
  // The connection is gone: its sessions end, and with `leaveLobbies` its users leave their
  // lobbies (the other members hear of it).
  void Disconnect(ConnectionId connection, bool leaveLobbies);
  // A lobby changed elsewhere (another server): its members connected here hear of it.
  void NotifyMembers(const Lobby& lobby) { NotifyMembers(lobby, 0, 0); }
  // Called after each change of a lobby, once its members here heard of it.
  std::function<void(const Lobby&)> onLobbyChanged;

  // The seasons: their leaderboards and the stats they rank, which only the service writes, from
  // the results of lobby matches.
  void SetSeasons(std::vector<LeaderboardDefinition> seasons) { seasons_ = std::move(seasons); }
  const std::vector<LeaderboardDefinition>& Seasons() const { return seasons_; }

  bool SignedIn(ConnectionId connection) const;
  ServiceStore& Store() { return *store_; }

 private:
  struct Session {
    std::string userId;
    ConnectionId connection = 0;
  };

  Response Answer(ConnectionId from, const Request& request, std::vector<Lobby>& changed);
  std::string StartSession(const std::string& userId, ConnectionId from);
  void EndSession(const std::string& token);
  // The user leaves the lobby; the lobby goes when its last member leaves.
  OnlineResult RemoveMember(const std::string& lobbyId, const std::string& userId, std::vector<Lobby>& changed);
  void NotifyMembers(const Lobby& lobby, ConnectionId from, std::uint64_t causeId);
  std::int64_t StatOf(const std::string& userId, const std::string& statName);
  void Apply(const std::vector<MatchResultBook::Ingest>& ingests);
  MatchResultBook::StatReader StatReader();

  ServiceStore* store_;
  // The matches' results, kept in the store.
  MatchResultBook matchResults_;
  std::vector<LeaderboardDefinition> seasons_;
  Deliver deliver_;
  NewToken newToken_;
  std::map<std::string, Session> sessions_;              // token -> session
  std::map<std::string, std::set<std::string>> tokens_;  // user id -> its sessions' tokens
  std::map<std::string, std::set<std::string>> found_;   // user id -> lobby ids its searches gave
};

}  // namespace online
