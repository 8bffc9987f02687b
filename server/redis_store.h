#pragma once
// The service's store in Redis 7, which several lobby servers share: devices and users, lobbies
// with their members and attributes (each lobby one JSON value, changed under WATCH so that two
// servers' changes never interleave), stats, and leaderboards as sorted sets. Servers tell each
// other of lobby changes by publish and subscribe.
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

// One connection to Redis, its commands answered in turn.
class RedisConnection {
 public:
  static engine::Result<std::unique_ptr<RedisConnection>> Open(const std::string& url);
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

 private:
  explicit RedisConnection(redisContext* context) : context_(context) {}
  redisContext* context_;
};

class RedisStore : public online::ServiceStore {
 public:
  static engine::Result<std::unique_ptr<RedisStore>> Open(const std::string& url);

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
  void AddStats(const std::string& userId, const std::vector<online::StatValue>& amounts) override;
  std::vector<online::StatValue> Stats(const std::string& userId) override;
  void UpdateMatchRecord(const std::string& lobbyId, const online::MatchResultBook::RecordChange& change) override;
  std::vector<online::LeaderboardRecord> Leaderboard(const std::string& stat, std::uint32_t cap) override;
  std::vector<online::LeaderboardRecord> LeaderboardOf(const std::string& stat,
                                                       const std::vector<std::string>& userIds) override;

  void Publish(std::string_view channel, const std::string& message);

 private:
  explicit RedisStore(std::unique_ptr<RedisConnection> redis) : redis_(std::move(redis)) {}
  std::optional<std::string> Text(std::initializer_list<std::string_view> args);
  online::LeaderboardRecord Record(const std::string& stat, const std::string& userId, std::uint32_t rank);

  std::unique_ptr<RedisConnection> redis_;
};

// A subscription to a channel on a connection of its own, read when its socket has data.
class RedisSubscription {
 public:
  static engine::Result<std::unique_ptr<RedisSubscription>> Open(const std::string& url, std::string_view channel);
  int Fd() const;
  // Hands over each message that has arrived; false once the connection is lost.
  bool Read(const std::function<void(const std::string&)>& message);

 private:
  explicit RedisSubscription(std::unique_ptr<RedisConnection> redis) : redis_(std::move(redis)) {}
  std::unique_ptr<RedisConnection> redis_;
};

}  // namespace lobby
