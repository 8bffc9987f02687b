#pragma once
// What the lobby server's tests stand on: a server serving on a thread of its own, a game that
// meets others through it (its own world, client and matchmaking), a raw WebSocket client that
// sends whatever it likes, and a Redis server of the test's own.
#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/testing/log_capture.h"
#include "engine/world.h"
#include "online/join_lobby.h"
#include "online/online_services.h"
#include "online/websocket_transport.h"
#include "server/lobby_server.h"

namespace lobby::testing {

// A lobby server on a free loopback port, serving on its own thread while the test runs.
class ServerThread {
 public:
  explicit ServerThread(ServerOptions options = {}) : server_(std::move(options)) {
    auto started = server_.Start();
    EXPECT_TRUE(started.ok()) << started.error();
    if (started) thread_ = std::thread([this] { server_.Run(); });
  }
  ~ServerThread() { Stop(); }
  void Stop() {
    if (!thread_.joinable()) return;
    server_.Stop();
    thread_.join();
  }
  std::string Url() const { return "ws://" + server_.Address(); }
  LobbyServer& server() { return server_; }

 private:
  LobbyServer server_;
  std::thread thread_;
};

// Calls `step` until `done` holds or five seconds of real time pass (the bound of a test that
// failed, not a speed target); whether it held.
inline bool RunUntil(const std::function<void()>& step, const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// One game on the network: its world, its client over a WebSocket, its matchmaking and its log.
struct NetworkGame {
  NetworkGame(const std::string& url, const std::string& device, const std::string& name) {
    engine::WorldScope scope(world);
    logs = std::make_unique<engine::testing::LogCapture>();
    object = world.CreateGameObject("Online");
    services = object->AddComponent<online::OnlineServicesManager>();
    services->SetClient(std::make_unique<online::OnlineClient>(online::MakeWebSocketTransport(url), device));
    join = object->AddComponent<online::EosJoinLobby>();
    client().CreateDeviceId("PC", nullptr);
    client().Login(name, [this](const online::Response& r) {
      if (r.result == online::OnlineResult::InvalidUser) client().CreateUser(r.continuanceToken, nullptr);
    });
  }
  ~NetworkGame() {
    engine::WorldScope scope(world);
    object = nullptr;
    services = nullptr;
    join = nullptr;
    logs.reset();
  }
  online::OnlineClient& client() { return *services->client(); }
  void Tick() {
    engine::WorldScope scope(world);
    world.Tick(1.f / 60.f);
  }
  template <class F>
  void Do(F action) {
    engine::WorldScope scope(world);
    action(*join);
  }
  bool Logged(const std::string& text) const { return logs->Has(engine::LogType::Log, text); }
  const online::Attribute* Own(const std::string& key) {
    const online::Lobby* lobby = client().CurrentLobby();
    const online::LobbyMember* me = lobby ? lobby->FindMember(client().UserId()) : nullptr;
    return me ? me->Find(key) : nullptr;
  }

  engine::World world;
  std::unique_ptr<engine::testing::LogCapture> logs;
  engine::GameObject* object = nullptr;
  online::OnlineServicesManager* services = nullptr;
  online::EosJoinLobby* join = nullptr;
};

inline bool Frames(const std::vector<NetworkGame*>& games, const std::function<bool()>& done) {
  return RunUntil(
      [&] {
        for (auto* game : games) game->Tick();
      },
      done);
}

// A WebSocket client that sends any text and reads the answers as they come, blocking.
class RawClient {
 public:
  // `expectConnected` false: a client the server may turn away (Connected says). A receive buffer
  // of some bytes makes a client whose reading stops stall soon.
  explicit RawClient(const std::string& url, bool expectConnected = true, int receiveBuffer = 0) : socket_(io_) {
    std::string address = url.substr(std::string_view("ws://").size());
    auto colon = address.rfind(':');
    boost::asio::ip::tcp::resolver resolver(io_);
    boost::beast::error_code error;
    auto results = resolver.resolve(address.substr(0, colon), address.substr(colon + 1), error);
    auto& tcp = boost::beast::get_lowest_layer(socket_).socket();
    if (!error && receiveBuffer > 0) {
      tcp.open(boost::asio::ip::tcp::v4(), error);
      if (!error) tcp.set_option(boost::asio::socket_base::receive_buffer_size(receiveBuffer), error);
      if (!error) tcp.connect(*results.begin(), error);
    } else if (!error) {
      boost::beast::get_lowest_layer(socket_).connect(results, error);
    }
    if (!error) socket_.handshake(address, "/", error);
    connected_ = !error;
    if (expectConnected) {
      EXPECT_FALSE(error) << error.message();
    }
    socket_.text(true);
    socket_.control_callback([this](boost::beast::websocket::frame_type kind, boost::beast::string_view) {
      if (kind == boost::beast::websocket::frame_type::pong) ++pongs;
    });
  }
  bool Connected() const { return connected_; }
  // The request's text as one message in frames of a few bytes, with a ping after the first.
  std::uint64_t SendInPieces(online::Request request, std::size_t pieceBytes) {
    request.id = nextId_++;
    request.sessionToken = token;
    const std::string text = engine::ToJson(request);
    boost::beast::error_code error;
    for (std::size_t at = 0; at < text.size() && !error; at += pieceBytes) {
      const std::size_t size = std::min(pieceBytes, text.size() - at);
      socket_.write_some(at + size == text.size(), boost::asio::buffer(text.data() + at, size), error);
      if (at == 0 && !error) socket_.ping({}, error);
    }
    EXPECT_FALSE(error) << error.message();
    return request.id;
  }
  void SendText(const std::string& text, bool binary = false) {
    socket_.binary(binary);
    boost::beast::error_code error;
    socket_.write(boost::asio::buffer(text), error);
    socket_.text(true);
    EXPECT_FALSE(error) << error.message();
  }
  std::uint64_t Send(online::Request request) {
    request.id = nextId_++;
    request.sessionToken = token;
    SendText(engine::ToJson(request));
    return request.id;
  }
  // The next envelope, or none when the connection closed (or nothing came within `wait`).
  std::optional<online::Envelope> Next(std::chrono::milliseconds wait = std::chrono::seconds(30)) {
    boost::beast::flat_buffer buffer;
    boost::beast::error_code error;
    bool done = false;
    socket_.async_read(buffer, [&](boost::beast::error_code e, std::size_t) {
      error = e;
      done = true;
    });
    io_.restart();
    io_.run_for(wait);
    if (!done) {
      // Nothing came in time: the read is given up, and so is the connection.
      boost::beast::get_lowest_layer(socket_).cancel();
      io_.restart();
      io_.run();
      return std::nullopt;
    }
    if (error) return std::nullopt;
    auto envelope = engine::FromJson<online::Envelope>(boost::beast::buffers_to_string(buffer.data()));
    EXPECT_TRUE(envelope.ok()) << envelope.error();
    if (!envelope) return std::nullopt;
    return *envelope;
  }
  // The next answer, the notifications before it put aside.
  online::Response Answer() {
    while (auto envelope = Next()) {
      if (!envelope->isNotification) return envelope->response;
      notifications.push_back(envelope->notification);
    }
    ADD_FAILURE() << "the connection closed before an answer";
    return {};
  }
  online::Response Call(online::Request request) {
    Send(std::move(request));
    return Answer();
  }
  // The next notification whose lobby passes `wanted`, within `wait`; the others are skipped.
  std::optional<online::Lobby> Heard(const std::function<bool(const online::Lobby&)>& wanted,
                                     std::chrono::milliseconds wait) {
    auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      auto envelope = Next(left);
      if (!envelope) return std::nullopt;
      if (envelope->isNotification && wanted(envelope->notification.lobby)) return envelope->notification.lobby;
    }
  }
  // Signs in with a new device id, as a game does.
  void SignIn(const std::string& device, const std::string& name) {
    online::Request create;
    create.operation = online::Operation::CreateDeviceId;
    create.deviceId = device;
    EXPECT_EQ(Call(create).result, online::OnlineResult::Success);
    online::Request login;
    login.operation = online::Operation::Login;
    login.deviceId = device;
    login.displayName = name;
    online::Response continuance = Call(login);
    online::Request user;
    user.operation = online::Operation::CreateUser;
    user.continuanceToken = continuance.continuanceToken;
    online::Response signedIn = Call(user);
    EXPECT_EQ(signedIn.result, online::OnlineResult::Success);
    token = signedIn.sessionToken;
    userId = signedIn.userId;
  }

  std::string token;
  std::string userId;
  std::vector<online::Notification> notifications;
  int pongs = 0;  // answers to pings, heard while reading

 private:
  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> socket_;
  std::uint64_t nextId_ = 1;
  bool connected_ = false;
};

// A request of the operation, with its lobby when given.
inline online::Request Of(online::Operation operation, const std::string& lobbyId = {}) {
  online::Request request;
  request.operation = operation;
  request.lobbyId = lobbyId;
  return request;
}

// The owner makes a lobby in the bucket, each other searches it and joins; the lobby's id.
inline std::string Meet(RawClient& owner, const std::vector<RawClient*>& others, std::uint32_t maxMembers = 2,
                        const std::string& bucket = "random") {
  online::Request create = Of(online::Operation::CreateLobby);
  create.bucketId = bucket;
  create.maxMembers = maxMembers;
  std::string lobbyId = owner.Call(create).lobby.id;
  EXPECT_FALSE(lobbyId.empty());
  for (RawClient* other : others) {
    online::Request search = Of(online::Operation::SearchLobbies);
    search.bucketId = bucket;
    other->Call(search);
    EXPECT_EQ(other->Call(Of(online::Operation::JoinLobby, lobbyId)).result, online::OnlineResult::Success);
  }
  return lobbyId;
}

}  // namespace lobby::testing
