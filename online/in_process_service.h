#pragma once
// An online service that lives in the test's process: sign-in by device id, lobbies with member
// attributes, stats and leaderboards, under the same rules a real service keeps (only the owner
// modifies a lobby, a member writes only its own attributes, a lobby is joined only after a search
// found it, names are cleaned, sizes are capped). Knobs make its answers late, failed or out of
// order. Each client connects through a transport of its own (Connect).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "online/protocol/memory_store.h"
#include "online/protocol/messages.h"
#include "online/protocol/service_core.h"
#include "online/transport.h"

namespace online {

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
  // As a restarted service: every connection is lost (each transport tells it once, and goes on
  // as a new connection), and the service forgets every sign-in, user, lobby and stat. Without
  // the connections' loss: a service whose store lost its data.
  void Restart(bool connectionsLost = true);

  // The seasons: their leaderboards and the stats they rank, which only the service writes.
  void ConfigureSeasons(std::vector<LeaderboardDefinition> seasons);
  // The user's sum of the stat; 0 without one.
  std::int64_t StatOf(const std::string& userId, const std::string& statName);

  // What the service holds, for tests.
  const Lobby* FindLobby(std::string_view id) const { return store_->Find(id); }
  std::size_t LobbyCount() const { return store_->LobbyCount(); }

 private:
  class Connection;

  void Handle(Connection& from, const Request& request);
  void Deliver(ConnectionId to, Envelope envelope);
  void Disconnect(Connection& connection);

  // Made anew by a restart.
  void Open();

  std::unique_ptr<MemoryStore> store_;
  std::unique_ptr<ServiceCore> core_;
  std::vector<LeaderboardDefinition> seasons_;
  std::map<ConnectionId, Connection*> connections_;
  std::map<Operation, std::pair<int, OnlineResult>> failures_;
  ConnectionId nextConnection_ = 1;
  int latency_ = 0;
  bool reorder_ = false;
  bool reachable_ = true;
};

}  // namespace online
