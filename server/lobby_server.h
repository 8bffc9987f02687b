#pragma once
// The lobby server: the online service for game processes on other machines, WebSocket
// connections carrying JSON messages, many connections on one event loop. A connection is
// anonymous until it signs in; every message is size-checked, shape-checked and rate-limited per
// connection, and a bad one gets a refusal without touching the service's state. The state lives
// in memory, or in Redis shared with other servers, which then hear of each other's lobby changes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/result.h"
#include "online/protocol/messages.h"
#include "online/protocol/service_core.h"

namespace lobby {

struct ServerOptions {
  std::string bind = "127.0.0.1";
  std::uint16_t port = 0;  // 0: a free one
  std::string redisUrl;    // "redis://HOST:PORT[/DB]"; empty: the state in memory
  // Each connection may send `burst` messages at once and `messagesPerSecond` on average.
  double messagesPerSecond = 20;
  double burst = 40;
  // Bytes waiting to be written to a connection that does not read them, before it is dropped.
  std::size_t maxQueuedBytes = std::size_t{8} << 20;
  // The kernel's send buffer of each connection (0: the system's own, which grows to megabytes).
  int sendBufferBytes = 0;
  // Connections open at once from one address; past it a connection is closed as it comes.
  std::size_t maxConnectionsPerAddress = 16;
  // The bounds of what one client may make the service hold or send.
  online::ServiceLimits limits;
  // With Redis: how long Redis is waited for, and how soon a member whose server stopped saying it
  // is alive leaves its lobby (the other members are told within it).
  int redisConnectTimeoutMs = 2000;
  int redisCommandTimeoutMs = 1000;
  int presenceTimeoutMs = 10000;
  // The seasons: each leaderboard's id and the stat it ranks, counted by the server alone.
  std::vector<online::LeaderboardDefinition> seasons;
};

class LobbyServer {
 public:
  explicit LobbyServer(ServerOptions options);
  ~LobbyServer();
  LobbyServer(const LobbyServer&) = delete;
  LobbyServer& operator=(const LobbyServer&) = delete;

  // Opens the store and the listening socket; Port() is known after it.
  engine::Status Start();
  std::uint16_t Port() const;
  std::string Address() const;  // "HOST:PORT"
  // Serves on the calling thread until Stop.
  void Run();
  // From any thread.
  void Stop();

  // For tests, while Run serves on another thread: the lobby as the store holds it, read on the
  // server's thread.
  std::optional<online::Lobby> FindLobby(const std::string& lobbyId);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lobby
