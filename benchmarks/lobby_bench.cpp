// The lobby server under load: 1,000 simulated games on loopback sign in, match in pairs through
// the random bucket (search, join or create and wait, back to search after a wait without a
// join) and write attributes. Reported: lobbies matched per second (sign-in included) and the
// 99th percentile of the notification latency (from a member's attribute write to the other
// member hearing it), with one server and with two on one Redis.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/json.h"
#include "online/protocol/messages.h"
#include "server/lobby_server.h"
#include "server/local_redis.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using online::Envelope;
using online::OnlineResult;
using online::Operation;
using online::Request;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 1000;
constexpr int kWrites = 4;  // attribute writes of each member once matched
// A wait alone lasts 200 to 400 ms, unlike the waits of others begun at the same time.
constexpr int kWaitAloneMs = 200;

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// What the games of one thread saw.
struct Run {
  std::atomic<int>* matched = nullptr;   // lobbies full and hidden, of every thread
  std::atomic<int>* finished = nullptr;  // members done writing, of every thread
  std::vector<double> latencies;  // milliseconds
  bool failed = false;
  std::string why;  // the first failure
};

class SimulatedGame : public std::enable_shared_from_this<SimulatedGame> {
 public:
  SimulatedGame(asio::io_context& io, Run& run, int index) : socket_(io), timer_(io), run_(&run), index_(index) {}

  void Start(const tcp::endpoint& server) {
    beast::get_lowest_layer(socket_).async_connect(server, [self = shared_from_this()](beast::error_code error) {
      if (error) return self->Fail(error.message());
      beast::error_code ignored;
      beast::get_lowest_layer(self->socket_).socket().set_option(tcp::no_delay(true), ignored);
      self->socket_.text(true);
      self->socket_.async_handshake("127.0.0.1", "/", [self](beast::error_code failure) {
        if (failure) return self->Fail(failure.message());
        self->Read();
        Request create;
        create.operation = Operation::CreateDeviceId;
        create.deviceId = "bench-" + std::to_string(self->index_) + "-" + std::to_string(Now());
        self->device_ = create.deviceId;
        self->Send(create);
      });
    });
  }

  void Close() {
    closed_ = true;
    beast::error_code ignored;
    timer_.cancel();
    beast::get_lowest_layer(socket_).socket().close(ignored);
  }

 private:
  enum class Phase { SignIn, Search, Join, Create, Wait, Leave, Hide, Matched };

  void Fail(const std::string& why) {
    if (!closed_ && !run_->failed) {
      run_->failed = true;
      run_->why = why;
    }
    closed_ = true;
  }

  void Send(Request request) {
    request.id = nextId_++;
    request.sessionToken = token_;
    operations_[request.id] = request.operation;
    outbox_.push_back(engine::ToJson(request));
    Write();
  }

  void Write() {
    if (writing_ || outbox_.empty()) return;
    writing_ = true;
    socket_.async_write(asio::buffer(outbox_.front()),
                        [self = shared_from_this()](beast::error_code error, std::size_t) {
                          self->writing_ = false;
                          if (error) return self->Fail(error.message());
                          self->outbox_.pop_front();
                          self->Write();
                        });
  }

  void Read() {
    socket_.async_read(incoming_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return self->Fail(error.message());
      auto envelope = engine::FromJson<Envelope>(beast::buffers_to_string(self->incoming_.data()));
      self->incoming_.consume(self->incoming_.size());
      if (envelope) self->Handle(*envelope);
      self->Read();
    });
  }

  void Search() {
    phase_ = Phase::Search;
    Request search;
    search.operation = Operation::SearchLobbies;
    search.bucketId = "random";
    search.maxResults = 10;
    Send(search);
  }

  void Handle(const Envelope& envelope) {
    if (envelope.isNotification) return Heard(envelope.notification.lobby);
    const online::Response& r = envelope.response;
    auto operation = operations_.find(r.id);
    if (operation == operations_.end()) return;
    Operation op = operation->second;
    operations_.erase(operation);
    if (r.result == OnlineResult::RateLimited) return Fail("rate limited");
    switch (op) {
      case Operation::CreateDeviceId: {
        Request login;
        login.operation = Operation::Login;
        login.deviceId = device_;
        login.displayName = "Game " + std::to_string(index_);
        return Send(login);
      }
      case Operation::Login: {
        Request user;
        user.operation = Operation::CreateUser;
        user.continuanceToken = r.continuanceToken;
        return Send(user);
      }
      case Operation::CreateUser:
        token_ = r.sessionToken;
        userId_ = r.userId;
        return Search();
      case Operation::SearchLobbies: {
        std::vector<const online::Lobby*> open;
        for (const auto& lobby : r.lobbies)
          if (!lobby.IsFull() && lobby.ownerId != userId_) open.push_back(&lobby);
        if (open.empty()) {
          phase_ = Phase::Create;
          Request create;
          create.operation = Operation::CreateLobby;
          create.bucketId = "random";
          create.maxMembers = 2;
          return Send(create);
        }
        phase_ = Phase::Join;
        Request join;
        join.operation = Operation::JoinLobby;
        join.lobbyId = open[random_() % open.size()]->id;
        return Send(join);
      }
      case Operation::JoinLobby:
        if (r.result != OnlineResult::Success) return Search();
        lobbyId_ = r.lobby.id;
        phase_ = Phase::Wait;  // for the owner to hide the lobby
        return Heard(r.lobby);
      case Operation::CreateLobby:
        if (r.result != OnlineResult::Success) return Fail("create: " + online::ResultName(r.result));
        lobbyId_ = r.lobby.id;
        return WaitAlone();
      case Operation::LeaveLobby:
        lobbyId_.clear();
        return Search();
      case Operation::ModifyLobby:
        ++*run_->matched;
        return StartWriting();
      case Operation::SetMemberAttribute:
        if (++written_ < kWrites) return WriteAttribute();
        ++*run_->finished;
        return;
      default:
        return;
    }
  }

  // Alone in an own lobby: wait for a member, and search again when none comes.
  void WaitAlone() {
    phase_ = Phase::Wait;
    timer_.expires_after(std::chrono::milliseconds(kWaitAloneMs + (index_ * 37 + waits_++ * 101) % kWaitAloneMs));
    timer_.async_wait([self = shared_from_this()](beast::error_code error) {
      if (error || self->phase_ != Phase::Wait || self->lobbyId_.empty()) return;
      self->phase_ = Phase::Leave;
      Request leave;
      leave.operation = Operation::LeaveLobby;
      leave.lobbyId = self->lobbyId_;
      self->Send(leave);
    });
  }

  void Heard(const online::Lobby& lobby) {
    if (lobby.id != lobbyId_) return;
    if (phase_ == Phase::Wait) {
      bool owner = lobby.ownerId == userId_;
      if (owner && lobby.members.size() == 2) {
        timer_.cancel();
        phase_ = Phase::Hide;
        Request hide;
        hide.operation = Operation::ModifyLobby;
        hide.lobbyId = lobbyId_;
        hide.permission = online::LobbyPermission::InviteOnly;
        return Send(hide);
      }
      if (!owner && lobby.permission == online::LobbyPermission::InviteOnly && lobby.members.size() == 2)
        return StartWriting();
      if (owner && lobby.members.size() == 1 && timer_.expiry() < Clock::now()) return WaitAlone();  // its owner left
      return;
    }
    if (phase_ != Phase::Matched) return;
    for (const auto& member : lobby.members) {
      if (member.userId == userId_) continue;
      const online::Attribute* sent = member.Find("T");
      if (sent && sent->asInt64 != lastHeard_) {
        lastHeard_ = sent->asInt64;
        run_->latencies.push_back(static_cast<double>(Now() - sent->asInt64) / 1e6);
      }
    }
  }

  void StartWriting() {
    phase_ = Phase::Matched;
    WriteAttribute();
  }

  void WriteAttribute() {
    Request write;
    write.operation = Operation::SetMemberAttribute;
    write.lobbyId = lobbyId_;
    write.attribute = online::Attribute::Int64("T", Now());
    Send(write);
  }

  websocket::stream<beast::tcp_stream> socket_;
  asio::steady_timer timer_;
  Run* run_;
  int index_;
  beast::flat_buffer incoming_;
  std::deque<std::string> outbox_;
  std::map<std::uint64_t, Operation> operations_;
  std::string device_;
  std::string token_;
  std::string userId_;
  std::string lobbyId_;
  std::uint64_t nextId_ = 1;
  std::int64_t lastHeard_ = 0;
  Phase phase_ = Phase::SignIn;
  int written_ = 0;
  int waits_ = 0;
  std::minstd_rand random_{static_cast<unsigned>(index_) + 1};
  bool writing_ = false;
  bool closed_ = false;
};

constexpr int kGameThreads = 4;

// One run of every game against the servers, the games spread over a few threads; false when it
// failed or took over a minute.
bool Play(const std::vector<std::uint16_t>& ports, std::vector<double>& latencies, int& matched, double& seconds,
          std::string& why) {
  std::atomic<int> lobbies{0};
  std::atomic<int> finished{0};
  std::atomic<bool> failed{false};
  std::vector<Run> runs(kGameThreads);
  std::vector<std::thread> threads;
  auto start = Clock::now();
  auto deadline = start + std::chrono::minutes(1);
  for (int t = 0; t < kGameThreads; ++t)
    threads.emplace_back([&, t] {
      Run& run = runs[static_cast<std::size_t>(t)];
      run.matched = &lobbies;
      run.finished = &finished;
      asio::io_context io;
      std::vector<std::shared_ptr<SimulatedGame>> games;
      for (int i = t; i < kClients; i += kGameThreads) {
        auto game = std::make_shared<SimulatedGame>(io, run, i);
        auto port = ports[static_cast<std::size_t>(i) % ports.size()];
        game->Start(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        games.push_back(game);
      }
      while (finished < kClients && !failed && Clock::now() < deadline) {
        io.run_for(std::chrono::milliseconds(5));
        if (run.failed) failed = true;
      }
      for (auto& game : games) game->Close();
      io.run_for(std::chrono::milliseconds(20));
    });
  while (finished < kClients && !failed && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  seconds = std::chrono::duration<double>(Clock::now() - start).count();
  bool done = finished == kClients && !failed;
  for (auto& thread : threads) thread.join();
  matched = lobbies;
  for (auto& run : runs) {
    latencies.insert(latencies.end(), run.latencies.begin(), run.latencies.end());
    if (why.empty()) why = run.why;
  }
  if (!done)
    why = std::to_string(matched) + " lobbies, " + std::to_string(finished.load()) + " members done" +
          (why.empty() ? "" : ", failed: " + why);
  return done;
}

void Measure(benchmark::State& state, int servers, bool redis) {
  std::unique_ptr<lobby::LocalRedis> store;
  if (redis) {
    if (lobby::LocalRedis::FindProgram().empty()) return state.SkipWithError("redis-server is not installed");
    store = std::make_unique<lobby::LocalRedis>();
    if (!store->Ready()) return state.SkipWithError("redis-server did not start");
  }
  double matchedPerSecond = 0;
  double p99 = 0;
  for (auto _ : state) {
    std::vector<std::unique_ptr<lobby::LobbyServer>> running;
    std::vector<std::thread> threads;
    std::vector<std::uint16_t> ports;
    for (int i = 0; i < servers; ++i) {
      lobby::ServerOptions options;
      if (store) options.redisUrl = store->Url();
      options.messagesPerSecond = 1000;
      options.burst = 1000;
      auto server = std::make_unique<lobby::LobbyServer>(options);
      if (auto started = server->Start(); !started) return state.SkipWithError(started.error().c_str());
      ports.push_back(server->Port());
      threads.emplace_back([s = server.get()] { s->Run(); });
      running.push_back(std::move(server));
    }
    std::vector<double> latencies;
    int matched = 0;
    double seconds = 0;
    std::string why;
    bool done = Play(ports, latencies, matched, seconds, why);
    for (auto& server : running) server->Stop();
    for (auto& thread : threads) thread.join();
    if (!done) {
      why = "the games did not all match and write within a minute: " + why;
      return state.SkipWithError(why.c_str());
    }
    state.SetIterationTime(seconds);
    matchedPerSecond = matched / seconds;
    std::sort(latencies.begin(), latencies.end());
    if (!latencies.empty()) p99 = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
  }
  state.counters["lobbies_per_second"] = matchedPerSecond;
  state.counters["p99_notification_ms"] = p99;
}

void BM_LobbyOneServer(benchmark::State& state) { Measure(state, 1, false); }
void BM_LobbyTwoServersOnRedis(benchmark::State& state) { Measure(state, 2, true); }
BENCHMARK(BM_LobbyOneServer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LobbyTwoServersOnRedis)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
