#include "server/redis_store.h"

#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <map>
#include <random>

#include "engine/json.h"
#include "engine/log.h"

namespace lobby {
namespace {

using online::Lobby;
using online::OnlineResult;

constexpr int kMaxUpdateAttempts = 32;

std::string Key(std::string_view kind, std::string_view id) {
  return "wx:" + std::string(kind) + ":" + std::string(id);
}

std::optional<std::int64_t> ToInt64(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsText(const redisReply* reply) {
  return reply && (reply->type == REDIS_REPLY_STRING || reply->type == REDIS_REPLY_STATUS);
}
std::string TextOf(const redisReply* reply) { return std::string(reply->str, reply->len); }

}  // namespace

engine::Result<RedisAddress> ParseRedisUrl(const std::string& url) {
  constexpr std::string_view scheme = "redis://";
  if (url.rfind(scheme, 0) != 0) return engine::Error{"not redis://HOST[:PORT][/DB]: " + url};
  std::string rest = url.substr(scheme.size());
  RedisAddress address;
  if (auto slash = rest.find('/'); slash != std::string::npos) {
    auto database = ToInt64(rest.substr(slash + 1));
    if (!database || *database < 0 || *database > 15) return engine::Error{"not a database number: " + url};
    address.database = static_cast<int>(*database);
    rest.resize(slash);
  }
  if (auto colon = rest.rfind(':'); colon != std::string::npos) {
    auto port = ToInt64(rest.substr(colon + 1));
    if (!port || *port <= 0 || *port > 65535) return engine::Error{"not a port: " + url};
    address.port = static_cast<int>(*port);
    rest.resize(colon);
  }
  if (rest.empty()) return engine::Error{"no host: " + url};
  address.host = rest;
  return address;
}

void RedisConnection::ReplyDeleter::operator()(redisReply* reply) const { freeReplyObject(reply); }

namespace {
timeval Timeval(int ms) { return timeval{ms / 1000, (ms % 1000) * 1000}; }
}  // namespace

engine::Result<std::unique_ptr<RedisConnection>> RedisConnection::Open(const std::string& url, RedisTimeouts timeouts) {
  auto address = ParseRedisUrl(url);
  if (!address) return engine::Error{address.error()};
  redisContext* context = redisConnectWithTimeout(address->host.c_str(), address->port, Timeval(timeouts.connectMs));
  if (!context) return engine::Error{"cannot connect to " + url};
  if (context->err) {
    std::string why = context->errstr;
    redisFree(context);
    return engine::Error{"cannot connect to " + url + ": " + why};
  }
  redisSetTimeout(context, Timeval(timeouts.commandMs));
  std::unique_ptr<RedisConnection> connection(new RedisConnection(context, *address, timeouts));
  if (!connection->Select()) return engine::Error{"cannot select the database of " + url};
  return connection;
}

RedisConnection::~RedisConnection() { redisFree(context_); }

bool RedisConnection::Select() {
  if (address_.database == 0) return true;
  std::string database = std::to_string(address_.database);
  auto* reply = static_cast<redisReply*>(redisCommand(context_, "SELECT %s", database.c_str()));
  bool selected = reply && reply->type != REDIS_REPLY_ERROR;
  if (reply) freeReplyObject(reply);
  return selected;
}

void RedisConnection::Failed(std::string_view what) {
  ++failures_;
  engine::Log::Error(std::string("Redis: ") + (context_->err ? context_->errstr : "no reply") + " (" +
                     std::string(what) + ")");
}

bool RedisConnection::Ready() {
  if (!context_->err) return true;
  auto now = std::chrono::steady_clock::now();
  if (reconnecting_ || now < nextTry_) return false;
  reconnecting_ = true;
  bool connected = redisReconnect(context_) == REDIS_OK && !context_->err;
  if (connected) {
    redisSetTimeout(context_, Timeval(timeouts_.commandMs));
    connected = Select();
  }
  if (connected) {
    ++reconnects_;
    pause_ = std::chrono::milliseconds(100);
    if (onReconnected) onReconnected();
  } else {
    nextTry_ = now + pause_;
    pause_ = std::min<std::chrono::milliseconds>(pause_ * 2, std::chrono::seconds(5));
  }
  reconnecting_ = false;
  return connected && !context_->err;
}

RedisConnection::Reply RedisConnection::Command(std::initializer_list<std::string_view> args) {
  std::vector<std::string> list(args.begin(), args.end());
  return Command(list);
}

RedisConnection::Reply RedisConnection::Command(const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  for (const auto& arg : args) {
    argv.push_back(arg.data());
    lengths.push_back(arg.size());
  }
  // A connection found closed (Redis restarted) is made again once, at once; a timeout is not
  // waited for twice.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!Ready()) break;
    auto* reply = static_cast<redisReply*>(
        redisCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data()));
    if (reply) return Reply(reply);
    if (context_->err != REDIS_ERR_EOF && !(context_->err == REDIS_ERR_IO && (errno == ECONNRESET || errno == EPIPE)))
      break;
  }
  Failed(args.empty() ? "" : args.front());
  return nullptr;
}

RedisConnection::Reply RedisConnection::Pipeline(const std::vector<std::vector<std::string>>& commands) {
  if (!Ready()) {
    Failed("a pipeline");
    return nullptr;
  }
  for (const auto& args : commands) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const auto& arg : args) {
      argv.push_back(arg.data());
      lengths.push_back(arg.size());
    }
    redisAppendCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data());
  }
  Reply last;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    void* raw = nullptr;
    if (redisGetReply(context_, &raw) != REDIS_OK) {
      Failed("a pipeline");
      return nullptr;
    }
    last.reset(static_cast<redisReply*>(raw));
  }
  return last;
}

engine::Result<std::unique_ptr<RedisStore>> RedisStore::Open(const std::string& url, RedisTimeouts timeouts) {
  auto redis = RedisConnection::Open(url, timeouts);
  if (!redis) return engine::Error{redis.error()};
  auto version = (*redis)->Command({"PING"});
  if (!IsText(version.get())) return engine::Error{"no answer to PING from " + url};
  std::unique_ptr<RedisStore> store(new RedisStore(std::move(*redis)));
  store->CheckMark();
  RedisStore* self = store.get();
  store->redis_->onReconnected = [self] {
    if (self->CheckMark()) {
      engine::Log::Warning("Redis: came back without the data it held: every session signs in again");
      if (self->onDataLost) self->onDataLost();
    }
  };
  return store;
}

bool RedisStore::CheckMark() {
  static std::random_device device;
  std::string mine = std::to_string(device()) + "-" + std::to_string(device());
  redis_->Command({"SET", "wx:mark", mine, "NX"});
  auto mark = Text({"GET", "wx:mark"});
  if (!mark) return false;
  bool changed = !mark_.empty() && *mark != mark_;
  mark_ = *mark;
  return changed;
}

std::optional<std::string> RedisStore::Text(std::initializer_list<std::string_view> args) {
  auto reply = redis_->Command(args);
  if (!IsText(reply.get())) return std::nullopt;
  return TextOf(reply.get());
}

std::uint64_t RedisStore::NextId() {
  auto reply = redis_->Command({"INCR", "wx:next-id"});
  if (!reply || reply->type != REDIS_REPLY_INTEGER || reply->integer <= 0) return 0;
  return static_cast<std::uint64_t>(reply->integer);
}

// A device's user is a field of "wx:devices"; a device id no user took yet is a key of its own that
// expires.
bool RedisStore::AddDevice(const std::string& deviceId) {
  auto known = redis_->Command({"HEXISTS", "wx:devices", deviceId});
  if (!known || known->type != REDIS_REPLY_INTEGER || known->integer != 0) return false;
  auto reply = redis_->Command(
      {"SET", Key("device", deviceId), "", "NX", "EX", std::to_string(online::kUnclaimedDeviceSeconds)});
  return IsText(reply.get());
}

std::optional<std::string> RedisStore::DeviceUser(const std::string& deviceId) {
  if (auto user = Text({"HGET", "wx:devices", deviceId})) return user;
  auto waiting = redis_->Command({"EXISTS", Key("device", deviceId)});
  if (waiting && waiting->type == REDIS_REPLY_INTEGER && waiting->integer == 1) return std::string();
  return std::nullopt;
}

// A continuance keeps its device id and display name as fields of their own.
void RedisStore::PutContinuance(const std::string& token, const online::Continuance& continuance) {
  const std::string key = Key("continuance", token);
  redis_->Pipeline({{"MULTI"},
                    {"HSET", key, "device", continuance.deviceId, "name", continuance.displayName},
                    {"EXPIRE", key, std::to_string(online::kContinuanceSeconds)},
                    {"EXEC"}});
}

std::optional<online::Continuance> RedisStore::TakeContinuance(const std::string& token) {
  const std::string key = Key("continuance", token);
  auto done = redis_->Pipeline({{"MULTI"}, {"HMGET", key, "device", "name"}, {"DEL", key}, {"EXEC"}});
  if (!done || done->type != REDIS_REPLY_ARRAY || done->elements != 2) return std::nullopt;
  const redisReply* fields = done->element[0];
  if (fields->type != REDIS_REPLY_ARRAY || fields->elements != 2 || !IsText(fields->element[0]) ||
      !IsText(fields->element[1]))
    return std::nullopt;
  return online::Continuance{TextOf(fields->element[0]), TextOf(fields->element[1])};
}

void RedisStore::PutUser(const online::StoredUser& user, const std::string& deviceId) {
  redis_->Command({"HSET", Key("user", user.id), "name", user.displayName});
  if (!deviceId.empty())
    redis_->Pipeline({{"HSET", "wx:devices", deviceId, user.id}, {"DEL", Key("device", deviceId)}});
}

std::optional<online::StoredUser> RedisStore::FindUser(const std::string& userId) {
  auto name = Text({"HGET", Key("user", userId), "name"});
  if (!name) return std::nullopt;
  return online::StoredUser{userId, *name};
}

std::optional<Lobby> RedisStore::FindLobby(const std::string& lobbyId) {
  auto text = Text({"GET", Key("lobby", lobbyId)});
  if (!text) return std::nullopt;
  auto lobby = engine::FromJson<Lobby>(*text);
  if (!lobby) {
    engine::Log::Error("Redis: lobby " + lobbyId + " is damaged: " + lobby.error());
    return std::nullopt;
  }
  return std::move(*lobby);
}

std::optional<std::string> RedisStore::LobbyOf(const std::string& userId) {
  return Text({"GET", Key("member", userId)});
}

OnlineResult RedisStore::UpdateLobby(const std::string& lobbyId, const LobbyChange& change) {
  const std::string key = Key("lobby", lobbyId);
  for (int attempt = 0; attempt < kMaxUpdateAttempts; ++attempt) {
    auto read = redis_->Pipeline({{"WATCH", key}, {"GET", key}});
    if (!read) return OnlineResult::ServiceUnavailable;
    std::optional<Lobby> before;
    if (IsText(read.get())) {
      auto parsed = engine::FromJson<Lobby>(TextOf(read.get()));
      if (!parsed) {
        redis_->Command({"UNWATCH"});
        engine::Log::Error("Redis: lobby " + lobbyId + " is damaged: " + parsed.error());
        return OnlineResult::UnexpectedError;
      }
      before = std::move(*parsed);
    }
    std::optional<Lobby> after = before;
    OnlineResult result = change(after);
    if (result != OnlineResult::Success) {
      redis_->Command({"UNWATCH"});
      return result;
    }
    std::vector<std::vector<std::string>> writes;
    // A new invite lobby holds its bucket, unless another holds it already.
    if (!before && after && online::HoldsItsBucket(*after)) {
      const std::string invite = Key("invite", after->bucketId);
      auto held = redis_->Pipeline({{"WATCH", invite}, {"GET", invite}});
      if (!held) return OnlineResult::UnexpectedError;
      if (IsText(held.get())) {
        redis_->Command({"UNWATCH"});
        return OnlineResult::DuplicateNotAllowed;
      }
      writes.push_back({"SET", invite, lobbyId});
    }
    if (before && !after && online::HoldsItsBucket(*before)) writes.push_back({"DEL", Key("invite", before->bucketId)});
    online::MembershipChange members = online::CompareMembers(before, after);
    // A bucket's set holds its public lobbies, the ones a search finds.
    bool listed = after && after->permission == online::LobbyPermission::PublicAdvertised;
    if (after)
      writes.push_back({"SET", key, engine::ToJson(*after)});
    else
      writes.push_back({"DEL", key});
    if (before && (!listed || before->bucketId != after->bucketId))
      writes.push_back({"SREM", Key("bucket", before->bucketId), lobbyId});
    if (listed) writes.push_back({"SADD", Key("bucket", after->bucketId), lobbyId});
    for (const auto& userId : members.left) writes.push_back({"DEL", Key("member", userId)});
    for (const auto& userId : members.joined) writes.push_back({"SET", Key("member", userId), lobbyId});
    writes.insert(writes.begin(), {"MULTI"});
    writes.push_back({"EXEC"});
    auto done = redis_->Pipeline(writes);
    if (!done) return OnlineResult::ServiceUnavailable;
    if (done->type == REDIS_REPLY_ARRAY) return OnlineResult::Success;
    // Nil: another server changed the lobby in between; read it again.
  }
  engine::Log::Error("Redis: lobby " + lobbyId + " changed under every attempt to change it");
  return OnlineResult::UnexpectedError;
}

void RedisStore::UpdateMatchRecord(const std::string& lobbyId, const online::MatchResultBook::RecordChange& change) {
  const std::string key = Key("match", lobbyId);
  for (int attempt = 0; attempt < kMaxUpdateAttempts; ++attempt) {
    if (!redis_->Command({"WATCH", key})) return;
    std::optional<online::MatchRecord> record;
    if (std::optional<std::string> text = Text({"GET", key})) {
      auto read = engine::FromJson<online::MatchRecord>(*text);
      if (read)
        record = std::move(*read);
      else
        engine::Log::Error("Redis: match " + lobbyId + " is damaged: " + read.error());
    }
    if (!change(record)) {
      redis_->Command({"UNWATCH"});
      return;
    }
    if (!redis_->Command({"MULTI"})) return;
    // A decided match is removed; an undecided one is forgotten a day after its last word.
    if (record)
      redis_->Command({"SET", key, engine::ToJson(*record), "EX", "86400"});
    else
      redis_->Command({"DEL", key});
    auto done = redis_->Command({"EXEC"});
    if (!done || done->type == REDIS_REPLY_ARRAY) return;
    // Nil: another server changed the record in between; read it again.
  }
  engine::Log::Error("Redis: match " + lobbyId + " changed under every attempt to change it");
}

std::vector<Lobby> RedisStore::SearchLobbies(const std::string& bucketId, std::uint32_t cap) {
  // The bucket's set holds its public lobbies: sorted by id, read with them in one round trip.
  std::vector<Lobby> found;
  auto reply = redis_->Command(
      {"SORT", Key("bucket", bucketId), "ALPHA", "LIMIT", "0", std::to_string(cap), "GET", Key("lobby", "*")});
  if (!reply || reply->type != REDIS_REPLY_ARRAY) return found;
  for (std::size_t i = 0; i < reply->elements; ++i) {
    if (!IsText(reply->element[i])) continue;  // removed since
    auto lobby = engine::FromJson<Lobby>(TextOf(reply->element[i]));
    if (lobby && lobby->bucketId == bucketId && lobby->permission == online::LobbyPermission::PublicAdvertised)
      found.push_back(std::move(*lobby));
  }
  return found;
}

std::optional<std::string> RedisStore::InviteLobby(const std::string& bucketId) {
  return Text({"GET", Key("invite", bucketId)});
}

void RedisStore::AddStats(const std::string& userId, const std::vector<online::StatValue>& amounts) {
  for (const auto& stat : amounts) {
    auto text = Text({"HGET", Key("stats", userId), stat.name});
    std::int64_t sum = online::SaturatingAdd(text ? ToInt64(*text).value_or(0) : 0, stat.value);
    redis_->Command({"HSET", Key("stats", userId), stat.name, std::to_string(sum)});
    redis_->Command({"ZADD", Key("leaderboard", stat.name), std::to_string(static_cast<double>(sum)), userId});
  }
}

std::vector<online::StatValue> RedisStore::Stats(const std::string& userId) {
  std::map<std::string, std::int64_t> sums;
  auto reply = redis_->Command({"HGETALL", Key("stats", userId)});
  if (reply && reply->type == REDIS_REPLY_ARRAY)
    for (std::size_t i = 0; i + 1 < reply->elements; i += 2)
      if (IsText(reply->element[i]) && IsText(reply->element[i + 1]))
        sums[TextOf(reply->element[i])] = ToInt64(TextOf(reply->element[i + 1])).value_or(0);
  std::vector<online::StatValue> stats;
  for (const auto& [name, value] : sums) stats.push_back(online::StatValue{name, value});
  return stats;
}

online::LeaderboardRecord RedisStore::Record(const std::string& stat, const std::string& userId, std::uint32_t rank) {
  online::LeaderboardRecord record;
  record.rank = rank;
  record.userId = userId;
  if (auto user = FindUser(userId)) record.displayName = user->displayName;
  if (auto text = Text({"HGET", Key("stats", userId), stat})) record.score = ToInt64(*text).value_or(0);
  return record;
}

std::vector<online::LeaderboardRecord> RedisStore::Leaderboard(const std::string& stat, std::uint32_t cap) {
  std::vector<online::LeaderboardRecord> records;
  if (cap == 0) return records;
  auto reply = redis_->Command({"ZRANGE", Key("leaderboard", stat), "0", std::to_string(cap - 1), "REV"});
  if (!reply || reply->type != REDIS_REPLY_ARRAY) return records;
  for (std::size_t i = 0; i < reply->elements; ++i)
    if (IsText(reply->element[i]))
      records.push_back(Record(stat, TextOf(reply->element[i]), static_cast<std::uint32_t>(records.size() + 1)));
  return records;
}

std::vector<online::LeaderboardRecord> RedisStore::LeaderboardOf(const std::string& stat,
                                                                 const std::vector<std::string>& userIds) {
  std::vector<online::LeaderboardRecord> records;
  for (const auto& userId : userIds) {
    auto reply = redis_->Command({"ZREVRANK", Key("leaderboard", stat), userId});
    if (!reply || reply->type != REDIS_REPLY_INTEGER || reply->integer < 0) continue;
    if (std::any_of(records.begin(), records.end(), [&](const auto& r) { return r.userId == userId; })) continue;
    records.push_back(
        Record(stat, userId, static_cast<std::uint32_t>(std::min<long long>(reply->integer + 1, UINT32_MAX))));
  }
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
  return records;
}

void RedisStore::Publish(std::string_view channel, const std::string& message) {
  redis_->Command({"PUBLISH", channel, message});
}

void RedisStore::KeepServerAlive(const std::string& serverId, int ttlMs) {
  redis_->Command({"SET", Key("server", serverId), "1", "PX", std::to_string(ttlMs)});
}

void RedisStore::SetPresence(const std::string& userId, const std::string& serverId) {
  redis_->Command({"SET", Key("presence", userId), serverId, "EX", "86400"});
}

std::vector<std::string> RedisStore::Absent(const std::vector<std::string>& userIds) {
  std::vector<std::string> absent;
  if (userIds.empty()) return absent;
  std::vector<std::string> keys = {"MGET"};
  for (const auto& userId : userIds) keys.push_back(Key("presence", userId));
  auto servers = redis_->Command(keys);
  if (!servers || servers->type != REDIS_REPLY_ARRAY || servers->elements != userIds.size()) return absent;
  std::vector<std::vector<std::string>> checks;
  std::vector<std::size_t> checked;
  for (std::size_t i = 0; i < userIds.size(); ++i) {
    if (!IsText(servers->element[i])) {
      absent.push_back(userIds[i]);
      continue;
    }
    checks.push_back({"EXISTS", Key("server", TextOf(servers->element[i]))});
    checked.push_back(i);
  }
  for (std::size_t i = 0; i < checks.size(); ++i) {
    auto alive = redis_->Command(checks[i]);
    if (!alive) return {};
    if (alive->type == REDIS_REPLY_INTEGER && alive->integer == 0) absent.push_back(userIds[checked[i]]);
  }
  return absent;
}

engine::Result<std::unique_ptr<RedisSubscription>> RedisSubscription::Open(const std::string& url,
                                                                           std::string_view channel,
                                                                           RedisTimeouts timeouts) {
  auto redis = RedisConnection::Open(url, timeouts);
  if (!redis) return engine::Error{redis.error()};
  auto reply = (*redis)->Command({"SUBSCRIBE", channel});
  if (!reply || reply->type != REDIS_REPLY_ARRAY) return engine::Error{"cannot subscribe on " + url};
  // From now on the socket is read only when it has data, and never waited on.
  redisContext* context = (*redis)->Context();
  context->flags &= ~REDIS_BLOCK;
  ::fcntl(context->fd, F_SETFL, ::fcntl(context->fd, F_GETFL) | O_NONBLOCK);
  return std::unique_ptr<RedisSubscription>(new RedisSubscription(std::move(*redis)));
}

int RedisSubscription::Fd() const { return redis_->Context()->fd; }

bool RedisSubscription::Read(const std::function<void(const std::string&)>& message) {
  redisContext* context = redis_->Context();
  // The socket is read until it has nothing more: its readiness is told only when more comes.
  char next = 0;
  do {
    if (redisBufferRead(context) != REDIS_OK) return false;
    for (;;) {
      void* raw = nullptr;
      if (redisGetReplyFromReader(context, &raw) != REDIS_OK) return false;
      if (!raw) break;
      RedisConnection::Reply reply(static_cast<redisReply*>(raw));
      if (reply->type == REDIS_REPLY_ARRAY && reply->elements == 3 && IsText(reply->element[0]) &&
          TextOf(reply->element[0]) == "message" && IsText(reply->element[2]))
        message(TextOf(reply->element[2]));
    }
  } while (::recv(context->fd, &next, 1, MSG_PEEK | MSG_DONTWAIT) > 0);
  return true;
}

}  // namespace lobby
