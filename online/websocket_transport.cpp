#include "online/websocket_transport.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "engine/json.h"
#include "engine/log.h"
#include "online/lobby_address.h"

namespace online {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Messages from the service are as capped as those to it, with room for a lobby of full members.
constexpr std::size_t kMaxIncomingBytes = std::size_t{4} << 20;
constexpr auto kConnectTimeout = std::chrono::seconds(10);

class WebSocketTransport : public Transport {
 public:
  explicit WebSocketTransport(const std::string& url)
      : work_(asio::make_work_guard(io_)), resolver_(io_), socket_(io_) {
    auto address = ParseLobbyAddress(url);
    if (!address) {
      warnings_.push_back("Online service address is not ws://HOST:PORT: " + url);
      failed_ = true;
    } else {
      address_ = *address;
      asio::post(io_, [this] { Resolve(); });
    }
    thread_ = std::thread([this] { io_.run(); });
  }

  ~WebSocketTransport() override {
    asio::post(io_, [this] {
      closing_ = true;
      beast::error_code ignored;
      resolver_.cancel();
      beast::get_lowest_layer(socket_).socket().shutdown(tcp::socket::shutdown_both, ignored);
      beast::get_lowest_layer(socket_).close();
      work_.reset();
    });
    thread_.join();
  }

  void Send(const Request& request) override {
    std::string text = engine::ToJson(request);
    asio::post(io_, [this, id = request.id, text = std::move(text)]() mutable {
      if (failed_) {
        Refuse(id);
        return;
      }
      pending_.insert(id);
      outbox_.push_back(std::move(text));
      if (open_) Write();
    });
  }

  void Poll(std::vector<Envelope>& arrived) override {
    std::vector<std::string> warnings;
    {
      std::lock_guard lock(mutex_);
      for (auto& envelope : inbox_) arrived.push_back(std::move(envelope));
      inbox_.clear();
      warnings.swap(warnings_);
    }
    for (const auto& warning : warnings) engine::Log::Warning(warning);
  }

 private:
  void Resolve() {
    resolver_.async_resolve(address_.host, std::to_string(address_.port),
                            [this](beast::error_code error, const tcp::resolver::results_type& results) {
                              if (error) return Fail("resolve", error);
                              Connect(results);
                            });
  }

  void Connect(const tcp::resolver::results_type& results) {
    beast::get_lowest_layer(socket_).expires_after(kConnectTimeout);
    beast::get_lowest_layer(socket_).async_connect(results, [this](beast::error_code error, const tcp::endpoint&) {
      if (error) return Fail("connect", error);
      beast::error_code ignored;
      beast::get_lowest_layer(socket_).socket().set_option(tcp::no_delay(true), ignored);
      socket_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
      socket_.read_message_max(kMaxIncomingBytes);
      socket_.text(true);
      const std::string path = address_.path.empty() ? "/" : address_.path;
      socket_.async_handshake(address_.HostAndPort(), path, [this](beast::error_code failure) {
        beast::get_lowest_layer(socket_).expires_never();
        if (failure) return Fail("handshake", failure);
        open_ = true;
        Read();
        Write();
      });
    });
  }

  void Read() {
    socket_.async_read(incoming_, [this](beast::error_code error, std::size_t) {
      if (error) return Fail("read", error);
      std::string text = beast::buffers_to_string(incoming_.data());
      incoming_.consume(incoming_.size());
      auto envelope = engine::FromJson<Envelope>(text);
      if (!envelope) {
        Warn("Online service sent a message that is not one: " + envelope.error());
      } else {
        if (!envelope->isNotification) pending_.erase(envelope->response.id);
        std::lock_guard lock(mutex_);
        inbox_.push_back(std::move(*envelope));
      }
      Read();
    });
  }

  void Write() {
    if (writing_ || outbox_.empty() || failed_) return;
    writing_ = true;
    socket_.async_write(asio::buffer(outbox_.front()), [this](beast::error_code error, std::size_t) {
      writing_ = false;
      if (error) return Fail("write", error);
      outbox_.pop_front();
      Write();
    });
  }

  // Every call still waiting, and every later one, is answered with NoConnection.
  void Fail(const char* step, const beast::error_code& error) {
    if (failed_) return;
    failed_ = true;
    open_ = false;
    if (!closing_) Warn(std::string("Online service connection lost (") + step + "): " + error.message());
    outbox_.clear();
    for (std::uint64_t id : pending_) Refuse(id);
    pending_.clear();
    beast::error_code ignored;
    beast::get_lowest_layer(socket_).socket().close(ignored);
  }

  // Logged on the game's thread, by Poll.
  void Warn(std::string text) {
    std::lock_guard lock(mutex_);
    warnings_.push_back(std::move(text));
  }

  void Refuse(std::uint64_t id) {
    Envelope envelope;
    envelope.response.id = id;
    envelope.response.result = OnlineResult::NoConnection;
    std::lock_guard lock(mutex_);
    inbox_.push_back(std::move(envelope));
  }

  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  tcp::resolver resolver_;
  websocket::stream<beast::tcp_stream> socket_;
  std::thread thread_;
  LobbyAddress address_;
  // The transport's thread alone touches these.
  beast::flat_buffer incoming_;
  std::deque<std::string> outbox_;
  std::set<std::uint64_t> pending_;
  bool open_ = false;
  bool writing_ = false;
  bool failed_ = false;
  bool closing_ = false;
  // Shared with the game's thread.
  std::mutex mutex_;
  std::vector<Envelope> inbox_;
  std::vector<std::string> warnings_;
};

}  // namespace

std::unique_ptr<Transport> MakeWebSocketTransport(const std::string& url) {
  return std::make_unique<WebSocketTransport>(url);
}

}  // namespace online
