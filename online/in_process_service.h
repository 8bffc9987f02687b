#pragma once
// An online service that lives in the test's process: sign-in by device id, lobbies with member
// attributes, stats and leaderboards, under the same rules a real service keeps (only the owner
// modifies a lobby, a member writes only its own attributes, a lobby is joined only after a search
// found it, names are cleaned, sizes are capped). Knobs make its answers late, failed or out of
// order. Each client connects through a transport of its own (Connect).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "online/messages.h"
#include "online/service_rules.h"
#include "online/transport.h"

namespace online {

inline constexpr std::uint32_t kMaxLobbyMembers = 64;
inline constexpr std::size_t kMaxAttributeKeyBytes = 32;
inline constexpr std::size_t kMaxAttributeStringBytes = 16 * 1024;
inline constexpr std::size_t kMaxAttributesPerMember = 32;
inline constexpr std::size_t kMaxBucketIdBytes = 64;
inline constexpr std::uint32_t kMaxSearchResults = 50;

class InProcessService {
 public:
  InProcessService();
  ~InProcessService();
  InProcessService(const InProcessService&) = delete;
  InProcessService& operator=(const InProcessService&) = delete;

  // A new connection. The transport must not outlive the service.
  std::unique_ptr<Transport> Connect();

  // Knobs. Latency: polls of a connection before an answer or notification reaches it (each
  // message keeps the latency in force when it was sent).
  void SetLatency(int polls) { latency_ = polls < 0 ? 0 : polls; }
  // The next `count` requests of the operation fail with the result, changing nothing.
  void InjectFailures(Operation operation, int count, OnlineResult result);
  // Hands each poll's arrivals over in reverse order (a client must still see a call's completion
  // before the notifications it caused).
  void SetReorder(bool reorder) { reorder_ = reorder; }
  // Without a network every request fails with NoConnection.
  void SetReachable(bool reachable) { reachable_ = reachable; }

  // The seasons: their leaderboards and the stats they rank, which only the service writes.
  void ConfigureSeasons(std::vector<LeaderboardDefinition> seasons) { seasons_ = std::move(seasons); }
  std::int64_t StatOf(const std::string& userId, const std::string& statName) const;

  // What the service holds, for tests.
  const Lobby* FindLobby(std::string_view id) const;
  std::size_t LobbyCount() const { return lobbies_.size(); }

 private:
  class Connection;
  struct User {
    std::string id;
    std::string displayName;
  };
  struct Session {
    std::string userId;
    Connection* connection = nullptr;
  };

  void Handle(Connection& from, const Request& request);
  Response Answer(Connection& from, const Request& request, std::vector<std::string>& notify);
  void Deliver(Connection& to, Envelope envelope);
  void NotifyMembers(const Lobby& lobby, Connection& from, std::uint64_t causeId);
  const User* SessionUser(const Request& request) const;
  void RemoveMember(Lobby& lobby, const std::string& userId, Connection& from, std::uint64_t causeId);
  void Disconnect(Connection& connection);
  void Apply(const std::vector<MatchResultBook::Ingest>& ingests);
  MatchResultBook::StatReader Stats() const;

  std::vector<Connection*> connections_;
  std::map<std::string, std::string> deviceUsers_;  // device id -> user id ("" until created)
  std::map<std::string, std::string> continuances_;  // continuance token -> device id
  std::map<std::string, std::string> pendingNames_;  // continuance token -> display name
  std::map<std::string, User> users_;
  std::map<std::string, Session> sessions_;  // token -> session
  std::map<std::string, Lobby> lobbies_;
  std::map<std::string, std::set<std::string>> found_;  // user id -> lobby ids its searches gave
  std::map<std::string, std::map<std::string, std::int64_t>> stats_;  // user -> stat -> sum
  std::vector<LeaderboardDefinition> seasons_;
  MatchResultBook matchResults_;
  std::map<Operation, std::pair<int, OnlineResult>> failures_;
  std::uint64_t nextId_ = 1;
  int latency_ = 0;
  bool reorder_ = false;
  bool reachable_ = true;
};

}  // namespace online
