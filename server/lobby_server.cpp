#include "server/lobby_server.h"

#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <deque>
#include <future>
#include <map>
#include <random>
#include <set>
#include <utility>

#include "engine/json.h"
#include "engine/log.h"
#include "online/protocol/memory_store.h"
#include "online/protocol/service_core.h"
#include "server/redis_store.h"
#include "server/websocket_frames.h"
#include "server/wire.h"

namespace lobby {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using online::ConnectionId;

// A message larger than this is not even read to its end: the connection is closed.
constexpr std::size_t kMaxFrameBytes = std::size_t{1} << 20;
// What one read takes at most.
constexpr std::size_t kReadChunkBytes = 64 * 1024;

// 128 random bits as hex: a secret nobody guesses.
std::string RandomHex() {
  static std::random_device device;
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (int word = 0; word < 4; ++word) {
    std::uint32_t bits = device();
    for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) hex += digits[bits & 0xF];
  }
  return hex;
}

}  // namespace

class LobbyServer::Impl {
 public:
  class Session;

  explicit Impl(ServerOptions options) : options_(std::move(options)), acceptor_(io_) {}

  engine::Status Start();
  void Accept();
  void Receive(Session& session, std::string_view text);
  void Deliver(ConnectionId to, const online::Envelope& envelope);
  void Notify(const online::ServiceCore::Listeners& to, const online::Lobby& lobby);
  void NotifyWith(const online::ServiceCore::Listeners& to, std::string_view lobbyJson);
  void Changed(ConnectionId from, const online::Envelope& answer, const online::Lobby& lobby,
               const online::ServiceCore::Listeners& to);
  void Dropped(ConnectionId id);
  void Note(std::string_view channel, std::string_view message);
  static std::optional<std::string> LobbyOfChannel(std::string_view channel);
  online::Task<void> CaughtUp(std::string lobbyId);
  online::Task<void> Resubscribed();
  online::Task<void> Heartbeat();
  void NextBeat();
  void Watch(const online::Lobby& lobby);
  void Unwatch(const std::string& lobbyId);
  void Refused(ConnectionId id, online::OnlineResult result, std::string_view why);
  // The session has frames to write: they go out at the end of this turn of the loop.
  void Flushing(std::shared_ptr<Session> session);
  void SweepAll();
  void Stop();
  void Drain();

  ServerOptions options_;
  asio::io_context io_{1};
  tcp::acceptor acceptor_;
  asio::steady_timer acceptPause_{io_};
  std::unique_ptr<online::ServiceStore> store_;
  RedisStore* redis_ = nullptr;
  // The other servers' changes of the lobbies with members here, each on a channel of its own.
  std::unique_ptr<RedisClient> notes_;
  asio::steady_timer heartbeat_{io_};
  asio::steady_timer drain_{io_};
  asio::steady_timer sweep_{io_};
  // Every session's reads land here first; only the start of a frame not yet whole is kept.
  std::string scratch_ = std::string(kReadChunkBytes, '\0');
  std::vector<std::shared_ptr<Session>> flushes_;
  bool flushPosted_ = false;
  std::chrono::steady_clock::time_point drainUntil_{};
  std::unique_ptr<online::ServiceCore> core_;
  std::map<ConnectionId, std::shared_ptr<Session>> sessions_;
  std::map<asio::ip::address, std::size_t> perAddress_;  // open connections by address
  std::set<std::string> watched_;                        // lobbies members here are told of
  std::uint64_t refusals_ = 0;
  // After Redis was away, the other servers' marks may have lapsed meanwhile: nobody is found
  // absent until each had a whole presence timeout to mark itself again.
  std::size_t interruptions_ = 0;
  std::chrono::steady_clock::time_point graceUntil_{};
  ConnectionId nextId_ = 1;
  std::string serverId_ = RandomHex();
  bool stopped_ = false;
};

// One connection. Beast reads the handshake and answers it; from then on the session reads and
// writes the frames itself: a read takes every frame that came, and what the connection is sent
// in one turn of the loop goes out in one write, at the end of the turn.
class LobbyServer::Impl::Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Impl& server, tcp::socket socket, ConnectionId id, asio::ip::address address)
      : server_(&server),
        socket_(std::move(socket)),
        id_(id),
        address_(std::move(address)),
        tokens_(server.options_.burst),
        refilled_(std::chrono::steady_clock::now()),
        heard_(refilled_) {}

  ConnectionId Id() const { return id_; }
  const asio::ip::address& Address() const { return address_; }

  void Start() {
    handshake_ = std::make_unique<Handshake>();
    handshake_->parser.header_limit(8 * 1024);
    handshake_->parser.body_limit(0);
    http::async_read(socket_, handshake_->buffer, handshake_->parser,
                     [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnRequest(error); });
  }

  void OnRequest(beast::error_code error) {
    if (closed_) return;
    if (error) return Close();
    handshake_->request = handshake_->parser.release();
    // Beast answers the upgrade on the socket lent to it, and gives it back.
    handshake_->answer = std::make_unique<websocket::stream<tcp::socket>>(std::move(socket_));
    handshake_->answer->async_accept(handshake_->request, [self = shared_from_this()](beast::error_code failure) {
      self->socket_ = std::move(self->handshake_->answer->next_layer());
      if (self->closed_) return;
      if (failure) return self->Close();
      // What came after the request is the first frames.
      const auto early = self->handshake_->buffer.data();
      std::string bytes(static_cast<const char*>(early.data()), early.size());
      self->handshake_.reset();
      self->open_ = true;
      beast::error_code ignored;
      self->socket_.non_blocking(true, ignored);
      if (!bytes.empty()) self->Consume(bytes.data(), bytes.size());
      if (!self->closed_) self->Wait();
    });
  }

  // Waits for bytes, then reads all there are into the server's buffer.
  void Wait() {
    socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](beast::error_code error) {
      if (self->closed_) return;
      if (error) return self->Close();
      self->ReadAll();
    });
  }

  void ReadAll() {
    std::string& scratch = server_->scratch_;
    heard_ = std::chrono::steady_clock::now();
    pinged_ = false;
    // A few reads at a time, so that one connection that sends without end does not keep the loop.
    for (int reads = 0; reads < kReadsAtOnce; ++reads) {
      beast::error_code error;
      const std::size_t got = socket_.read_some(asio::buffer(scratch.data(), scratch.size()), error);
      if (error == asio::error::would_block || error == asio::error::try_again) break;
      if (error) return Close();
      if (partial_.empty()) {
        const std::size_t used = Consume(scratch.data(), got);
        if (closed_) return;
        partial_.assign(scratch.data() + used, got - used);
      } else {
        partial_.append(scratch.data(), got);
        const std::size_t used = Consume(partial_.data(), partial_.size());
        if (closed_) return;
        partial_.erase(0, used);
      }
      if (got < scratch.size()) break;
    }
    if (partial_.empty()) partial_.shrink_to_fit();
    Wait();
  }

  // Takes the whole frames at the start of the bytes (unmasking them in place); what it used.
  std::size_t Consume(char* bytes, std::size_t size) {
    std::size_t used = 0;
    while (!closed_) {
      if (skip_ > 0) {
        // The rest of a message past the cap is dropped as it comes.
        const std::size_t dropped = static_cast<std::size_t>(std::min<std::uint64_t>(skip_, size - used));
        skip_ -= dropped;
        used += dropped;
        if (skip_ > 0) break;
        if (skippedFinal_) Finish({});
        continue;
      }
      FrameHead head;
      const HeadRead read = ReadClientHead(bytes + used, size - used, head);
      if (read == HeadRead::Incomplete) break;
      if (read == HeadRead::Bad) {
        Close();
        break;
      }
      if (static_cast<unsigned>(head.opcode) >= 0x8) {
        if (size - used < head.headBytes + head.length) break;
        char* payload = bytes + used + head.headBytes;
        const auto length = static_cast<std::size_t>(head.length);
        Unmask(payload, length, head.mask);
        used += head.headBytes + length;
        Control(head.opcode, std::string_view(payload, length));
        continue;
      }
      const bool continuation = head.opcode == FrameOpcode::Continuation;
      if (continuation != inMessage_) {
        Close();  // a continuation of nothing, or a message inside another
        break;
      }
      if (!continuation) {
        inMessage_ = true;
        binary_ = head.opcode == FrameOpcode::Binary;
        messageBytes_ = 0;
        oversized_ = false;
      }
      // A message larger than this is not even read to its end: the connection is closed.
      if (head.length > kMaxFrameBytes || messageBytes_ + head.length > kMaxFrameBytes) {
        Close();
        break;
      }
      messageBytes_ += head.length;
      if (oversized_ || messageBytes_ > kMaxMessageBytes) {
        oversized_ = true;
        message_.clear();
        message_.shrink_to_fit();
        used += head.headBytes;
        skip_ = head.length;
        skippedFinal_ = head.fin;
        if (skip_ == 0 && head.fin) Finish({});
        continue;
      }
      if (size - used < head.headBytes + head.length) break;
      char* payload = bytes + used + head.headBytes;
      const auto length = static_cast<std::size_t>(head.length);
      Unmask(payload, length, head.mask);
      used += head.headBytes + length;
      if (head.fin && message_.empty()) {
        Finish(std::string_view(payload, length));
      } else {
        message_.append(payload, length);
        if (head.fin) {
          const std::string whole = std::move(message_);
          message_.clear();
          Finish(whole);
        }
      }
    }
    return used;
  }

  // A whole message: refused when past the cap or binary, else the service's.
  void Finish(std::string_view text) {
    inMessage_ = false;
    skip_ = 0;
    if (oversized_) {
      oversized_ = false;
      Refuse(0, online::OnlineResult::InvalidParameters, "a message larger than 64 KiB");
    } else if (binary_) {
      Refuse(0, online::OnlineResult::InvalidParameters, "a binary message");
    } else {
      server_->Receive(*this, text);
    }
  }

  void Control(FrameOpcode opcode, std::string_view payload) {
    if (opcode == FrameOpcode::Ping) {
      AppendFrame(out_, FrameOpcode::Pong, payload);
      Queued();
    } else if (opcode == FrameOpcode::Close) {
      // The close is answered with its code, and the connection ends.
      AppendFrame(out_, FrameOpcode::Close, payload.substr(0, std::min<std::size_t>(payload.size(), 2)));
      Flush();
      Close();
    }
  }

  // A token bucket: `burst` at once, `messagesPerSecond` on average.
  bool Allow() {
    auto now = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(now - refilled_).count();
    refilled_ = now;
    tokens_ = std::min(server_->options_.burst, tokens_ + seconds * server_->options_.messagesPerSecond);
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
  }

  void Refuse(std::uint64_t requestId, online::OnlineResult result, std::string_view why) {
    server_->Refused(id_, result, why);
    Write(Refusal(requestId, result));
  }

  // The message goes out at the end of this turn of the loop, with the others for this connection.
  void Write(std::string_view text) {
    if (closed_) return;
    if (out_.size() + sending_.size() + FrameHeadBytes(text.size()) + text.size() > server_->options_.maxQueuedBytes) {
      engine::Log::Warning("Connection " + std::to_string(id_) + " reads nothing of what it is sent: dropped");
      return Close();
    }
    AppendFrame(out_, FrameOpcode::Text, text);
    Queued();
  }

  void Queued() {
    if (flushing_ || !open_) return;
    flushing_ = true;
    server_->Flushing(shared_from_this());
  }

  // Writes what waits: at once as far as the socket takes it, the rest when it takes more.
  void Flush() {
    flushing_ = false;
    if (closed_ || writing_ || out_.empty()) return;
    beast::error_code error;
    const std::size_t wrote = socket_.write_some(asio::buffer(out_), error);
    if (error && error != asio::error::would_block && error != asio::error::try_again) return Close();
    if (!error && wrote == out_.size()) {
      out_.clear();
      if (out_.capacity() > kKeptBufferBytes) out_.shrink_to_fit();
      return;
    }
    sending_.assign(out_, error ? 0 : wrote);
    out_.clear();
    writing_ = true;
    asio::async_write(socket_, asio::buffer(sending_),
                      [self = shared_from_this()](beast::error_code failed, std::size_t) {
                        self->writing_ = false;
                        self->sending_.clear();
                        self->sending_.shrink_to_fit();
                        if (failed || self->closed_) return self->Close();
                        self->Flush();
                      });
  }

  // Called now and then: a connection that never finished its handshake, or that said nothing for
  // a long while and did not answer a ping, is closed.
  void Sweep(std::chrono::steady_clock::time_point now) {
    if (closed_) return;
    if (!open_) {
      if (now - heard_ > kHandshakeTimeout) Close();
      return;
    }
    if (now - heard_ > kIdleTimeout) return Close();
    if (!pinged_ && now - heard_ > kIdleTimeout / 2) {
      pinged_ = true;
      AppendFrame(out_, FrameOpcode::Ping, {});
      Queued();
    }
  }

  // The connection closes at once; the service hears of it in a handler of its own, so that a
  // close inside a delivery never changes what the delivering code walks.
  void Close() {
    if (closed_) return;
    closed_ = true;
    // Bytes being written stay until their write ends: the write still reads them.
    out_.clear();
    out_.shrink_to_fit();
    partial_.clear();
    message_.clear();
    beast::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    asio::post(server_->io_, [server = server_, id = id_] { server->Dropped(id); });
  }

 private:
  static constexpr std::size_t kKeptBufferBytes = 64 * 1024;
  static constexpr int kReadsAtOnce = 4;
  static constexpr auto kHandshakeTimeout = std::chrono::seconds(30);
  static constexpr auto kIdleTimeout = std::chrono::seconds(300);

  // What the handshake needs, dropped once it is done.
  struct Handshake {
    beast::flat_buffer buffer;
    http::request_parser<http::empty_body> parser;
    http::request<http::empty_body> request;
    std::unique_ptr<websocket::stream<tcp::socket>> answer;
  };

  Impl* server_;
  tcp::socket socket_;
  ConnectionId id_;
  asio::ip::address address_;
  std::unique_ptr<Handshake> handshake_;
  std::string partial_;  // the start of a frame not yet whole
  std::string message_;  // the frames of a message so far
  std::uint64_t messageBytes_ = 0;
  std::uint64_t skip_ = 0;  // bytes of a message past the cap still to drop
  std::string out_;         // frames waiting to be written
  std::string sending_;     // frames being written
  double tokens_;
  std::chrono::steady_clock::time_point refilled_;
  std::chrono::steady_clock::time_point heard_;  // the last read (or the connection's start)
  bool open_ = false;                            // the handshake is done
  bool inMessage_ = false;
  bool binary_ = false;
  bool oversized_ = false;
  bool skippedFinal_ = false;
  bool pinged_ = false;
  bool flushing_ = false;  // a flush is due at the end of this turn
  bool writing_ = false;
  bool closed_ = false;
};

void LobbyServer::Impl::Flushing(std::shared_ptr<Session> session) {
  flushes_.push_back(std::move(session));
  if (flushPosted_) return;
  flushPosted_ = true;
  asio::post(io_, [this] {
    flushPosted_ = false;
    std::vector<std::shared_ptr<Session>> due;
    due.swap(flushes_);
    for (auto& session : due) session->Flush();
    due.clear();
    if (flushes_.empty()) flushes_.swap(due);  // its room is kept for the next turn
  });
}

void LobbyServer::Impl::SweepAll() {
  sweep_.expires_after(std::chrono::seconds(5));
  sweep_.async_wait([this](beast::error_code error) {
    if (error || stopped_) return;
    const auto now = std::chrono::steady_clock::now();
    // A sweep closes, and the closes are handled later: the table stays as it is meanwhile.
    for (const auto& [id, session] : sessions_) session->Sweep(now);
    SweepAll();
  });
}

engine::Status LobbyServer::Impl::Start() {
  if (options_.redisUrl.empty()) {
    store_ = std::make_unique<online::MemoryStore>();
  } else {
    const RedisTimeouts timeouts{options_.redisConnectTimeoutMs, options_.redisCommandTimeoutMs};
    auto redis = RedisStore::Open(io_, options_.redisUrl, timeouts);
    if (!redis) return engine::Error{"Redis: " + redis.error()};
    redis_ = redis->get();
    store_ = std::move(*redis);
    auto address = ParseRedisUrl(options_.redisUrl);
    notes_ = std::make_unique<RedisClient>(io_, *address, timeouts);
    notes_->onMessage = [this](std::string_view channel, std::string_view message) { Note(channel, message); };
    notes_->onReconnected = [this] { online::Spawn(Resubscribed()); };
    notes_->onSubscribed = [this](std::string_view channel) {
      if (auto lobbyId = LobbyOfChannel(channel); lobbyId && watched_.contains(*lobbyId))
        online::Spawn(CaughtUp(std::move(*lobbyId)));
    };
  }
  core_ = std::make_unique<online::ServiceCore>(
      *store_, [this](ConnectionId to, online::Envelope envelope) { Deliver(to, envelope); },
      [](std::string_view) { return RandomHex(); });
  core_->SetLimits(options_.limits);
  core_->SetSeasons(options_.seasons);
  core_->deliverNotifications = [this](const online::ServiceCore::Listeners& to, const online::Lobby& lobby) {
    Notify(to, lobby);
  };
  core_->deliverChange = [this](ConnectionId from, online::Envelope answer, const online::Lobby& lobby,
                                const online::ServiceCore::Listeners& to) { Changed(from, answer, lobby, to); };
  if (redis_) {
    core_->onPresence = [this](const std::string& userId, bool here) { redis_->SetPresence(userId, serverId_, here); };
    redis_->onDataLost = [this] { core_->EndAllSessions(); };
    online::Spawn(Heartbeat());
  }

  beast::error_code error;
  auto address = asio::ip::make_address(options_.bind, error);
  if (error) return engine::Error{"not an address: " + options_.bind};
  tcp::endpoint endpoint(address, options_.port);
  acceptor_.open(endpoint.protocol(), error);
  if (!error) acceptor_.set_option(asio::socket_base::reuse_address(true), error);
  if (!error) acceptor_.bind(endpoint, error);
  if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
  if (error)
    return engine::Error{"cannot listen on " + options_.bind + ":" + std::to_string(options_.port) + ": " +
                         error.message()};
  Accept();
  SweepAll();
  return {};
}

void LobbyServer::Impl::Accept() {
  acceptor_.async_accept(io_, [this](beast::error_code error, tcp::socket socket) {
    if (stopped_) return;
    if (error) {
      // Out of descriptors (or another passing failure): try again a little later rather than at
      // once, which would only spin.
      if (error == asio::error::operation_aborted) return;
      acceptPause_.expires_after(std::chrono::milliseconds(100));
      acceptPause_.async_wait([this](beast::error_code waited) {
        if (!waited && !stopped_) Accept();
      });
      return;
    }
    beast::error_code ignored;
    auto remote = socket.remote_endpoint(ignored).address();
    if (perAddress_[remote] >= options_.maxConnectionsPerAddress) {
      Refused(0, online::OnlineResult::RateLimited, "too many connections from " + remote.to_string());
      socket.close(ignored);
    } else {
      ++perAddress_[remote];
      socket.set_option(tcp::no_delay(true), ignored);
      if (options_.sendBufferBytes > 0)
        socket.set_option(asio::socket_base::send_buffer_size(options_.sendBufferBytes), ignored);
      auto session = std::make_shared<Session>(*this, std::move(socket), nextId_++, remote);
      sessions_[session->Id()] = session;
      session->Start();
    }
    Accept();
  });
}

// Refusals are counted; the first and then each tenfold one is logged, with the count.
void LobbyServer::Impl::Refused(ConnectionId id, online::OnlineResult result, std::string_view why) {
  ++refusals_;
  bool sampled = true;
  for (std::uint64_t n = refusals_; n >= 10; n /= 10)
    if (n % 10 != 0) {
      sampled = false;
      break;
    }
  if (!sampled) return;
  engine::Log::Warning("Connection " + std::to_string(id) + " refused (" + online::ResultName(result) +
                       "): " + std::string(why) + " (" + std::to_string(refusals_) + " refusals so far)");
}

void LobbyServer::Impl::Receive(Session& session, std::string_view text) {
  if (!session.Allow())
    return session.Refuse(RequestIdOf(text), online::OnlineResult::RateLimited, "too many messages");
  auto request = ParseRequest(text);
  if (!request) return session.Refuse(RequestIdOf(text), online::OnlineResult::InvalidParameters, request.error());
  core_->Handle(session.Id(), *request);
}

void LobbyServer::Impl::Watch(const online::Lobby& lobby) {
  if (redis_ && lobby.IsValid() && watched_.insert(lobby.id).second) notes_->Subscribe(RedisStore::ChannelOf(lobby.id));
}

void LobbyServer::Impl::Unwatch(const std::string& lobbyId) {
  watched_.erase(lobbyId);
  notes_->Unsubscribe(RedisStore::ChannelOf(lobbyId));
  redis_->Forget(lobbyId);
}

void LobbyServer::Impl::Deliver(ConnectionId to, const online::Envelope& envelope) {
  auto it = sessions_.find(to);
  if (it == sessions_.end()) return;
  // Which lobbies have members here, for their changes elsewhere and the heartbeat.
  if (redis_) Watch(envelope.isNotification ? envelope.notification.lobby : envelope.response.lobby);
  it->second->Write(engine::ToJson(envelope));
}

// The lobby's text is written once for all who hear of it.
void LobbyServer::Impl::Notify(const online::ServiceCore::Listeners& to, const online::Lobby& lobby) {
  Watch(lobby);
  const std::string body = engine::ToJson(lobby);
  NotifyWith(to, body);
}

void LobbyServer::Impl::NotifyWith(const online::ServiceCore::Listeners& to, std::string_view body) {
  for (const auto& [connection, cause] : to)
    if (auto it = sessions_.find(connection); it != sessions_.end()) it->second->Write(NotificationText(cause, body));
}

// The answer to a change and the lobby's notifications, the lobby's text written once for both.
void LobbyServer::Impl::Changed(ConnectionId from, const online::Envelope& answer, const online::Lobby& lobby,
                                const online::ServiceCore::Listeners& to) {
  Watch(lobby);
  const std::string body = engine::ToJson(lobby);
  if (auto it = sessions_.find(from); it != sessions_.end()) it->second->Write(AnswerText(answer, body));
  NotifyWith(to, body);
}

void LobbyServer::Impl::Dropped(ConnectionId id) {
  auto it = sessions_.find(id);
  if (it == sessions_.end()) return;
  std::shared_ptr<Session> keep = it->second;
  sessions_.erase(it);
  if (auto count = perAddress_.find(keep->Address()); count != perAddress_.end() && --count->second == 0)
    perAddress_.erase(count);
  // Its users leave their lobbies, also when the server stops: a store shared with other servers
  // keeps no member whose connection is gone.
  core_->Disconnect(id, true);
}

// A change of a watched lobby: "REVISION JSON", JSON empty once the lobby is gone. What this
// server wrote itself, or older than what its members heard, is not told again.
void LobbyServer::Impl::Note(std::string_view channel, std::string_view message) {
  const auto watchedLobby = LobbyOfChannel(channel);
  if (!watchedLobby) return;
  const std::string& lobbyId = *watchedLobby;
  const auto space = message.find(' ');
  std::uint64_t revision = 0;
  if (space == std::string_view::npos ||
      std::from_chars(message.data(), message.data() + space, revision).ec != std::errc())
    return engine::Log::Warning("Redis: a lobby note that is not one, of " + lobbyId);
  if (!watched_.contains(lobbyId) || !redis_->Told(lobbyId, revision)) return;
  const std::string_view text = message.substr(space + 1);
  if (text.empty()) return;
  auto lobby = engine::FromJson<online::Lobby>(text);
  if (!lobby) return engine::Log::Warning("Redis: a lobby note that is not one: " + lobby.error());
  core_->NotifyMembers(*lobby);
  redis_->Remember(lobbyId, revision, std::move(*lobby));
}

std::optional<std::string> LobbyServer::Impl::LobbyOfChannel(std::string_view channel) {
  const std::string_view prefix = kLobbyChannel;
  if (channel.size() <= prefix.size() + 1 || channel.substr(0, prefix.size()) != prefix ||
      channel[prefix.size()] != ':')
    return std::nullopt;
  return std::string(channel.substr(prefix.size() + 1));
}

// The lobby's channel is heard from now on; what changed before (while a member here joined it,
// and the server was still answering the join) is read once, and its members here hear of it.
online::Task<void> LobbyServer::Impl::CaughtUp(std::string lobbyId) {
  auto found = co_await redis_->FindLobbyAt(lobbyId);
  if (stopped_ || !found || !watched_.contains(lobbyId) || !redis_->Told(lobbyId, found->revision)) co_return;
  core_->NotifyMembers(found->lobby);
  redis_->Remember(lobbyId, found->revision, std::move(found->lobby));
}

// Subscribed again after Redis was away: the members here hear of every lobby of theirs, which
// may have changed meanwhile, and nobody is taken for gone until every server had a presence
// timeout to mark itself again.
online::Task<void> LobbyServer::Impl::Resubscribed() {
  graceUntil_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.presenceTimeoutMs);
  redis_->JudgePresence(false);
  engine::Log::Info("Redis: subscribed again to other servers' lobby changes");
  const std::vector<std::string> lobbies(watched_.begin(), watched_.end());
  for (const auto& lobbyId : lobbies)
    if (auto lobby = co_await store_->FindLobby(lobbyId); lobby && !stopped_) core_->NotifyMembers(*lobby);
}

// Every quarter of the presence timeout: this server says it is alive, and the members of the
// lobbies with members here whose servers all stopped saying so leave their lobbies.
online::Task<void> LobbyServer::Impl::Heartbeat() {
  const int timeout = std::max(options_.presenceTimeoutMs, 40);
  redis_->KeepServerAlive(serverId_, timeout * 3 / 4);
  const auto now = std::chrono::steady_clock::now();
  if (redis_->Interruptions() != interruptions_) {
    interruptions_ = redis_->Interruptions();
    graceUntil_ = now + std::chrono::milliseconds(timeout);
  }
  const bool judging = now >= graceUntil_;
  redis_->JudgePresence(judging);
  const std::vector<std::string> lobbies(watched_.begin(), watched_.end());
  for (const auto& lobbyId : lobbies) {
    if (stopped_) co_return;
    const std::size_t failures = redis_->Failures();
    auto lobby = co_await store_->FindLobby(lobbyId);
    if (stopped_) co_return;
    if (redis_->Failures() != failures) continue;  // not read: kept for the next beat
    std::vector<std::string> others;
    bool here = false;
    if (lobby)
      for (const auto& member : lobby->members) {
        if (core_->SignedInHere(member.userId))
          here = true;
        else
          others.push_back(member.userId);
      }
    if (!here) {
      Unwatch(lobbyId);
      continue;
    }
    if (!judging || others.empty()) continue;
    for (const auto& absent : co_await redis_->Absent(others)) {
      if (stopped_) co_return;
      engine::Log::Info("Lobby " + lobbyId + ": member " + absent + " is gone with its server");
      co_await core_->RemoveAbsentMember(lobbyId, absent);
    }
  }
  NextBeat();
}

void LobbyServer::Impl::NextBeat() {
  if (stopped_) return;
  heartbeat_.expires_after(std::chrono::milliseconds(std::max(options_.presenceTimeoutMs, 40) / 4));
  heartbeat_.async_wait([this](beast::error_code error) {
    if (!error && !stopped_) online::Spawn(Heartbeat());
  });
}

void LobbyServer::Impl::Stop() {
  if (stopped_) return;
  stopped_ = true;
  beast::error_code ignored;
  acceptor_.close(ignored);
  acceptPause_.cancel();
  heartbeat_.cancel();
  sweep_.cancel();
  auto sessions = sessions_;
  for (auto& [id, session] : sessions) session->Close();
  // The loop stops before the closes' own handlers run: the users leave their lobbies here, once
  // the requests under way are answered (a store that waits is waited for a while).
  for (auto& [id, session] : sessions) Dropped(id);
  drainUntil_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.redisCommandTimeoutMs + 100);
  Drain();
}

void LobbyServer::Impl::Drain() {
  if (!core_->Idle() && std::chrono::steady_clock::now() < drainUntil_) {
    drain_.expires_after(std::chrono::milliseconds(1));
    drain_.async_wait([this](beast::error_code) { Drain(); });
    return;
  }
  if (notes_) notes_->Close();
  if (redis_) redis_->Close();
  io_.stop();
}

LobbyServer::LobbyServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
LobbyServer::~LobbyServer() {
  // What still waits for Redis ends while the service it answers for is there.
  if (impl_->notes_) impl_->notes_->Close();
  if (impl_->redis_) impl_->redis_->Close();
}

engine::Status LobbyServer::Start() { return impl_->Start(); }

std::uint16_t LobbyServer::Port() const {
  beast::error_code error;
  auto endpoint = impl_->acceptor_.local_endpoint(error);
  return error ? 0 : endpoint.port();
}

std::string LobbyServer::Address() const { return impl_->options_.bind + ":" + std::to_string(Port()); }

void LobbyServer::Run() {
  impl_->io_.restart();
  impl_->io_.run();
}

void LobbyServer::Stop() {
  asio::post(impl_->io_, [impl = impl_.get()] { impl->Stop(); });
}

namespace {
online::Detached Answer(online::Task<std::optional<online::Lobby>> task,
                        std::promise<std::optional<online::Lobby>>& found) {
  found.set_value(co_await std::move(task));
}
}  // namespace

std::optional<online::Lobby> LobbyServer::FindLobby(const std::string& lobbyId) {
  std::promise<std::optional<online::Lobby>> found;
  asio::post(impl_->io_, [&] { Answer(impl_->store_->FindLobby(lobbyId), found); });
  return found.get_future().get();
}

}  // namespace lobby
