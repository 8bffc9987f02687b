/*
 * Keeps the lobby service's state in Redis, reached by coroutines on one event loop. Events ties
 * hiredis's socket to the loop; RedisClient sends commands over it, resumes each waiting coroutine
 * from OnReply and connects again after a failure; RedisStore builds users, lobbies, records and
 * leaderboards from those commands. A reply belongs to hiredis and is freed once its callback
 * returns, so a coroutine must copy what it needs before it waits again. Lobbies are written by a
 * script that checks their revision, so servers sharing one Redis do not overwrite each other's
 * changes. RedisConnection is a separate, blocking connection, used here to probe Redis at the
 * start.
 */
#include "server/redis_store.h"

#include <hiredis/async.h>
#include <hiredis/hiredis.h>
#include <sys/socket.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <charconv>
#include <map>
#include <random>

#include "engine/json.h"
#include "engine/log.h"

namespace lobby {
namespace {

namespace asio = boost::asio;
using online::Lobby;
using online::OnlineResult;
using online::Task;

// Bounds the loop in UpdateLobby, where each write refused for a stale revision costs one attempt,
// as does a refusal by the change on a remembered lobby.
constexpr int kMaxUpdateAttempts = 32;

// All keys share one prefix: Key("lobby", "7") is "wx:lobby:7". The script kAbsent spells out its
// presence and server keys itself, so a change of the format has to be made there too.
std::string Key(std::string_view kind, std::string_view id) {
  return "wx:" + std::string(kind) + ":" + std::string(id);
}

// The whole text must be the number: "", "12x", "+5" and a value past 64 bits give nothing.
std::optional<std::int64_t> ToInt64(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Null (the connection failed), nil (no such key), integers and errors are not text, so a caller
// that asks only this cannot tell a missing key from a Redis that did not answer.
bool IsText(const redisReply* reply) {
  return reply && (reply->type == REDIS_REPLY_STRING || reply->type == REDIS_REPLY_STATUS);
}
// Needs a reply that passed IsText. The length is taken from the reply because a Redis string may
// hold zero bytes.
std::string TextOf(const redisReply* reply) { return std::string(reply->str, reply->len); }

// Builds a command word by word, each word its own string, so ids and names with spaces or quotes
// need no escaping.
template <class... Parts>
std::vector<std::string> Args(Parts&&... parts) {
  std::vector<std::string> args;
  args.reserve(sizeof...(Parts));
  (args.emplace_back(std::forward<Parts>(parts)), ...);
  return args;
}

// Writes a lobby when its revision is still the one read (KEYS[1] the revision, KEYS[2] the
// lobby; ARGV[1] the revision read, empty for none; ARGV[2] a key the lobby claims, which must
// not exist (an invite bucket), or empty; ARGV[3] the channel of its changes; ARGV[4] its JSON,
// empty when it goes; then the other writes, three words each: a command (DEL, SET, SADD, SREM),
// a key, an argument). The new revision, published with the JSON; when the revision moved on, the
// revision and the lobby's JSON as they are (empty when none); -2 when the claimed key is held.
constexpr const char* kWriteLobby = R"(
local rev = redis.call('GET', KEYS[1])
if (rev or '') ~= ARGV[1] then return {rev or '', redis.call('GET', KEYS[2]) or ''} end
if ARGV[2] ~= '' and redis.call('EXISTS', ARGV[2]) == 1 then return -2 end
for i = 5, #ARGV - 2, 3 do
  if ARGV[i] == 'DEL' then redis.call('DEL', ARGV[i + 1]) else redis.call(ARGV[i], ARGV[i + 1], ARGV[i + 2]) end
end
local new = 0
if ARGV[4] == '' then
  redis.call('DEL', KEYS[1], KEYS[2])
  new = (tonumber(rev) or 0) + 1
else
  redis.call('SET', KEYS[2], ARGV[4])
  new = redis.call('INCR', KEYS[1])
end
redis.call('PUBLISH', ARGV[3], new .. ' ' .. ARGV[4])
return new
)";

// Writes a match record when it is still the text read (ARGV[1], empty for none): ARGV[2] the new
// text, empty to remove it; kept a day after its last word. 1 when written.
constexpr const char* kWriteRecord = R"(
if (redis.call('GET', KEYS[1]) or '') ~= ARGV[1] then return 0 end
if ARGV[2] == '' then redis.call('DEL', KEYS[1]) else redis.call('SET', KEYS[1], ARGV[2], 'EX', 86400) end
return 1
)";

// Of the users (ARGV), those none of whose servers is alive.
constexpr const char* kAbsent = R"(
local absent = {}
for _, user in ipairs(ARGV) do
  local alive = false
  for _, server in ipairs(redis.call('SMEMBERS', 'wx:presence:' .. user)) do
    if redis.call('EXISTS', 'wx:server:' .. server) == 1 then alive = true break end
  end
  if not alive then absent[#absent + 1] = user end
end
return absent
)";

}  // namespace

engine::Result<RedisAddress> ParseRedisUrl(const std::string& url) {
  constexpr std::string_view scheme = "redis://";
  if (url.rfind(scheme, 0) != 0) return engine::Error{"not redis://HOST[:PORT][/DB]: " + url};
  std::string rest = url.substr(scheme.size());
  RedisAddress address;
  if (auto slash = rest.find('/'); slash != std::string::npos) {
    auto database = ToInt64(rest.substr(slash + 1));
    // 0 to 15 are the sixteen databases a Redis has by default.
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

// ---- The connection on the event loop ----

// hiredis's events on the loop: its socket watched for reading and writing while hiredis asks.
class RedisClient::Events : public std::enable_shared_from_this<Events> {
 public:
  Events(asio::io_context& io, redisAsyncContext* context)
      : io_(io), descriptor_(io, context->c.fd), fd_(context->c.fd), context_(context) {}

  // hiredis holds the object through a shared pointer on the heap, deleted in cleanup when the
  // context is freed. Handlers still pending hold shares of their own, so the object outlives the
  // context until the last of them has run.
  static void Attach(asio::io_context& io, redisAsyncContext* context) {
    auto* events = new std::shared_ptr<Events>(std::make_shared<Events>(io, context));
    context->ev.data = events;
    context->ev.addRead = [](void* data) { Of(data)->WantRead(true); };
    context->ev.delRead = [](void* data) { Of(data)->WantRead(false); };
    context->ev.addWrite = [](void* data) { Of(data)->WantWrite(true); };
    context->ev.delWrite = [](void* data) { Of(data)->WantWrite(false); };
    context->ev.cleanup = [](void* data) {
      auto* held = static_cast<std::shared_ptr<Events>*>(data);
      (*held)->Detach();
      delete held;
    };
  }

 private:
  static const std::shared_ptr<Events>& Of(void* data) { return *static_cast<std::shared_ptr<Events>*>(data); }

  // From here on context_ is null, which is how handlers that run later learn that the context is
  // gone. The descriptor must give the socket up, or its destructor would close a descriptor
  // number that hiredis closes as well.
  void Detach() {
    context_ = nullptr;
    reading_ = writing_ = false;
    boost::system::error_code ignored;
    descriptor_.cancel(ignored);
    descriptor_.release();  // hiredis closes the socket itself
  }

  void WantRead(bool wanted) {
    reading_ = wanted;
    if (wanted) WaitRead();
  }

  // Keeps at most one read wait pending, however often hiredis asks; readWaiting_ is cleared by
  // the handler, which then waits again while reading is still wanted.
  void WaitRead() {
    if (readWaiting_ || !context_ || !reading_) return;
    readWaiting_ = true;
    descriptor_.async_wait(asio::posix::stream_descriptor::wait_read,
                           [self = shared_from_this()](boost::system::error_code error) {
                             self->readWaiting_ = false;
                             if (error) return;
                             // Read until nothing is left: readiness is told again only when more comes.
                             char next = 0;
                             do {
                               // Handling a read runs reply callbacks, which resume coroutines,
                               // and these may end up freeing the context or stopping the reading;
                               // both are therefore looked at again before each pass.
                               if (!self->context_ || !self->reading_) return;
                               redisAsyncHandleRead(self->context_);
                             } while (::recv(self->fd_, &next, 1, MSG_PEEK | MSG_DONTWAIT) > 0);
                             self->WaitRead();
                           });
  }

  // What the commands of one turn of the loop put out goes at the end of it, in one write.
  void WantWrite(bool wanted) {
    writing_ = wanted;
    // One posted write serves all the commands of the turn: ten commands sent in a row find
    // writePosted_ set after the first and only add to hiredis's buffer.
    if (!wanted || writePosted_) return;
    writePosted_ = true;
    asio::post(io_, [self = shared_from_this()] {
      self->writePosted_ = false;
      if (!self->context_ || !self->writing_) return;
      // Written at once, without first waiting for the socket. When all of it went out hiredis
      // withdraws its wish to write and WaitWrite does nothing; otherwise the rest goes once the
      // socket takes more.
      redisAsyncHandleWrite(self->context_);
      self->WaitWrite();
    });
  }

  // The counterpart of WaitRead: one wait at a time, repeated while hiredis has bytes left or is
  // still connecting.
  void WaitWrite() {
    if (writeWaiting_ || !context_ || !writing_) return;
    writeWaiting_ = true;
    descriptor_.async_wait(asio::posix::stream_descriptor::wait_write,
                           [self = shared_from_this()](boost::system::error_code error) {
                             self->writeWaiting_ = false;
                             if (error || !self->context_ || !self->writing_) return;
                             redisAsyncHandleWrite(self->context_);
                             self->WaitWrite();
                           });
  }

  asio::io_context& io_;
  asio::posix::stream_descriptor descriptor_;
  int fd_;
  redisAsyncContext* context_;
  bool reading_ = false;
  bool writing_ = false;
  bool readWaiting_ = false;
  bool writeWaiting_ = false;
  bool writePosted_ = false;
};

// One timer each for a connection attempt that hangs, the pause before the next attempt and the
// oldest unanswered command. watching is true while a watchdog wait is pending, so that commands
// do not each start one.
struct RedisClient::Timers {
  explicit Timers(asio::io_context& io) : connect(io), retry(io), watchdog(io) {}
  asio::steady_timer connect;
  asio::steady_timer retry;
  asio::steady_timer watchdog;
  bool watching = false;
};

RedisClient::RedisClient(asio::io_context& io, RedisAddress address, RedisTimeouts timeouts)
    : io_(io), address_(std::move(address)), timeouts_(timeouts), timers_(std::make_unique<Timers>(io)) {
  Connect();
}

RedisClient::~RedisClient() { Close(); }

// closed_ is set first, because freeing the context answers the waiting commands and so resumes
// coroutines: what they send finds no context and fails at once, and Retry starts nothing. May be
// called again, as the destructor does.
void RedisClient::Close() {
  closed_ = true;
  timers_->connect.cancel();
  timers_->retry.cancel();
  timers_->watchdog.cancel();
  up_ = false;
  if (redisAsyncContext* context = std::exchange(context_, nullptr)) {
    // With data cleared, OnConnect and OnDisconnect ignore a context the client has let go of.
    context->data = nullptr;
    redisAsyncFree(context);  // what waits is answered with nothing
  }
}

// Starts one attempt and returns before it is decided: OnConnect reports success or failure, and
// the connect timer ends an attempt that gets no answer. An attempt that cannot even start goes
// straight to Retry.
void RedisClient::Connect() {
  if (closed_) return;
  redisAsyncContext* context = redisAsyncConnect(address_.host.c_str(), address_.port);
  if (!context || context->err) {
    engine::Log::Error("Redis: cannot connect to " + address_.host + ":" + std::to_string(address_.port) +
                       (context ? std::string(": ") + context->errstr : std::string()));
    if (context) redisAsyncFree(context);
    return Retry();
  }
  context->data = this;
  Events::Attach(io_, context);
  redisAsyncSetConnectCallback(context, &RedisClient::OnConnect);
  redisAsyncSetDisconnectCallback(context, &RedisClient::OnDisconnect);
  context_ = context;
  // The first command makes hiredis finish connecting; it chooses the database.
  const std::string database = std::to_string(address_.database);
  // Queued before any other command of this connection, so those that follow work in the chosen
  // database, also after a reconnection.
  redisAsyncCommand(context, nullptr, nullptr, "SELECT %s", database.c_str());
  timers_->connect.expires_after(std::chrono::milliseconds(timeouts_.connectMs));
  timers_->connect.async_wait([this, context](boost::system::error_code error) {
    // Comparing the contexts keeps a timer of an earlier attempt from ending a later one.
    if (error || up_ || context_ != context) return;
    engine::Log::Error("Redis: no answer to connecting within " + std::to_string(timeouts_.connectMs) + " ms");
    // The member is cleared before the context is freed, so that coroutines resumed by the freeing
    // do not queue new commands on it.
    context_ = nullptr;
    context->data = nullptr;
    redisAsyncFree(context);
    Retry();
  });
}

// Marks the client up and restores what a connection carries. Subscriptions end with their
// connection, so each channel in channels_ is subscribed anew, including those added while there
// was none.
void RedisClient::OnConnect(const redisAsyncContext* context, int status) {
  auto* client = static_cast<RedisClient*>(context->data);
  if (!client) return;
  client->timers_->connect.cancel();
  if (status != REDIS_OK) {
    engine::Log::Error(std::string("Redis: cannot connect: ") + context->errstr);
    client->context_ = nullptr;  // hiredis frees it
    return client->Retry();
  }
  client->up_ = true;
  // A connection that was made starts the pauses over: the next failure waits 100 ms again, not
  // the seconds reached during the last outage.
  client->pause_ = std::chrono::milliseconds(100);
  for (const auto& channel : client->channels_)
    redisAsyncCommand(client->context_, &RedisClient::OnSubscribed, client, "SUBSCRIBE %b", channel.data(),
                      channel.size());
  // The first connection is not a reconnection: exchange returns false then, so nothing is counted
  // and onReconnected is not called.
  if (std::exchange(client->connectedOnce_, true)) {
    ++client->reconnects_;
    if (client->onReconnected) client->onReconnected();
  }
}

// Acts only on the client's current context; one it has already dropped, in Lost, Close or the
// connect timer, must not start another retry.
void RedisClient::OnDisconnect(const redisAsyncContext* context, int) {
  auto* client = static_cast<RedisClient*>(context->data);
  if (!client || client->context_ != context) return;
  client->context_ = nullptr;  // hiredis frees it
  client->Lost(context->errstr[0] ? context->errstr : "the connection closed");
}

// After a failure: the connection is dropped (what waits fails) and made again after the pause.
void RedisClient::Lost(std::string_view why) {
  up_ = false;
  engine::Log::Error("Redis: " + std::string(why));
  // The watchdog arrives here with a live context, which has to be freed; OnDisconnect has cleared
  // context_ already, since hiredis frees that one.
  if (redisAsyncContext* context = std::exchange(context_, nullptr)) {
    context->data = nullptr;
    redisAsyncFree(context);
  }
  Retry();
}

// Several failures at once lead to one attempt, because retrying_ holds the later calls off until
// the timer has run.
void RedisClient::Retry() {
  up_ = false;
  if (closed_ || retrying_) return;
  retrying_ = true;
  timers_->retry.expires_after(pause_);
  // Each failed attempt doubles the pause for the next: 100, 200, 400, 800, 1600 and 3200 ms, then
  // 5000, where it stays.
  pause_ = std::min<std::chrono::milliseconds>(pause_ * 2, std::chrono::seconds(5));
  timers_->retry.async_wait([this](boost::system::error_code error) {
    retrying_ = false;
    if (!error) Connect();
  });
}

// Sends without waiting and without looking at the reply. Commands of one connection are carried
// out in order, so a Call made after a Send sees its effect. Without a context the command is
// dropped and counted as a failure.
void RedisClient::Send(const std::vector<std::string>& args) {
  if (!context_) {
    ++failures_;
    return;
  }
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  for (const auto& arg : args) {
    argv.push_back(arg.data());
    lengths.push_back(arg.size());
  }
  redisAsyncCommandArgv(context_, nullptr, nullptr, static_cast<int>(argv.size()), argv.data(), lengths.data());
}

// When Submit returns false the coroutine goes on at once instead of suspending; when it returns
// true, OnReply resumes it.
bool RedisClient::Command::await_suspend(std::coroutine_handle<> waiting) {
  waiting_ = waiting;
  return client_->Submit(*this);
}

// While the connection is being made, hiredis keeps the commands and sends them once it is up; a
// connection that fails answers them with nothing. Between attempts they fail at once.
bool RedisClient::Submit(Command& command) {
  if (!context_) {
    ++failures_;
    return false;  // answered with nothing at once
  }
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  // A lent list stays with the caller, who must keep it until the reply; otherwise the command has
  // its own. The pointers gathered here are needed just for the call, as hiredis formats the words
  // into its own buffer.
  for (const auto& arg : command.lent_ ? *command.lent_ : command.args_) {
    argv.push_back(arg.data());
    lengths.push_back(arg.size());
  }
  // hiredis keeps the address of the command until the reply, so the command must stay where it is
  // while its coroutine is suspended.
  if (redisAsyncCommandArgv(context_, &RedisClient::OnReply, &command, static_cast<int>(argv.size()), argv.data(),
                            lengths.data()) != REDIS_OK) {
    ++failures_;
    return false;
  }
  command.sent_ = std::chrono::steady_clock::now();
  // Commands are added in the order they are sent, which makes the front the oldest; Watchdog
  // relies on it.
  waiting_.push_back(&command);
  Watchdog();
  return true;
}

// Called once for each submitted command, with null when its connection failed. The command leaves
// waiting_ before the coroutine goes on, or the watchdog would look at one that no longer exists.
void RedisClient::OnReply(redisAsyncContext*, void* reply, void* waiter) {
  auto* command = static_cast<Command*>(waiter);
  RedisClient* client = command->client_;
  if (auto it = std::find(client->waiting_.begin(), client->waiting_.end(), command); it != client->waiting_.end())
    client->waiting_.erase(it);
  command->reply_ = static_cast<const redisReply*>(reply);
  if (!reply) {
    ++client->failures_;
    // The connection is failing: until OnConnect sets this again, Subscribe and Unsubscribe just
    // change channels_ and send nothing.
    client->up_ = false;
  }
  // Must stay last: the resumed coroutine may finish and take the command with it.
  command->waiting_.resume();
}

// Watches the oldest command waiting: past the command timeout, the connection has failed.
void RedisClient::Watchdog() {
  if (timers_->watching || waiting_.empty()) return;
  timers_->watching = true;
  // The timer follows the oldest command. With a timeout of 1000 ms, A sent at 0 and answered at
  // 5, and B sent at 900: at 1000 the timer finds B only 100 ms old and is set again for 1900.
  timers_->watchdog.expires_at(waiting_.front()->sent_ + std::chrono::milliseconds(timeouts_.commandMs));
  timers_->watchdog.async_wait([this](boost::system::error_code error) {
    timers_->watching = false;
    if (error || waiting_.empty()) return;
    if (std::chrono::steady_clock::now() - waiting_.front()->sent_ >= std::chrono::milliseconds(timeouts_.commandMs))
      return Lost("no reply within " + std::to_string(timeouts_.commandMs) + " ms");
    Watchdog();
  });
}

// The channel is noted even without a connection, and OnConnect then subscribes to it. A channel
// already noted is not subscribed twice.
void RedisClient::Subscribe(const std::string& channel) {
  if (!channels_.insert(channel).second || !up_ || !context_) return;
  redisAsyncCommand(context_, &RedisClient::OnSubscribed, this, "SUBSCRIBE %b", channel.data(), channel.size());
}

void RedisClient::Unsubscribe(const std::string& channel) {
  if (channels_.erase(channel) == 0 || !up_ || !context_) return;
  redisAsyncCommand(context_, &RedisClient::OnSubscribed, this, "UNSUBSCRIBE %b", channel.data(), channel.size());
}

// hiredis calls this for confirmations and for each message, in the form kind, channel, and a
// count or the payload. A null reply, an unsubscribe confirmation and other shapes are passed
// over. The views given to the callbacks point into the reply, so a callback must copy what it
// keeps.
void RedisClient::OnSubscribed(redisAsyncContext*, void* raw, void* data) {
  const auto* reply = static_cast<const redisReply*>(raw);
  auto* client = static_cast<RedisClient*>(data);
  if (!reply || reply->type != REDIS_REPLY_ARRAY || reply->elements != 3 || !IsText(reply->element[0])) return;
  if (TextOf(reply->element[0]) == "subscribe" && IsText(reply->element[1])) {
    if (client->onSubscribed) client->onSubscribed(std::string_view(reply->element[1]->str, reply->element[1]->len));
    return;
  }
  if (TextOf(reply->element[0]) != "message" || !IsText(reply->element[1]) || !IsText(reply->element[2])) return;
  if (client->onMessage)
    client->onMessage(std::string_view(reply->element[1]->str, reply->element[1]->len),
                      std::string_view(reply->element[2]->str, reply->element[2]->len));
}

// ---- The store ----

engine::Result<std::unique_ptr<RedisStore>> RedisStore::Open(asio::io_context& io, const std::string& url,
                                                             RedisTimeouts timeouts) {
  auto address = ParseRedisUrl(url);
  if (!address) return engine::Error{address.error()};
  // Redis answers now, or the server does not start.
  auto probe = RedisConnection::Open(url, timeouts);
  if (!probe) return engine::Error{probe.error()};
  std::unique_ptr<RedisStore> store(new RedisStore(io, *address, timeouts));
  RedisStore* self = store.get();
  store->writeLobby_.text = kWriteLobby;
  // A Redis that was restarted may have lost its scripts and its data, so both are looked after on
  // each reconnection, as they are below for the first connection.
  store->redis_.onReconnected = [self] {
    online::Spawn(self->CheckMark());
    online::Spawn(self->LoadScripts());
  };
  online::Spawn(store->CheckMark());
  online::Spawn(store->LoadScripts());
  return store;
}

// Finds out whether Redis lost its data by a random mark kept in it. While "17-42" is there, SET
// NX changes nothing and GET returns it to each server. After a restart without data a new mark is
// set, GET returns that, and it differs from the one remembered here.
Task<void> RedisStore::CheckMark() {
  static std::random_device device;
  const std::string mine = std::to_string(device()) + "-" + std::to_string(device());
  redis_.Send(Args("SET", "wx:mark", mine, "NX"));
  auto mark = co_await Text(Args("GET", "wx:mark"));
  // Without an answer the old mark stays, so the comparison is made at a later reconnection.
  if (!mark) co_return;
  // An empty mark_ means that this server has not seen a mark yet, which is no loss of data.
  const bool changed = !mark_.empty() && *mark != mark_;
  mark_ = *mark;
  if (changed) {
    engine::Log::Warning("Redis: came back without the data it held: every session signs in again");
    if (onDataLost) onDataLost();
  }
}

// Gives nothing for a missing key and for a failed command alike; an empty value is still a value.
// The text is copied, so it outlives the reply.
Task<std::optional<std::string>> RedisStore::Text(std::vector<std::string> args) {
  const redisReply* reply = co_await redis_.Call(std::move(args));
  if (!IsText(reply)) co_return std::nullopt;
  co_return TextOf(reply);
}

// INCR is atomic, so servers sharing the Redis get different ids, from 1 up. 0 stands for a
// failure and is no id.
Task<std::uint64_t> RedisStore::NextId() {
  const redisReply* reply = co_await redis_.Call(Args("INCR", "wx:next-id"));
  if (!reply || reply->type != REDIS_REPLY_INTEGER || reply->integer <= 0) co_return 0;
  co_return static_cast<std::uint64_t>(reply->integer);
}

// A device's user is a field of "wx:devices"; a device id no user took yet is a key of its own that
// expires.
Task<bool> RedisStore::AddDevice(const std::string& deviceId) {
  const redisReply* known = co_await redis_.Call(Args("HEXISTS", "wx:devices", deviceId));
  // No answer counts as taken, so a device id is not handed out on a guess.
  if (!known || known->type != REDIS_REPLY_INTEGER || known->integer != 0) co_return false;
  // NX leaves a waiting id and its expiry as they are; the nil reply then makes the result false.
  const redisReply* reply = co_await redis_.Call(
      Args("SET", Key("device", deviceId), "", "NX", "EX", std::to_string(online::kUnclaimedDeviceSeconds)));
  co_return IsText(reply);
}

// Three answers: the user's id, an empty string for a device that waits for its user, and nothing
// for an unknown device or a Redis that did not answer.
Task<std::optional<std::string>> RedisStore::DeviceUser(const std::string& deviceId) {
  if (auto user = co_await Text(Args("HGET", "wx:devices", deviceId))) co_return user;
  const redisReply* waiting = co_await redis_.Call(Args("EXISTS", Key("device", deviceId)));
  if (waiting && waiting->type == REDIS_REPLY_INTEGER && waiting->integer == 1) co_return std::string();
  co_return std::nullopt;
}

// A continuance keeps its device id and display name as fields of their own. The commands of a
// transaction go out together, nothing of another request between them.
Task<void> RedisStore::PutContinuance(const std::string& token, const online::Continuance& continuance) {
  const std::string key = Key("continuance", token);
  redis_.Send(Args("MULTI"));
  redis_.Send(Args("HSET", key, "device", continuance.deviceId, "name", continuance.displayName));
  // In the same transaction as the fields, so that no continuance is stored without its expiry.
  redis_.Send(Args("EXPIRE", key, std::to_string(online::kContinuanceSeconds)));
  co_await redis_.Call(Args("EXEC"));
}

Task<std::optional<online::Continuance>> RedisStore::TakeContinuance(const std::string& token) {
  const std::string key = Key("continuance", token);
  // Reading and deleting in one transaction lets a token be taken once: a second taker finds the
  // key gone. Nothing is awaited before EXEC, since the connection is shared and another
  // coroutine's command would land inside the transaction.
  redis_.Send(Args("MULTI"));
  redis_.Send(Args("HMGET", key, "device", "name"));
  redis_.Send(Args("DEL", key));
  const redisReply* done = co_await redis_.Call(Args("EXEC"));
  // EXEC answers with one element for each queued command, here the fields and the count of
  // deleted keys.
  if (!done || done->type != REDIS_REPLY_ARRAY || done->elements != 2) co_return std::nullopt;
  const redisReply* fields = done->element[0];
  // HMGET on a missing key still gives two elements, both nil, so an unknown or expired token is
  // recognized here.
  if (fields->type != REDIS_REPLY_ARRAY || fields->elements != 2 || !IsText(fields->element[0]) ||
      !IsText(fields->element[1]))
    co_return std::nullopt;
  co_return online::Continuance{TextOf(fields->element[0]), TextOf(fields->element[1])};
}

// Without a device id only the name is written. With one, the device gets its user before its
// waiting key is deleted; while both exist, DeviceUser finds the user first.
Task<void> RedisStore::PutUser(const online::StoredUser& user, const std::string& deviceId) {
  if (!deviceId.empty()) {
    redis_.Send(Args("HSET", "wx:devices", deviceId, user.id));
    redis_.Send(Args("DEL", Key("device", deviceId)));
  }
  co_await redis_.Call(Args("HSET", Key("user", user.id), "name", user.displayName));
}

// The name field decides whether a user exists; one stored with an empty name is still found.
Task<std::optional<online::StoredUser>> RedisStore::FindUser(const std::string& userId) {
  auto name = co_await Text(Args("HGET", Key("user", userId), "name"));
  if (!name) co_return std::nullopt;
  co_return online::StoredUser{userId, *name};
}

Task<std::optional<Lobby>> RedisStore::FindLobby(const std::string& lobbyId) {
  auto text = co_await Text(Args("GET", Key("lobby", lobbyId)));
  if (!text) co_return std::nullopt;
  auto lobby = engine::FromJson<Lobby>(*text);
  if (!lobby) {
    engine::Log::Error("Redis: lobby " + lobbyId + " is damaged: " + lobby.error());
    co_return std::nullopt;
  }
  co_return std::move(*lobby);
}

// One MGET reads the lobby and its revision together, and the script writes them together, so the
// two belong to the same state. A revision below 1 cannot come from INCR and counts as damage.
Task<std::optional<RedisStore::RevisedLobby>> RedisStore::FindLobbyAt(const std::string& lobbyId) {
  const redisReply* reply = co_await redis_.Call(Args("MGET", Key("lobby", lobbyId), Key("lobby-rev", lobbyId)));
  if (!reply || reply->type != REDIS_REPLY_ARRAY || reply->elements != 2 || !IsText(reply->element[0]) ||
      !IsText(reply->element[1]))
    co_return std::nullopt;
  const auto revision = ToInt64(TextOf(reply->element[1]));
  auto lobby = engine::FromJson<Lobby>(TextOf(reply->element[0]));
  if (!revision || *revision <= 0 || !lobby) {
    engine::Log::Error("Redis: lobby " + lobbyId + " is damaged");
    co_return std::nullopt;
  }
  co_return RevisedLobby{static_cast<std::uint64_t>(*revision), std::move(*lobby)};
}

// The member keys are written by the script of UpdateLobby along with the lobby, so they follow
// its list of members.
Task<std::optional<std::string>> RedisStore::LobbyOf(const std::string& userId) {
  co_return co_await Text(Args("GET", Key("member", userId)));
}

std::string RedisStore::ChannelOf(const std::string& lobbyId) { return std::string(kLobbyChannel) + ":" + lobbyId; }

// 0 means that this server knows nothing of the lobby; a stored one has at least revision 1.
std::uint64_t RedisStore::Revision(const std::string& lobbyId) const {
  auto it = revisions_.find(lobbyId);
  return it == revisions_.end() ? 0 : it->second.revision;
}

// Whether the revision is news. With 5 known, 5 gives false and 7 gives true. The lobby kept is
// then still that of 5, so lobbyRevision differs from revision and UpdateLobby reads the lobby
// instead of starting from the old one.
bool RedisStore::Told(const std::string& lobbyId, std::uint64_t revision) {
  auto [it, added] = revisions_.try_emplace(lobbyId, Known{revision, 0, std::nullopt});
  if (added) return true;
  if (revision <= it->second.revision) return false;
  it->second.revision = revision;
  return true;
}

void RedisStore::Remember(const std::string& lobbyId, std::uint64_t revision, online::Lobby lobby) {
  Known& known = revisions_[lobbyId];
  // An answer that arrives after newer news must not put the older lobby back; an equal revision
  // is let through, to add the lobby to a revision that Told has noted.
  if (revision < known.revision) return;
  known.revision = revision;
  known.lobbyRevision = revision;
  known.lobby = std::move(lobby);
}

Task<void> RedisStore::LoadScripts() {
  // Cleared before the wait, so that Eval sends the full text until Redis has confirmed the
  // script.
  writeLobby_.digest.clear();
  if (auto digest = co_await Text(Args("SCRIPT", "LOAD", writeLobby_.text))) writeLobby_.digest = *digest;
}

// The caller leaves the first two words free for the command and the digest or text; the rest
// serves both tries. The list is lent to the client, so it must live until the result is there.
Task<const redisReply*> RedisStore::Eval(Script& script, std::vector<std::string>& args) {
  if (!script.digest.empty()) {
    args[0] = "EVALSHA";
    args[1] = script.digest;
    const redisReply* reply = co_await redis_.CallWith(args);
    // NOSCRIPT means that the script did not run, so running it by its text does not apply the
    // change twice. Other errors and a failed connection go back to the caller.
    if (!reply || reply->type != REDIS_REPLY_ERROR ||
        std::string_view(reply->str, reply->len).rfind("NOSCRIPT", 0) != 0)
      co_return reply;
    script.digest.clear();  // Redis forgot it: loaded again once it is connected again
  }
  args[0] = "EVAL";
  args[1] = script.text;
  co_return co_await redis_.CallWith(args);
}

// Applies the change to a copy and writes it if the revision still holds, otherwise starts over.
// With 5 remembered and 6 written elsewhere, the script answers with 6 and its lobby, the change
// is made on that and stored as 7. The change may therefore run several times and must depend on
// just the lobby it is given.
Task<OnlineResult> RedisStore::UpdateLobby(const std::string& lobbyId, const LobbyChange& change) {
  const std::string key = Key("lobby", lobbyId);
  const std::string revisionKey = Key("lobby-rev", lobbyId);
  // The lobby the change starts from, and its revision; when it is the one kept here, a refusal
  // of the change is not trusted (the lobby may have moved on) and the lobby is read.
  std::optional<Lobby> before;
  // Empty stands for a lobby that does not exist; the script compares it with an empty text when
  // there is no revision key.
  std::string revision;
  bool read = false;
  bool kept = false;
  auto damaged = [&lobbyId](const std::string& why) {
    engine::Log::Error("Redis: lobby " + lobbyId + " is damaged: " + why);
    return OnlineResult::UnexpectedError;
  };
  for (int attempt = 0; attempt < kMaxUpdateAttempts; ++attempt) {
    // The lobby as this server last wrote it or was told of it, when nothing newer is known: one
    // round trip for the change, unless another server changed it meanwhile.
    auto known = revisions_.find(lobbyId);
    // The refused write has already brought the current lobby, so this attempt needs no reading.
    if (read) {
      read = false;
    } else if (attempt == 0 && known != revisions_.end() && known->second.lobby &&
               known->second.lobbyRevision == known->second.revision) {
      // Copied, because news from other servers may change the map while this coroutine waits.
      before = known->second.lobby;
      revision = std::to_string(known->second.revision);
      kept = true;
    } else {
      kept = false;
      before.reset();
      revision.clear();
      const redisReply* reply = co_await redis_.Call(Args("MGET", key, revisionKey));
      if (!reply || reply->type != REDIS_REPLY_ARRAY || reply->elements != 2)
        co_return OnlineResult::ServiceUnavailable;
      // For a missing lobby both stay empty, and the change may then create one.
      if (IsText(reply->element[1])) revision = TextOf(reply->element[1]);
      if (IsText(reply->element[0])) {
        auto parsed = engine::FromJson<Lobby>(TextOf(reply->element[0]));
        if (!parsed) co_return damaged(parsed.error());
        before = std::move(*parsed);
      }
    }
    // The lobby before the change is kept beside the changed one: the bucket and member keys are
    // worked out from the difference.
    std::optional<Lobby> after = before;
    OnlineResult result = change(after);
    if (result != OnlineResult::Success) {
      // The next attempt is no longer the first, so it reads the lobby from Redis, and the
      // change's answer to that one counts.
      if (kept) continue;
      co_return result;
    }
    // The two empty words are filled in by Eval; "2" is the number of keys, and the revision is
    // the script's first argument.
    std::vector<std::string> args = Args("", "", "2", revisionKey, key, revision);
    // A new invite lobby holds its bucket, unless another holds it already.
    const bool claims = !before && after && online::HoldsItsBucket(*after);
    args.push_back(claims ? Key("invite", after->bucketId) : std::string());
    args.push_back(ChannelOf(lobbyId));
    args.push_back(after ? engine::ToJson(*after) : std::string());
    // The script walks these in steps of three, so DEL too needs a third word, though it is not
    // used.
    auto write = [&args](std::string command, std::string target, std::string argument) {
      args.push_back(std::move(command));
      args.push_back(std::move(target));
      args.push_back(std::move(argument));
    };
    if (claims) write("SET", Key("invite", after->bucketId), lobbyId);
    if (before && !after && online::HoldsItsBucket(*before)) write("DEL", Key("invite", before->bucketId), "");
    online::MembershipChange members = online::CompareMembers(before, after);
    // A bucket's set holds its public lobbies, the ones a search finds.
    const bool listed = after && after->permission == online::LobbyPermission::PublicAdvertised;
    // A lobby that is removed, no longer public or moved to another bucket leaves the old set;
    // SREM does nothing if it was not in it.
    if (before && (!listed || before->bucketId != after->bucketId))
      write("SREM", Key("bucket", before->bucketId), lobbyId);
    if (listed) write("SADD", Key("bucket", after->bucketId), lobbyId);
    for (const auto& userId : members.left) write("DEL", Key("member", userId), "");
    for (const auto& userId : members.joined) write("SET", Key("member", userId), lobbyId);
    const redisReply* done = co_await Eval(writeLobby_, args);
    if (done && done->type == REDIS_REPLY_INTEGER) {
      // The script looks at the claim before its first write, so nothing has changed when it gives
      // this answer.
      if (done->integer == -2) co_return OnlineResult::DuplicateNotAllowed;
      if (done->integer < 0) co_return OnlineResult::ServiceUnavailable;
      // What this server wrote is not news to it when the channel tells it back.
      if (after)
        Remember(lobbyId, static_cast<std::uint64_t>(done->integer), std::move(*after));
      else
        Forget(lobbyId);
      co_return OnlineResult::Success;
    }
    // Another server changed the lobby in between: the change is made again on the lobby as it is
    // now, which the answer carries.
    if (!done || done->type != REDIS_REPLY_ARRAY || done->elements != 2 || !IsText(done->element[0]) ||
        !IsText(done->element[1]))
      co_return OnlineResult::ServiceUnavailable;
    // If the lobby was removed meanwhile, both the revision and the JSON are empty, and the next
    // attempt starts from no lobby.
    revision = TextOf(done->element[0]);
    before.reset();
    if (done->element[1]->len > 0) {
      auto parsed = engine::FromJson<Lobby>(TextOf(done->element[1]));
      if (!parsed) co_return damaged(parsed.error());
      before = std::move(*parsed);
    }
    read = true;
    kept = false;
  }
  engine::Log::Error("Redis: lobby " + lobbyId + " changed under every attempt to change it");
  co_return OnlineResult::UnexpectedError;
}

// The version is the exact text read, which WriteMatchRecord compares with what is stored. A
// damaged record still gives its version, so it can be replaced; an empty version means that there
// was none.
Task<online::StoredMatchRecord> RedisStore::ReadMatchRecord(const std::string& lobbyId) {
  online::StoredMatchRecord stored;
  if (auto text = co_await Text(Args("GET", Key("match", lobbyId)))) {
    stored.version = *text;
    auto read = engine::FromJson<online::MatchRecord>(*text);
    if (read)
      stored.record = std::move(*read);
    else
      engine::Log::Error("Redis: match " + lobbyId + " is damaged: " + read.error());
  }
  co_return stored;
}

Task<bool> RedisStore::WriteMatchRecord(const std::string& lobbyId, const std::string& version,
                                        const std::optional<online::MatchRecord>& record) {
  // Made before the wait: GCC 12 destroys a conditional's temporary twice inside a co_await.
  std::string text = record ? engine::ToJson(*record) : std::string();
  const redisReply* done =
      co_await redis_.Call(Args("EVAL", kWriteRecord, "1", Key("match", lobbyId), version, std::move(text)));
  // False when the record changed since it was read and also when Redis did not answer.
  co_return done && done->type == REDIS_REPLY_INTEGER && done->integer == 1;
}

Task<std::vector<Lobby>> RedisStore::SearchLobbies(const std::string& bucketId, std::uint32_t cap) {
  // The bucket's set holds its public lobbies: sorted by id, read with them in one round trip.
  std::vector<Lobby> found;
  // SORT puts each id in place of the star and returns the lobbies themselves. The limit applies
  // before the checks below, so fewer than cap may come back even when the bucket holds more.
  const redisReply* reply = co_await redis_.Call(
      Args("SORT", Key("bucket", bucketId), "ALPHA", "LIMIT", "0", std::to_string(cap), "GET", Key("lobby", "*")));
  if (!reply || reply->type != REDIS_REPLY_ARRAY) co_return found;
  for (std::size_t i = 0; i < reply->elements; ++i) {
    if (!IsText(reply->element[i])) continue;  // removed since
    auto lobby = engine::FromJson<Lobby>(TextOf(reply->element[i]));
    if (lobby && lobby->bucketId == bucketId && lobby->permission == online::LobbyPermission::PublicAdvertised)
      found.push_back(std::move(*lobby));
  }
  if (!judgePresence_ || found.empty()) co_return found;
  std::vector<std::string> members;
  for (const auto& lobby : found)
    for (const auto& member : lobby.members) members.push_back(member.userId);
  // Sorted so that unique removes repeated users and each is asked about once.
  std::sort(members.begin(), members.end());
  members.erase(std::unique(members.begin(), members.end()), members.end());
  const std::vector<std::string> absent = co_await Absent(std::move(members));
  auto isAbsent = [&absent](const online::LobbyMember& member) {
    return std::binary_search(absent.begin(), absent.end(), member.userId);
  };
  // A lobby goes from the result when none of its members is present; one present member keeps it.
  // If the presence could not be read, absent is empty and lobbies with members stay.
  std::erase_if(found,
                [&](const Lobby& lobby) { return std::all_of(lobby.members.begin(), lobby.members.end(), isAbsent); });
  co_return found;
}

Task<std::optional<std::string>> RedisStore::InviteLobby(const std::string& bucketId) {
  co_return co_await Text(Args("GET", Key("invite", bucketId)));
}

Task<void> RedisStore::AddStats(const std::string& userId, const std::vector<online::StatValue>& amounts) {
  for (const auto& stat : amounts) {
    auto text = co_await Text(Args("HGET", Key("stats", userId), stat.name));
    // A missing or unreadable sum counts as 0, and the addition stops at the limit of 64 bits,
    // where Redis's own HINCRBY would answer with an error.
    const std::int64_t sum = online::SaturatingAdd(text ? ToInt64(*text).value_or(0) : 0, stat.value);
    redis_.Send(Args("HSET", Key("stats", userId), stat.name, std::to_string(sum)));
    // Sorted set scores are doubles, exact for whole numbers up to 2^53. They serve for the order;
    // the exact sum stays in the stats hash, where Record reads it.
    co_await redis_.Call(Args("ZADD", Key("leaderboard", stat.name), std::to_string(static_cast<double>(sum)), userId));
  }
}

Task<std::vector<online::StatValue>> RedisStore::Stats(const std::string& userId) {
  // HGETALL answers with names and values in turn and in no fixed order; the map puts them in
  // order of name.
  std::map<std::string, std::int64_t> sums;
  const redisReply* reply = co_await redis_.Call(Args("HGETALL", Key("stats", userId)));
  if (reply && reply->type == REDIS_REPLY_ARRAY)
    for (std::size_t i = 0; i + 1 < reply->elements; i += 2)
      if (IsText(reply->element[i]) && IsText(reply->element[i + 1]))
        sums[TextOf(reply->element[i])] = ToInt64(TextOf(reply->element[i + 1])).value_or(0);
  std::vector<online::StatValue> stats;
  for (const auto& [name, value] : sums) stats.push_back(online::StatValue{name, value});
  co_return stats;
}

// The rank comes from the caller, who has it from the sorted set. A user whose name or score
// cannot be read still gets a record, with the defaults left in place.
Task<online::LeaderboardRecord> RedisStore::Record(const std::string& stat, const std::string& userId,
                                                   std::uint32_t rank) {
  online::LeaderboardRecord record;
  record.rank = rank;
  record.userId = userId;
  if (auto user = co_await FindUser(userId)) record.displayName = user->displayName;
  if (auto text = co_await Text(Args("HGET", Key("stats", userId), stat))) record.score = ToInt64(*text).value_or(0);
  co_return record;
}

Task<std::vector<online::LeaderboardRecord>> RedisStore::Leaderboard(const std::string& stat, std::uint32_t cap) {
  std::vector<online::LeaderboardRecord> records;
  // Without this, cap - 1 would wrap around to 4294967295 and ask for nearly the whole board.
  if (cap == 0) co_return records;
  // The ids are copied before the records are read, because the reply is gone after the next wait.
  // A cap of 10 asks for positions 0 to 9, highest score first.
  std::vector<std::string> users;
  {
    const redisReply* reply =
        co_await redis_.Call(Args("ZRANGE", Key("leaderboard", stat), "0", std::to_string(cap - 1), "REV"));
    if (!reply || reply->type != REDIS_REPLY_ARRAY) co_return records;
    for (std::size_t i = 0; i < reply->elements; ++i)
      if (IsText(reply->element[i])) users.push_back(TextOf(reply->element[i]));
  }
  for (const auto& userId : users)
    records.push_back(co_await Record(stat, userId, static_cast<std::uint32_t>(records.size() + 1)));
  co_return records;
}

Task<std::vector<online::LeaderboardRecord>> RedisStore::LeaderboardOf(const std::string& stat,
                                                                       const std::vector<std::string>& userIds) {
  std::vector<online::LeaderboardRecord> records;
  for (const auto& userId : userIds) {
    long long rank = -1;
    {
      const redisReply* reply = co_await redis_.Call(Args("ZREVRANK", Key("leaderboard", stat), userId));
      // A user without a score in this stat gets nil instead of a position and is left out.
      if (!reply || reply->type != REDIS_REPLY_INTEGER || reply->integer < 0) continue;
      rank = reply->integer;
    }
    // A user named twice in the list appears once.
    if (std::any_of(records.begin(), records.end(), [&](const auto& r) { return r.userId == userId; })) continue;
    // ZREVRANK counts from 0, so position 0 becomes rank 1, in the same order that Leaderboard
    // uses.
    records.push_back(
        co_await Record(stat, userId, static_cast<std::uint32_t>(std::min<long long>(rank + 1, UINT32_MAX))));
  }
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
  co_return records;
}

// The key vanishes ttlMs after the last call, and kAbsent then counts the server as gone; a
// running server has to call this again sooner than that.
void RedisStore::KeepServerAlive(const std::string& serverId, int ttlMs) {
  redis_.Send(Args("SET", Key("server", serverId), "1", "PX", std::to_string(ttlMs)));
}

// A set, because one user may be connected to several servers: leaving one takes away that server
// alone. A stopped server's entry may stay in the set, since kAbsent also asks whether the server
// is alive.
void RedisStore::SetPresence(const std::string& userId, const std::string& serverId, bool here) {
  const std::string key = Key("presence", userId);
  if (here) {
    redis_.Send(Args("SADD", key, serverId));
    // Renewed each time the user comes in, so that sets left behind disappear after a day.
    redis_.Send(Args("EXPIRE", key, "86400"));
  } else {
    redis_.Send(Args("SREM", key, serverId));
  }
}

Task<std::vector<std::string>> RedisStore::Absent(std::vector<std::string> userIds) {
  std::vector<std::string> absent;
  // Nobody to ask about means no round trip. A failed one gives an empty list as well, so a silent
  // Redis makes nobody absent.
  if (userIds.empty()) co_return absent;
  std::vector<std::string> args = Args("EVAL", kAbsent, "0");
  args.insert(args.end(), userIds.begin(), userIds.end());
  const redisReply* reply = co_await redis_.Call(std::move(args));
  if (!reply || reply->type != REDIS_REPLY_ARRAY) co_return absent;
  for (std::size_t i = 0; i < reply->elements; ++i)
    if (IsText(reply->element[i])) absent.push_back(TextOf(reply->element[i]));
  // SearchLobbies looks users up by binary search and needs this order.
  std::sort(absent.begin(), absent.end());
  co_return absent;
}

// ---- The blocking connection ----

namespace {
// Splits milliseconds into seconds and microseconds: 2500 becomes 2 and 500000.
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
  // From here the connection owns the context, so the failed returns below free it too.
  std::unique_ptr<RedisConnection> connection(new RedisConnection(context));
  // An accepted socket is not yet a working Redis: one still loading its data answers PING with an
  // error, and Open then fails.
  if (!connection->Command({"PING"})) return engine::Error{"no answer to PING from " + url};
  if (address->database != 0 && !connection->Command({"SELECT", std::to_string(address->database)}))
    return engine::Error{"cannot select the database of " + url};
  return connection;
}

RedisConnection::~RedisConnection() { redisFree(static_cast<redisContext*>(context_)); }

// True for any reply but an error, a nil included; false also when none came within the timeout.
// The reply's content is not handed on.
bool RedisConnection::Command(const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  for (const auto& arg : args) {
    argv.push_back(arg.data());
    lengths.push_back(arg.size());
  }
  auto* reply = static_cast<redisReply*>(redisCommandArgv(static_cast<redisContext*>(context_),
                                                          static_cast<int>(argv.size()), argv.data(), lengths.data()));
  const bool answered = reply && reply->type != REDIS_REPLY_ERROR;
  if (reply) freeReplyObject(reply);
  return answered;
}

}  // namespace lobby
