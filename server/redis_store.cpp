#include "server/redis_store.h"

#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/json.h"
#include "engine/log.h"

namespace lobby {
namespace {

using online::Lobby;
using online::OnlineResult;

constexpr int kMaxUpdateAttempts = 32;
constexpr std::string_view kContinuanceSeconds = "600";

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

engine::Result<std::unique_ptr<RedisConnection>> RedisConnection::Open(const std::string& url) {
  auto address = ParseRedisUrl(url);
  if (!address) return engine::Error{address.error()};
  redisContext* context = redisConnectWithTimeout(address->host.c_str(), address->port, timeval{5, 0});
  if (!context) return engine::Error{"cannot connect to " + url};
  if (context->err) {
    std::string why = context->errstr;
    redisFree(context);
    return engine::Error{"cannot connect to " + url + ": " + why};
  }
  std::unique_ptr<RedisConnection> connection(new RedisConnection(context));
  if (address->database != 0) {
    auto reply = connection->Command({"SELECT", std::to_string(address->database)});
    if (!reply || reply->type == REDIS_REPLY_ERROR) return engine::Error{"cannot select the database of " + url};
  }
  return connection;
}

RedisConnection::~RedisConnection() { redisFree(context_); }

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
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (context_->err && redisReconnect(context_) != REDIS_OK) break;
    auto* reply = static_cast<redisReply*>(
        redisCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data()));
    if (reply) return Reply(reply);
  }
  engine::Log::Error(std::string("Redis: ") + (context_->err ? context_->errstr : "no reply") + " (" +
                     (args.empty() ? "" : args.front()) + ")");
  return nullptr;
}

RedisConnection::Reply RedisConnection::Pipeline(const std::vector<std::vector<std::string>>& commands) {
  if (context_->err && redisReconnect(context_) != REDIS_OK) return nullptr;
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
      engine::Log::Error(std::string("Redis: ") + context_->errstr + " (a pipeline)");
      return nullptr;
    }
    last.reset(static_cast<redisReply*>(raw));
  }
  return last;
}

engine::Result<std::unique_ptr<RedisStore>> RedisStore::Open(const std::string& url) {
  auto redis = RedisConnection::Open(url);
  if (!redis) return engine::Error{redis.error()};
  auto version = (*redis)->Command({"PING"});
  if (!IsText(version.get())) return engine::Error{"no answer to PING from " + url};
  return std::unique_ptr<RedisStore>(new RedisStore(std::move(*redis)));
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

bool RedisStore::AddDevice(const std::string& deviceId) {
  auto reply = redis_->Command({"HSETNX", "wx:devices", deviceId, ""});
  return reply && reply->type == REDIS_REPLY_INTEGER && reply->integer == 1;
}

std::optional<std::string> RedisStore::DeviceUser(const std::string& deviceId) {
  return Text({"HGET", "wx:devices", deviceId});
}

void RedisStore::PutContinuance(const std::string& token, const online::Continuance& continuance) {
  redis_->Command({"SET", Key("continuance", token), continuance.deviceId + '\n' + continuance.displayName, "EX",
                   kContinuanceSeconds});
}

std::optional<online::Continuance> RedisStore::TakeContinuance(const std::string& token) {
  auto text = Text({"GETDEL", Key("continuance", token)});
  if (!text) return std::nullopt;
  auto line = text->find('\n');
  if (line == std::string::npos) return std::nullopt;
  return online::Continuance{text->substr(0, line), text->substr(line + 1)};
}

void RedisStore::PutUser(const online::StoredUser& user, const std::string& deviceId) {
  redis_->Command({"HSET", Key("user", user.id), "name", user.displayName});
  if (!deviceId.empty()) redis_->Command({"HSET", "wx:devices", deviceId, user.id});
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
    if (!read) return OnlineResult::UnexpectedError;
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
    online::MembershipChange members = online::CompareMembers(before, after);
    std::vector<std::vector<std::string>> writes;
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
    if (!done) return OnlineResult::UnexpectedError;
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
    if (!change(record) || !record) {
      redis_->Command({"UNWATCH"});
      return;
    }
    if (!redis_->Command({"MULTI"})) return;
    redis_->Command({"SET", key, engine::ToJson(*record)});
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

engine::Result<std::unique_ptr<RedisSubscription>> RedisSubscription::Open(const std::string& url,
                                                                           std::string_view channel) {
  auto redis = RedisConnection::Open(url);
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
