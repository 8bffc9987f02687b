#pragma once
// The service's store in Redis 7, which several lobby servers share: devices and users, lobbies
// with their members and attributes (each lobby one JSON value, changed under WATCH so that two
// servers' changes never interleave), stats, and leaderboards as sorted sets. Servers tell each
// other of lobby changes by publish and subscribe.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/result.h"
#include "online/protocol/service_store.h"

struct redisContext;
struct redisReply;

namespace lobby {

inline constexpr std::string_view kLobbyChannel = "wx:lobby-changes";

struct RedisAddress {
  std::string host;
  int port = 6379;
  int database = 0;
};
// "redis://HOST[:PORT][/DB]".
engine::Result<RedisAddress> ParseRedisUrl(const std::string& url);

// How long a connection waits for Redis: to connect, and for each command's reply.
struct RedisTimeouts {
  int connectMs = 2000;
  int commandMs = 1000;
};

// One connection to Redis, its commands answered in turn, each within its timeout. A connection
// that failed connects again on a later command, no sooner than a growing pause after the last
// failed try (0.1 s, doubling to 5 s); the commands meanwhile fail at once.
class RedisConnection {
 public:
  static engine::Result<std::unique_ptr<RedisConnection>> Open(const std::string& url, RedisTimeouts timeouts = {});
  ~RedisConnection();
  struct ReplyDeleter {
    void operator()(redisReply* reply) const;
  };
  using Reply = std::unique_ptr<redisReply, ReplyDeleter>;
  // The reply, or none when the connection failed (logged; the next command connects again).
  Reply Command(std::initializer_list<std::string_view> args);
  Reply Command(const std::vector<std::string>& args);
  // The commands sent at once, their replies read after: the reply of the last.
  Reply Pipeline(const std::vector<std::vector<std::string>>& commands);
  redisContext* Context() { return context_; }
  // Commands that failed for want of an answer (a connection lost, a timeout), and the times the
  // connection was made again.
  std::size_t Failures() const { return failures_; }
  std::size_t Reconnects() const { return reconnects_; }
  // Called when a connection is made again, before the command that made it.
  std::function<void()> onReconnected;

 private:
  RedisConnection(redisContext* context, RedisAddress address, RedisTimeouts timeouts)
      : context_(context), address_(std::move(address)), timeouts_(timeouts) {}
  // Whether the connection is usable, connecting again when it failed and its pause is over.
  bool Ready();
  bool Select();
  void Failed(std::string_view what);
  redisContext* context_;
  RedisAddress address_;
  RedisTimeouts timeouts_;
  std::size_t failures_ = 0;
  std::size_t reconnects_ = 0;
  std::chrono::steady_clock::time_point nextTry_{};
  std::chrono::milliseconds pause_{100};
  bool reconnecting_ = false;
};

class RedisStore : public online::ServiceStore {
 public:
  static engine::Result<std::unique_ptr<RedisStore>> Open(const std::string& url, RedisTimeouts timeouts = {});

  std::uint64_t NextId() override;
  bool AddDevice(const std::string& deviceId) override;
  std::optional<std::string> DeviceUser(const std::string& deviceId) override;
  void PutContinuance(const std::string& token, const online::Continuance& continuance) override;
  std::optional<online::Continuance> TakeContinuance(const std::string& token) override;
  void PutUser(const online::StoredUser& user, const std::string& deviceId) override;
  std::optional<online::StoredUser> FindUser(const std::string& userId) override;
  std::optional<online::Lobby> FindLobby(const std::string& lobbyId) override;
  std::optional<std::string> LobbyOf(const std::string& userId) override;
  online::OnlineResult UpdateLobby(const std::string& lobbyId, const LobbyChange& change) override;
  std::vector<online::Lobby> SearchLobbies(const std::string& bucketId, std::uint32_t cap) override;
  std::optional<std::string> InviteLobby(const std::string& bucketId) override;
  void AddStats(const std::string& userId, const std::vector<online::StatValue>& amounts) override;
  std::vector<online::StatValue> Stats(const std::string& userId) override;
  void UpdateMatchRecord(const std::string& lobbyId, const online::MatchResultBook::RecordChange& change) override;
  std::vector<online::LeaderboardRecord> Leaderboard(const std::string& stat, std::uint32_t cap) override;
  std::vector<online::LeaderboardRecord> LeaderboardOf(const std::string& stat,
                                                       const std::vector<std::string>& userIds) override;

  std::size_t Failures() const override { return redis_->Failures(); }
  // Failures and reconnections so far: a change means Redis was away for a while.
  std::size_t Interruptions() const { return redis_->Failures() + redis_->Reconnects(); }

  void Publish(std::string_view channel, const std::string& message);

  // Presence: a server says it is alive for `ttlMs`, and where its users are signed in; a member
  // whose server is not alive is absent.
  void KeepServerAlive(const std::string& serverId, int ttlMs);
  void SetPresence(const std::string& userId, const std::string& serverId);
  // Of the users, those whose server is not alive (none when Redis does not answer).
  std::vector<std::string> Absent(const std::vector<std::string>& userIds);

  // Called when Redis is found to have lost what it held (it came back empty, or with another
  // server's mark): the sessions of every server stood on it.
  std::function<void()> onDataLost;

 private:
  explicit RedisStore(std::unique_ptr<RedisConnection> redis) : redis_(std::move(redis)) {}
  // Marks the data with a number of its own, or reads the mark it has; whether it changed.
  bool CheckMark();
  std::string mark_;
  std::optional<std::string> Text(std::initializer_list<std::string_view> args);
  online::LeaderboardRecord Record(const std::string& stat, const std::string& userId, std::uint32_t rank);

  std::unique_ptr<RedisConnection> redis_;
};

// A subscription to a channel on a connection of its own, read when its socket has data.
class RedisSubscription {
 public:
  static engine::Result<std::unique_ptr<RedisSubscription>> Open(const std::string& url, std::string_view channel,
                                                                 RedisTimeouts timeouts = {});
  int Fd() const;
  // Hands over each message that has arrived; false once the connection is lost.
  bool Read(const std::function<void(const std::string&)>& message);

 private:
  explicit RedisSubscription(std::unique_ptr<RedisConnection> redis) : redis_(std::move(redis)) {}
  std::unique_ptr<RedisConnection> redis_;
};

}  // namespace lobby
