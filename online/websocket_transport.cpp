/*
 * Carries requests and answers between the game's thread and a WebSocket that lives on a thread of
 * its own. Send posts work to that thread, which writes queued texts one at a time and reads
 * messages in a loop; answers and warnings go back through lists under a mutex, which Poll
 * empties. The link goes from Down through Connecting to Open, and any failure passes through
 * Fail, which refuses the waiting calls and schedules a new attempt. A generation number ties each
 * network handler to its connection, so late handlers of an earlier one drop out.
 */
#include "online/websocket_transport.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <mutex>
#include <optional>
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
// One deadline for the TCP connect and the handshake together; name resolution comes before it
// starts.
constexpr auto kConnectTimeout = std::chrono::seconds(10);

class WebSocketTransport : public Transport {
 public:
  // The thread starts last, so the address, invalid_ and the first warning are written before any
  // handler can run. With a bad address the thread runs all the same, since Send needs it to
  // refuse calls.
  WebSocketTransport(const std::string& url, ReconnectPauses pauses)
      : work_(asio::make_work_guard(io_)), resolver_(io_), retry_(io_), pauses_(pauses), pause_(pauses.first) {
    auto address = ParseLobbyAddress(url);
    if (!address) {
      warnings_.push_back("Online service address is not ws://HOST:PORT: " + url);
      invalid_ = true;
    } else {
      address_ = *address;
      asio::post(io_, [this] { Attempt(); });
    }
    thread_ = std::thread([this] { io_.run(); });
  }

  // The closing work is posted because the socket and timers belong to the transport's thread.
  // Without the reset of work_, run() would not return and join would wait forever.
  ~WebSocketTransport() override {
    asio::post(io_, [this] {
      closing_ = true;
      ++generation_;
      resolver_.cancel();
      retry_.cancel();
      Close();
      work_.reset();
    });
    thread_.join();
  }

  // The request is turned into text on the caller's thread, so nothing refers to it after the call
  // returns. While the link is Connecting the text just queues, and the handshake's Write sends
  // it.
  void Send(const Request& request) override {
    std::string text = engine::ToJson(request);
    asio::post(io_, [this, id = request.id, text = std::move(text)]() mutable {
      if (invalid_) {
        Refuse(id);
        return;
      }
      // The id stays here until its answer arrives or the connection fails. This is a set, so ids
      // must differ among waiting calls: two alike would get one refusal.
      pending_.insert(id);
      outbox_.push_back(std::move(text));
      if (link_ == Link::Open) Write();
      // A call made while the connection is down tries it again at once.
      if (link_ == Link::Down) Attempt();
    });
  }

  void Poll(std::vector<Envelope>& arrived) override {
    std::vector<std::string> warnings;
    {
      // The lock covers just the hand-over; logging happens after it, so the transport's thread
      // does not wait for the log.
      std::lock_guard lock(mutex_);
      for (auto& envelope : inbox_) arrived.push_back(std::move(envelope));
      inbox_.clear();
      warnings.swap(warnings_);
    }
    for (const auto& warning : warnings) engine::Log::Warning(warning);
  }

  // Reading clears the flag, so several losses between two calls are told as one.
  bool TakeConnectionLost() override { return lost_.exchange(false); }

 private:
  enum class Link { Connecting, Open, Down };

  // A new connection: resolve, connect, hand-shake. Handlers of an older one find the generation
  // moved on and do nothing.
  void Attempt() {
    if (closing_ || link_ == Link::Connecting || link_ == Link::Open) return;
    retry_.cancel();
    link_ = Link::Connecting;
    const std::uint64_t generation = ++generation_;
    socket_.emplace(io_);
    // Bytes left from a message cut off on the old connection would otherwise run into the first
    // new one.
    incoming_.consume(incoming_.size());
    resolver_.async_resolve(address_.host, std::to_string(address_.port),
                            [this, generation](beast::error_code error, const tcp::resolver::results_type& results) {
                              if (generation != generation_) return;
                              if (error) return Fail("resolve", error);
                              Connect(results, generation);
                            });
  }

  void Connect(const tcp::resolver::results_type& results, std::uint64_t generation) {
    beast::get_lowest_layer(*socket_).expires_after(kConnectTimeout);
    beast::get_lowest_layer(*socket_).async_connect(
        results, [this, generation](beast::error_code error, const tcp::endpoint&) {
          if (generation != generation_) return;
          if (error) return Fail("connect", error);
          beast::error_code ignored;
          beast::get_lowest_layer(*socket_).socket().set_option(tcp::no_delay(true), ignored);
          socket_->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
          socket_->read_message_max(kMaxIncomingBytes);
          socket_->text(true);
          const std::string path = address_.path.empty() ? "/" : address_.path;
          socket_->async_handshake(address_.HostAndPort(), path, [this, generation](beast::error_code failure) {
            if (generation != generation_) return;
            // The deadline set before connecting still applies here; left on, it would end an open
            // connection that is merely quiet.
            beast::get_lowest_layer(*socket_).expires_never();
            if (failure) return Fail("handshake", failure);
            if (lostBefore_) Warn("Online service connection is back.");
            lostBefore_ = false;
            // Open has to be set before Write, which does nothing in another state.
            link_ = Link::Open;
            pause_ = pauses_.first;
            Read(generation);
            Write();
          });
        });
  }

  void Read(std::uint64_t generation) {
    socket_->async_read(incoming_, [this, generation](beast::error_code error, std::size_t) {
      if (generation != generation_) return;
      if (error) return Fail("read", error);
      std::string text = beast::buffers_to_string(incoming_.data());
      // async_read appends to the buffer, so the message must be taken out before the next read.
      // An unreadable message is warned about and reading goes on.
      incoming_.consume(incoming_.size());
      auto envelope = engine::FromJson<Envelope>(text);
      if (!envelope) {
        Warn("Online service sent a message that is not one: " + envelope.error());
      } else {
        // An answered call leaves the waiting set, or a later failure would answer it a second
        // time.
        if (!envelope->isNotification) pending_.erase(envelope->response.id);
        std::lock_guard lock(mutex_);
        inbox_.push_back(std::move(*envelope));
      }
      Read(generation);
    });
  }

  void Write() {
    // The stream allows one write at a time. The text stays at the front of the deque until it is
    // written, and calls queued meanwhile do not move it.
    if (writing_ || outbox_.empty() || link_ != Link::Open) return;
    writing_ = true;
    const std::uint64_t generation = generation_;
    socket_->async_write(asio::buffer(outbox_.front()), [this, generation](beast::error_code error, std::size_t) {
      if (generation != generation_) return;
      writing_ = false;
      if (error) return Fail("write", error);
      outbox_.pop_front();
      Write();
    });
  }

  // Every call waiting is answered with NoConnection; a connection that was open is told lost
  // once; the next attempt comes after the pause, which doubles up to its longest.
  void Fail(const char* step, const beast::error_code& error) {
    const bool wasOpen = link_ == Link::Open;
    link_ = Link::Down;
    writing_ = false;
    // When the read and the write of one connection both fail, the second finds the number
    // changed, so the loss is handled once.
    ++generation_;
    Close();
    // Refused calls must not go out on the next connection, as their callers are told they failed.
    outbox_.clear();
    for (std::uint64_t id : pending_) Refuse(id);
    pending_.clear();
    if (closing_) return;
    if (wasOpen) {
      lost_ = true;
      Warn(std::string("Online service connection lost (") + step + "): " + error.message());
    } else if (!lostBefore_) {
      Warn(std::string("Online service cannot be reached (") + step + "): " + error.message());
    }
    lostBefore_ = true;
    retry_.expires_after(pause_);
    // With the default pauses, failures in a row wait 500, 1000, 2000, 4000, 8000 and then 15000
    // ms, as 16000 is capped. A completed handshake sets it back to 500.
    pause_ = std::min(pause_ * 2, pauses_.longest);
    retry_.async_wait([this](beast::error_code cancelled) {
      // The timer may have fired just before it was cancelled; the link check stops such a late
      // handler once another attempt is under way.
      if (!cancelled && link_ == Link::Down) Attempt();
    });
  }

  // Drops the TCP connection without a WebSocket closing handshake. The stream object stays until
  // Attempt replaces it, and errors are ignored because the socket may not be connected.
  void Close() {
    if (!socket_) return;
    beast::error_code ignored;
    beast::get_lowest_layer(*socket_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(*socket_).socket().close(ignored);
  }

  // Logged on the game's thread, by Poll.
  void Warn(std::string text) {
    std::lock_guard lock(mutex_);
    warnings_.push_back(std::move(text));
  }

  // The refusal takes the same way as a real answer, so the caller gets it from Poll and not
  // inside Send.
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
  asio::steady_timer retry_;
  std::optional<websocket::stream<beast::tcp_stream>> socket_;
  std::thread thread_;
  LobbyAddress address_;
  const ReconnectPauses pauses_;
  // The transport's thread alone touches these.
  std::chrono::milliseconds pause_;
  beast::flat_buffer incoming_;
  std::deque<std::string> outbox_;
  std::set<std::uint64_t> pending_;
  Link link_ = Link::Down;
  std::uint64_t generation_ = 0;
  bool writing_ = false;
  bool invalid_ = false;
  bool closing_ = false;
  bool lostBefore_ = false;  // the last connection failed or was lost: its return is told
  // Shared with the game's thread.
  std::atomic<bool> lost_ = false;
  // Guards inbox_ and warnings_.
  std::mutex mutex_;
  std::vector<Envelope> inbox_;
  std::vector<std::string> warnings_;
};

}  // namespace

// Returns without waiting for a connection. A bad address gives no error here: it shows as a
// warning at the first Poll and as NoConnection for each call.
std::unique_ptr<Transport> MakeWebSocketTransport(const std::string& url, ReconnectPauses pauses) {
  return std::make_unique<WebSocketTransport>(url, pauses);
}

}  // namespace online
