#pragma once
// The service's store in Redis 7, which several lobby servers share: devices and users, lobbies
// with their members and attributes (each lobby one JSON value with a revision, written by a
// script that checks the revision it was read at, so that two servers' changes never interleave),
// stats, and leaderboards as sorted sets. A lobby's change is published on a channel of its own
// by the same script, with its revision and its JSON, to the servers with members in it.
//
// Everything goes through hiredis's asynchronous interface on the server's event loop: a command
// is sent and the coroutine that wants its reply waits, while the loop serves everyone else; the
// commands of all requests go out together, as a pipeline.
#include <chrono>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/result.h"
#include "online/protocol/service_store.h"

struct redisAsyncContext;
struct redisReply;

namespace boost::asio {
class io_context;
}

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

// One connection to Redis on an event loop. A command not answered within its timeout fails, and
// so does every command sent after it on that connection; the connection is then made again
// after a pause growing from 0.1 s to 5 s, by itself, the commands meanwhile failing at once.
class RedisClient {
 public:
  RedisClient(boost::asio::io_context& io, RedisAddress address, RedisTimeouts timeouts);
  ~RedisClient();
  RedisClient(const RedisClient&) = delete;
  RedisClient& operator=(const RedisClient&) = delete;

  // Waits for a command's reply: none when Redis did not answer. The reply lasts until the
  // awaiting coroutine waits again.
  class Command {
   public:
    Command(RedisClient* client, std::vector<std::string> args) : client_(client), args_(std::move(args)) {}
    // Arguments kept by the caller until the reply.
    Command(RedisClient* client, const std::vector<std::string>* args) : client_(client), lent_(args) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> waiting);
    const redisReply* await_resume() const noexcept { return reply_; }

   private:
    friend class RedisClient;
    RedisClient* client_;
    std::vector<std::string> args_;
    const std::vector<std::string>* lent_ = nullptr;
    std::coroutine_handle<> waiting_;
    const redisReply* reply_ = nullptr;
    std::chrono::steady_clock::time_point sent_;
  };
  Command Call(std::vector<std::string> args) { return Command(this, std::move(args)); }
  // The same, the arguments lent: they must outlast the wait.
  Command CallWith(const std::vector<std::string>& args) { return Command(this, &args); }
  // A command whose reply nobody waits for (sent in order with the others).
  void Send(const std::vector<std::string>& args);

  bool Connected() const { return up_; }
  // Commands that failed for want of an answer, and the times the connection was made again.
  std::size_t Failures() const { return failures_; }
  std::size_t Reconnects() const { return reconnects_; }
  // Called once connected again (not the first time).
  std::function<void()> onReconnected;

  // A connection for subscriptions only: the messages of its channels, which it subscribes to
  // again after connecting again.
  std::function<void(std::string_view channel, std::string_view message)> onMessage;
  void Subscribe(const std::string& channel);
  // Called once Redis confirms a subscription (again after connecting again): from then on the
  // channel's messages come.
  std::function<void(std::string_view channel)> onSubscribed;
  void Unsubscribe(const std::string& channel);

  // Fails what waits and connects no more.
  void Close();

 private:
  class Events;
  static void OnConnect(const redisAsyncContext* context, int status);
  static void OnDisconnect(const redisAsyncContext* context, int status);
  static void OnReply(redisAsyncContext* context, void* reply, void* waiter);
  static void OnSubscribed(redisAsyncContext* context, void* reply, void* client);
  void Connect();
  void Retry();
  void Lost(std::string_view why);
  void Watchdog();
  bool Submit(Command& command);

  boost::asio::io_context& io_;
  RedisAddress address_;
  RedisTimeouts timeouts_;
  redisAsyncContext* context_ = nullptr;
  struct Timers;
  std::unique_ptr<Timers> timers_;
  std::deque<Command*> waiting_;
  std::set<std::string> channels_;
  std::chrono::milliseconds pause_{100};
  std::size_t failures_ = 0;
  std::size_t reconnects_ = 0;
  bool up_ = false;
  bool connectedOnce_ = false;
  bool closed_ = false;
  bool retrying_ = false;
};

class RedisStore : public online::ServiceStore {
 public:
  // Connects (and checks that Redis answers) before the loop runs.
  static engine::Result<std::unique_ptr<RedisStore>> Open(boost::asio::io_context& io, const std::string& url,
                                                          RedisTimeouts timeouts = {});

  online::Task<std::uint64_t> NextId() override;
  online::Task<bool> AddDevice(const std::string& deviceId) override;
  online::Task<std::optional<std::string>> DeviceUser(const std::string& deviceId) override;
  online::Task<void> PutContinuance(const std::string& token, const online::Continuance& continuance) override;
  online::Task<std::optional<online::Continuance>> TakeContinuance(const std::string& token) override;
  online::Task<void> PutUser(const online::StoredUser& user, const std::string& deviceId) override;
  online::Task<std::optional<online::StoredUser>> FindUser(const std::string& userId) override;
  online::Task<std::optional<online::Lobby>> FindLobby(const std::string& lobbyId) override;
  // The lobby with its revision; none when it is gone or Redis did not answer.
  struct RevisedLobby {
    std::uint64_t revision = 0;
    online::Lobby lobby;
  };
  online::Task<std::optional<RevisedLobby>> FindLobbyAt(const std::string& lobbyId);
  online::Task<std::optional<std::string>> LobbyOf(const std::string& userId) override;
  online::Task<online::OnlineResult> UpdateLobby(const std::string& lobbyId, const LobbyChange& change) override;
  online::Task<std::vector<online::Lobby>> SearchLobbies(const std::string& bucketId, std::uint32_t cap) override;
  online::Task<std::optional<std::string>> InviteLobby(const std::string& bucketId) override;
  online::Task<online::StoredMatchRecord> ReadMatchRecord(const std::string& lobbyId) override;
  online::Task<bool> WriteMatchRecord(const std::string& lobbyId, const std::string& version,
                                      const std::optional<online::MatchRecord>& record) override;
  online::Task<void> AddStats(const std::string& userId, const std::vector<online::StatValue>& amounts) override;
  online::Task<std::vector<online::StatValue>> Stats(const std::string& userId) override;
  online::Task<std::vector<online::LeaderboardRecord>> Leaderboard(const std::string& stat, std::uint32_t cap) override;
  online::Task<std::vector<online::LeaderboardRecord>> LeaderboardOf(const std::string& stat,
                                                                     const std::vector<std::string>& userIds) override;

  std::size_t Failures() const override { return redis_.Failures(); }
  // Failures and reconnections so far: a change means Redis was away for a while.
  std::size_t Interruptions() const { return redis_.Failures() + redis_.Reconnects(); }

  // The channel a lobby's changes are published on: "REVISION JSON" (no JSON once it is gone).
  static std::string ChannelOf(const std::string& lobbyId);
  // The newest revision of the lobby this store wrote or was told of (0: none); a told one older
  // than it is stale. Forget drops what is kept of a lobby.
  std::uint64_t Revision(const std::string& lobbyId) const;
  bool Told(const std::string& lobbyId, std::uint64_t revision);
  void Forget(const std::string& lobbyId) { revisions_.erase(lobbyId); }
  // The lobby as it was at the revision (told by its channel): while that is the newest revision
  // known, a change of the lobby starts from it instead of reading it, and only reads it when
  // Redis says it moved on.
  void Remember(const std::string& lobbyId, std::uint64_t revision, online::Lobby lobby);

  // Presence: a server says it is alive for `ttlMs`, and where its users are signed in (a user
  // may be on several servers); a member none of whose servers is alive is absent.
  void KeepServerAlive(const std::string& serverId, int ttlMs);
  void SetPresence(const std::string& userId, const std::string& serverId, bool here);
  // Of the users, those none of whose servers is alive (none when Redis does not answer).
  online::Task<std::vector<std::string>> Absent(std::vector<std::string> userIds);
  // While presence is judged, searches leave out the lobbies none of whose members is present
  // (every server they were on died): nobody could play in them. Off until every server had its
  // presence timeout to mark itself, so a lobby is never hidden while its servers come back.
  void JudgePresence(bool judged) { judgePresence_ = judged; }

  // Called when Redis is found to have lost what it held (it came back empty, or with another
  // server's mark): the sessions of every server stood on it.
  std::function<void()> onDataLost;

  void Close() { redis_.Close(); }

 private:
  RedisStore(boost::asio::io_context& io, RedisAddress address, RedisTimeouts timeouts)
      : redis_(io, std::move(address), timeouts) {}
  // Reads the mark of the data (setting one when there is none); whether it changed.
  online::Task<void> CheckMark();
  online::Task<std::optional<std::string>> Text(std::vector<std::string> args);
  online::Task<online::LeaderboardRecord> Record(const std::string& stat, const std::string& userId,
                                                 std::uint32_t rank);

  // Runs the script by its digest once Redis holds it (loaded again after each connection), by its
  // text until then and when Redis says it does not know it.
  struct Script {
    const char* text = nullptr;
    std::string digest;
  };
  online::Task<void> LoadScripts();
  // The script's reply (lasting until the caller waits again); `args` begins with two words of room
  // for the command and the script.
  online::Task<const redisReply*> Eval(Script& script, std::vector<std::string>& args);

  // What is known of a lobby with members here: its newest revision, and the lobby at a revision.
  struct Known {
    std::uint64_t revision = 0;
    std::uint64_t lobbyRevision = 0;
    std::optional<online::Lobby> lobby;
  };

  RedisClient redis_;
  std::string mark_;
  std::unordered_map<std::string, Known> revisions_;
  Script writeLobby_;
  bool judgePresence_ = false;
};

// A blocking connection, for tests and tools (the test Redis's own checks): one command at a time.
class RedisConnection {
 public:
  static engine::Result<std::unique_ptr<RedisConnection>> Open(const std::string& url, RedisTimeouts timeouts = {});
  ~RedisConnection();
  // Whether the command was answered (not with an error).
  bool Command(const std::vector<std::string>& args);

 private:
  explicit RedisConnection(void* context) : context_(context) {}
  void* context_;
};

}  // namespace lobby
