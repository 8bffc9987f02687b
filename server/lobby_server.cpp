#include "server/lobby_server.h"

#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <deque>
#include <future>
#include <map>
#include <random>
#include <utility>

#include "engine/json.h"
#include "engine/log.h"
#include "online/protocol/memory_store.h"
#include "online/protocol/service_core.h"
#include "server/redis_store.h"
#include "server/wire.h"

namespace lobby {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using online::ConnectionId;

// A message larger than this is not even read to its end: the connection is closed.
constexpr std::size_t kMaxFrameBytes = std::size_t{1} << 20;
constexpr std::size_t kReadChunkBytes = 16 * 1024;

// What one server tells the others of a lobby it changed. They read the lobby from the store
// when the note comes, so that what a member hears is never older than what it heard before.
struct LobbyChangeNote {
  std::string server;
  std::string lobbyId;
};
ENGINE_JSON_FIELDS(LobbyChangeNote, server, lobbyId);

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
  void Dropped(ConnectionId id);
  void ReadNotes();
  void Stop();

  ServerOptions options_;
  asio::io_context io_{1};
  tcp::acceptor acceptor_;
  std::unique_ptr<online::ServiceStore> store_;
  RedisStore* redis_ = nullptr;
  std::unique_ptr<RedisSubscription> subscription_;
  std::unique_ptr<asio::posix::stream_descriptor> notes_;
  std::unique_ptr<online::ServiceCore> core_;
  std::map<ConnectionId, std::shared_ptr<Session>> sessions_;
  ConnectionId nextId_ = 1;
  std::string serverId_ = RandomHex();
  bool stopped_ = false;
};

class LobbyServer::Impl::Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Impl& server, tcp::socket socket, ConnectionId id)
      : server_(&server),
        socket_(std::move(socket)),
        id_(id),
        tokens_(server.options_.burst),
        refilled_(std::chrono::steady_clock::now()) {}

  ConnectionId Id() const { return id_; }

  void Start() {
    socket_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    socket_.read_message_max(kMaxFrameBytes);
    socket_.text(true);
    socket_.async_accept([self = shared_from_this()](beast::error_code error) {
      if (error) return self->Close();
      self->Read();
    });
  }

  void Read() {
    socket_.async_read_some(incoming_, kReadChunkBytes,
                            [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnRead(error); });
  }

  void OnRead(beast::error_code error) {
    if (closed_) return;
    if (error) return Close();
    // Past the cap the message is dropped as it comes, and refused when it ends.
    if (oversized_ || incoming_.size() > kMaxMessageBytes) {
      oversized_ = true;
      incoming_.consume(incoming_.size());
    }
    if (socket_.is_message_done()) {
      if (oversized_) {
        Refuse(0, online::OnlineResult::InvalidParameters, "a message larger than 64 KiB");
      } else if (!socket_.got_text()) {
        Refuse(0, online::OnlineResult::InvalidParameters, "a binary message");
      } else {
        std::string text = beast::buffers_to_string(incoming_.data());
        server_->Receive(*this, text);
      }
      oversized_ = false;
      incoming_.consume(incoming_.size());
    }
    if (!closed_) Read();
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
    engine::Log::Warning("Connection " + std::to_string(id_) + " refused (" + online::ResultName(result) +
                         "): " + std::string(why));
    Write(Refusal(requestId, result));
  }

  void Write(std::string text) {
    if (closed_) return;
    if (outbox_.size() >= server_->options_.maxQueuedMessages) {
      engine::Log::Warning("Connection " + std::to_string(id_) + " reads nothing of what it is sent: dropped");
      return Close();
    }
    outbox_.push_back(std::move(text));
    WriteNext();
  }

  void WriteNext() {
    if (writing_ || outbox_.empty() || closed_) return;
    writing_ = true;
    socket_.async_write(asio::buffer(outbox_.front()),
                        [self = shared_from_this()](beast::error_code error, std::size_t) {
                          self->writing_ = false;
                          if (error) return self->Close();
                          self->outbox_.pop_front();
                          self->WriteNext();
                        });
  }

  void Close() {
    if (closed_) return;
    closed_ = true;
    outbox_.clear();
    beast::error_code ignored;
    beast::get_lowest_layer(socket_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(socket_).socket().close(ignored);
    server_->Dropped(id_);
  }

 private:
  Impl* server_;
  websocket::stream<beast::tcp_stream> socket_;
  ConnectionId id_;
  beast::flat_buffer incoming_;
  std::deque<std::string> outbox_;
  double tokens_;
  std::chrono::steady_clock::time_point refilled_;
  bool oversized_ = false;
  bool writing_ = false;
  bool closed_ = false;
};

engine::Status LobbyServer::Impl::Start() {
  if (options_.redisUrl.empty()) {
    store_ = std::make_unique<online::MemoryStore>();
  } else {
    auto redis = RedisStore::Open(options_.redisUrl);
    if (!redis) return engine::Error{"Redis: " + redis.error()};
    auto subscription = RedisSubscription::Open(options_.redisUrl, kLobbyChannel);
    if (!subscription) return engine::Error{"Redis: " + subscription.error()};
    redis_ = redis->get();
    store_ = std::move(*redis);
    subscription_ = std::move(*subscription);
    notes_ = std::make_unique<asio::posix::stream_descriptor>(io_, ::dup(subscription_->Fd()));
  }
  core_ = std::make_unique<online::ServiceCore>(
      *store_, [this](ConnectionId to, online::Envelope envelope) { Deliver(to, envelope); },
      [](std::string_view) { return RandomHex(); });
  core_->SetSeasons(options_.seasons);
  core_->onLobbyChanged = [this](const online::Lobby& lobby) {
    if (redis_) redis_->Publish(kLobbyChannel, engine::ToJson(LobbyChangeNote{serverId_, lobby.id}));
  };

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
  if (notes_) ReadNotes();
  return {};
}

void LobbyServer::Impl::Accept() {
  acceptor_.async_accept(io_, [this](beast::error_code error, tcp::socket socket) {
    if (stopped_) return;
    if (!error) {
      beast::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      auto session = std::make_shared<Session>(*this, std::move(socket), nextId_++);
      sessions_[session->Id()] = session;
      session->Start();
    }
    Accept();
  });
}

void LobbyServer::Impl::Receive(Session& session, std::string_view text) {
  if (!session.Allow())
    return session.Refuse(RequestIdOf(text), online::OnlineResult::RateLimited, "too many messages");
  auto request = ParseRequest(text);
  if (!request) return session.Refuse(RequestIdOf(text), online::OnlineResult::InvalidParameters, request.error());
  core_->Handle(session.Id(), *request);
}

void LobbyServer::Impl::Deliver(ConnectionId to, const online::Envelope& envelope) {
  if (auto it = sessions_.find(to); it != sessions_.end()) it->second->Write(engine::ToJson(envelope));
}

void LobbyServer::Impl::Dropped(ConnectionId id) {
  // The session may be the one whose handler runs: keep it alive to the end of the handler.
  auto it = sessions_.find(id);
  if (it == sessions_.end()) return;
  std::shared_ptr<Session> keep = it->second;
  sessions_.erase(it);
  // Its users leave their lobbies, also when the server stops: a store shared with other servers
  // keeps no member whose connection is gone.
  core_->Disconnect(id, true);
}

void LobbyServer::Impl::ReadNotes() {
  notes_->async_wait(asio::posix::stream_descriptor::wait_read, [this](beast::error_code error) {
    if (error || stopped_) return;
    bool open = subscription_->Read([this](const std::string& text) {
      auto note = engine::FromJson<LobbyChangeNote>(text);
      if (!note) return engine::Log::Warning("Redis: a lobby note that is not one: " + note.error());
      if (note->server == serverId_) return;
      if (auto lobby = store_->FindLobby(note->lobbyId)) core_->NotifyMembers(*lobby);
    });
    if (!open) return engine::Log::Error("Redis: the subscription to other servers' lobby changes is lost");
    ReadNotes();
  });
}

void LobbyServer::Impl::Stop() {
  if (stopped_) return;
  stopped_ = true;
  beast::error_code ignored;
  acceptor_.close(ignored);
  if (notes_) notes_->close(ignored);
  auto sessions = sessions_;
  for (auto& [id, session] : sessions) session->Close();
  io_.stop();
}

LobbyServer::LobbyServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
LobbyServer::~LobbyServer() = default;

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

std::optional<online::Lobby> LobbyServer::FindLobby(const std::string& lobbyId) {
  std::promise<std::optional<online::Lobby>> found;
  asio::post(impl_->io_, [&] { found.set_value(impl_->store_->FindLobby(lobbyId)); });
  return found.get_future().get();
}

}  // namespace lobby
