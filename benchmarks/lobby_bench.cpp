// The lobby server under load, on loopback.
// - Matching: 1,000 simulated games sign in, match in pairs through the random bucket (search,
//   join or create and wait, back to search after a wait without a join) and write attributes.
//   Reported: lobbies matched per second (sign-in included) and the 99th percentile of the
//   notification latency (from a member's attribute write to the other member hearing it), with
//   one server and with two on one Redis.
// - Relaying: pairs already in their lobbies write moves (an attribute each) that the other
//   member hears, at a set rate or as fast as the servers answer. Reported: moves relayed per
//   second, the 99th percentile of a move's latency, the servers' processor time per move (and
//   Redis's), over one, two and four servers.
// - Idle: 10,000 connections signed in to a server of its own process; its memory per connection.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <charconv>
#include <chrono>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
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

// Games pair off two by two, and Play is done when finished equals this number, so it has to be
// even: with an odd count one game would never find a partner and the run would end at its
// deadline.
constexpr int kClients = 1000;
constexpr int kWrites = 4;  // attribute writes of each member once matched
// A wait alone lasts 200 to 400 ms, unlike the waits of others begun at the same time.
constexpr int kWaitAloneMs = 200;

// Nanoseconds of the steady clock, which has the same origin in every thread of this process. A
// timestamp written by one simulated game can therefore be subtracted from the time at which
// another, on another thread, hears it.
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

// One client driven by callbacks: each answer in Handle sends the next request, and each
// notification in Heard may move phase_ on. All its handlers run on the one thread that runs its
// io_context, so its fields need no lock. Every pending handler holds a shared_ptr to the game,
// which keeps the buffers alive until the handler has run.
class SimulatedGame : public std::enable_shared_from_this<SimulatedGame> {
 public:
  SimulatedGame(asio::io_context& io, Run& run, int index) : socket_(io), timer_(io), run_(&run), index_(index) {}

  // Connects, shakes hands and then has a read pending before the first request goes out. The
  // remaining sign-in steps are chained in Handle, where each answer supplies what the next
  // request needs.
  void Start(const tcp::endpoint& server) {
    beast::get_lowest_layer(socket_).async_connect(server, [self = shared_from_this()](beast::error_code error) {
      if (error) return self->Fail(error.message());
      beast::error_code ignored;
      // Without no_delay the system may hold back small messages to join them together, and that
      // delay would be measured as notification latency.
      beast::get_lowest_layer(self->socket_).socket().set_option(tcp::no_delay(true), ignored);
      self->socket_.text(true);
      self->socket_.async_handshake("127.0.0.1", "/", [self](beast::error_code failure) {
        if (failure) return self->Fail(failure.message());
        self->Read();
        Request create;
        create.operation = Operation::CreateDeviceId;
        // The time makes the name new in each run. With Redis the store outlives an iteration of
        // Measure, so the index alone would bring back the devices of the run before.
        create.deviceId = "bench-" + std::to_string(self->index_) + "-" + std::to_string(Now());
        self->device_ = create.deviceId;
        self->Send(create);
      });
    });
  }

  // closed_ is set before the socket closes, because closing makes the pending read finish with an
  // error, and Fail must not record that as a failure of the run.
  void Close() {
    closed_ = true;
    beast::error_code ignored;
    timer_.cancel();
    beast::get_lowest_layer(socket_).socket().close(ignored);
  }

 private:
  enum class Phase { SignIn, Search, Join, Create, Wait, Leave, Hide, Matched };

  // Only the first failure of a thread is kept, as later ones tend to follow from it. The thread's
  // loop in Play sees run_->failed and stops every thread.
  void Fail(const std::string& why) {
    if (!closed_ && !run_->failed) {
      run_->failed = true;
      run_->why = why;
    }
    closed_ = true;
  }

  // A response is matched to its request by id, so the operation is remembered under that id for
  // Handle to look up. The token is empty until CreateUser is answered.
  void Send(Request request) {
    request.id = nextId_++;
    request.sessionToken = token_;
    operations_[request.id] = request.operation;
    outbox_.push_back(engine::ToJson(request));
    Write();
  }

  // A websocket stream allows one write at a time, so further messages wait in outbox_. The front
  // string is the buffer being written and must stay in place until the handler pops it; pushing
  // at the back of a deque does not move it.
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

  // One read is pending at a time, and each handler starts the next. The buffer is emptied after
  // each message, since the next read would otherwise append to it. A message that does not parse
  // is skipped.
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

  // Notifications go to Heard; a response advances the game according to the operation it answers.
  // The entry is erased first, so a second answer with the same id is ignored.
  void Handle(const Envelope& envelope) {
    if (envelope.isNotification) return Heard(envelope.notification.lobby);
    const online::Response& r = envelope.response;
    auto operation = operations_.find(r.id);
    if (operation == operations_.end()) return;
    Operation op = operation->second;
    operations_.erase(operation);
    // A refused request is not repeated, so the game would stand still until the deadline; the run
    // is ended at once with the reason instead.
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
        // The token has to be stored before Search, because Send copies it into each request.
        token_ = r.sessionToken;
        userId_ = r.userId;
        return Search();
      case Operation::SearchLobbies: {
        std::vector<const online::Lobby*> open;
        // The answer may list lobbies that have filled or gone by the time the join arrives, so
        // this filter only narrows the choice and JoinLobby still has to cope with a refusal.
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
        // A random pick spreads the searching games over the open lobbies. If all took the first
        // one, one join would succeed and the others would have to search again.
        join.lobbyId = open[random_() % open.size()]->id;
        return Send(join);
      }
      case Operation::JoinLobby:
        // A failed join is ordinary, as another game may have taken the place, and leads back to
        // searching. A failed create has no such cause here and ends the run.
        if (r.result != OnlineResult::Success) return Search();
        // The id is set before Heard is called, because Heard drops lobbies with any other id. The
        // lobby in the answer is passed on as if it had been notified.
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
        // Only the owner sends ModifyLobby, so a pair adds one to the count, not two.
        ++*run_->matched;
        return StartWriting();
      case Operation::SetMemberAttribute:
        // The next write goes out when the last is answered, so a member has one write under way.
        // With kWrites at 4, StartWriting sends the first, the answers 1 to 3 each send another,
        // and the fourth answer counts the member as finished.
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
    // The length depends on the game and on how often it has waited, which keeps games from
    // leaving and searching in step. Game 3 first waits 200 + 111 % 200 = 311 ms, then 200 + (111
    // + 101) % 200 = 212 ms.
    timer_.expires_after(std::chrono::milliseconds(kWaitAloneMs + (index_ * 37 + waits_++ * 101) % kWaitAloneMs));
    timer_.async_wait([self = shared_from_this()](beast::error_code error) {
      // A cancelled timer arrives with an error, but a handler already queued when cancel is
      // called still arrives without one. The phase check covers that case, so a game that has
      // just been joined does not leave.
      if (error || self->phase_ != Phase::Wait || self->lobbyId_.empty()) return;
      // The phase changes before the request is sent, so a join heard while the leave is under way
      // no longer makes this game hide the lobby.
      self->phase_ = Phase::Leave;
      Request leave;
      leave.operation = Operation::LeaveLobby;
      leave.lobbyId = self->lobbyId_;
      self->Send(leave);
    });
  }

  // Decides by phase. While waiting, the owner hides the lobby once it has two members, and the
  // other member waits to see it hidden before writing. Once matched, the partner's timestamps are
  // turned into latencies. In the other phases a notification changes nothing.
  void Heard(const online::Lobby& lobby) {
    if (lobby.id != lobbyId_) return;
    if (phase_ == Phase::Wait) {
      bool owner = lobby.ownerId == userId_;
      if (owner && lobby.members.size() == 2) {
        timer_.cancel();
        // Leaving Wait here means that a further notification of the full lobby does not send a
        // second ModifyLobby.
        phase_ = Phase::Hide;
        Request hide;
        hide.operation = Operation::ModifyLobby;
        hide.lobbyId = lobbyId_;
        hide.permission = online::LobbyPermission::InviteOnly;
        return Send(hide);
      }
      // The joiner takes the lobby becoming invite-only as the signal to start; the owner starts
      // on the answer to its own ModifyLobby.
      if (!owner && lobby.permission == online::LobbyPermission::InviteOnly && lobby.members.size() == 2)
        return StartWriting();
      // A joiner left alone finds itself the owner. Its timer is unset or long expired, so it
      // begins a wait of its own. An owner already waiting has an expiry in the future, and its
      // wait is not begun again by a notification.
      if (owner && lobby.members.size() == 1 && timer_.expiry() < Clock::now()) return WaitAlone();  // its owner left
      return;
    }
    if (phase_ != Phase::Matched) return;
    for (const auto& member : lobby.members) {
      if (member.userId == userId_) continue;
      const online::Attribute* sent = member.Find("T");
      // A lobby arrives whole, so the same value can be seen more than once; comparing it with the
      // last one counts each write once. The difference is in nanoseconds: 2,500,000 gives 2.5 ms.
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

  // The value written is the moment of writing, so the partner can work out the latency from the
  // notification alone.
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
  // Seeded by index, so a game draws the same numbers in each run. The 1 is added because this
  // generator turns a seed of 0 into 1, which would give games 0 and 1 the same sequence.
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
  // Sized before the threads start and never resized, because the games keep pointers to its
  // elements.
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
      // Thread 1 takes games 1, 5, 9 and so on. With two ports the even games connect to the first
      // server and the odd ones to the second, so a pair can span both.
      for (int i = t; i < kClients; i += kGameThreads) {
        auto game = std::make_shared<SimulatedGame>(io, run, i);
        auto port = ports[static_cast<std::size_t>(i) % ports.size()];
        game->Start(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        games.push_back(game);
      }
      // The loop runs in slices of 5 ms so that the counters, a failure on another thread and the
      // deadline are looked at between them.
      while (finished < kClients && !failed && Clock::now() < deadline) {
        io.run_for(std::chrono::milliseconds(5));
        if (run.failed) failed = true;
      }
      // Closing aborts the pending operations, and running the loop once more lets their handlers
      // finish and give up their references to the games.
      for (auto& game : games) game->Close();
      io.run_for(std::chrono::milliseconds(20));
    });
  while (finished < kClients && !failed && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The time is taken before the joins, which would add the closing of the games to it.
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

// Redis is started once for all iterations, while the servers are new in each. The counters are
// overwritten in every iteration and so report the last one.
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
      // A game sends far fewer messages than this, so the limit should not come into play; Handle
      // ends the run if it does.
      options.messagesPerSecond = 1000;
      options.burst = 1000;
      options.maxConnectionsPerAddress = kClients;  // every game is on this machine
      auto server = std::make_unique<lobby::LobbyServer>(options);
      if (auto started = server->Start(); !started) return state.SkipWithError(started.error().c_str());
      ports.push_back(server->Port());
      // The thread takes the plain pointer because the unique_ptr is moved into running on the
      // next line. The server itself stays where it is on the heap.
      threads.emplace_back([s = server.get()] { s->Run(); });
      running.push_back(std::move(server));
    }
    std::vector<double> latencies;
    int matched = 0;
    double seconds = 0;
    std::string why;
    bool done = Play(ports, latencies, matched, seconds, why);
    // The servers are told to stop before the joins, since a join waits for Run to return. They
    // are destroyed after that, at the end of the iteration.
    for (auto& server : running) server->Stop();
    for (auto& thread : threads) thread.join();
    if (!done) {
      why = "the games did not all match and write within a minute: " + why;
      return state.SkipWithError(why.c_str());
    }
    // Only the time of play is reported; starting and stopping the servers is left out.
    state.SetIterationTime(seconds);
    matchedPerSecond = matched / seconds;
    std::sort(latencies.begin(), latencies.end());
    // The list is sorted, so with 4,000 latencies this is the one at index 3960, and with a single
    // one it is index 0.
    if (!latencies.empty()) p99 = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
  }
  state.counters["lobbies_per_second"] = matchedPerSecond;
  state.counters["p99_notification_ms"] = p99;
}

void BM_LobbyOneServer(benchmark::State& state) { Measure(state, 1, false); }
void BM_LobbyTwoServersOnRedis(benchmark::State& state) { Measure(state, 2, true); }
BENCHMARK(BM_LobbyOneServer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LobbyTwoServersOnRedis)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Relaying moves ----

// The processor time a thread has used, in seconds.
double ThreadSeconds(std::thread& thread) {
  clockid_t clock{};
  if (pthread_getcpuclockid(thread.native_handle(), &clock) != 0) return 0;
  timespec time{};
  clock_gettime(clock, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

// The processor time of a process (user and system), in seconds; 0 when it cannot be read.
double ProcessSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The second field is the program's name in parentheses, which may itself hold spaces or
  // parentheses. Searching for the last one and skipping it with the space after it puts the
  // reading at field 3.
  auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  // Fields 14 and 15 are the user and system time in clock ticks. At 100 ticks a second, 150 and
  // 50 give 2 seconds.
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The resident memory of a process, in bytes.
double ResidentBytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024;
  return 0;
}

// The machine's load over the last minute.
double LoadAverage() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : 0;
}

// A blocking client for the setting up: signs in, and calls until the answer to its call comes.
class SetupClient {
 public:
  // Each step runs only if those before it succeeded, and Ok tells the outcome. With from given,
  // the socket is opened by hand, since binding needs an open socket and has to come before
  // connecting.
  SetupClient(asio::io_context& io, const tcp::endpoint& server, const tcp::endpoint* from = nullptr) : socket_(io) {
    beast::error_code error;
    auto& raw = beast::get_lowest_layer(socket_).socket();
    if (from) {
      raw.open(tcp::v4(), error);
      if (!error) raw.bind(*from, error);
    }
    if (!error) raw.connect(server, error);
    if (!error) raw.set_option(tcp::no_delay(true), error);
    if (!error) socket_.handshake("127.0.0.1", "/", error);
    ok_ = !error;
    if (ok_) socket_.text(true);
  }

  bool Ok() const { return ok_; }

  // Blocks until the answer with this request's id comes; notifications read meanwhile are
  // dropped. When the connection fails, the caller gets a NoConnection response in its place and
  // Ok is false from then on.
  online::Response Call(Request request) {
    request.id = nextId_++;
    request.sessionToken = token;
    beast::error_code error;
    socket_.write(asio::buffer(engine::ToJson(request)), error);
    while (!error) {
      beast::flat_buffer buffer;
      socket_.read(buffer, error);
      if (error) break;
      auto envelope = engine::FromJson<Envelope>(beast::buffers_to_string(buffer.data()));
      if (envelope && !envelope->isNotification && envelope->response.id == request.id) return envelope->response;
    }
    ok_ = false;
    online::Response failed;
    failed.result = OnlineResult::NoConnection;
    return failed;
  }

  // The login's result is not looked at by itself: its continuance token goes into CreateUser,
  // whose result decides. The token and user id are kept for the calls that follow.
  bool SignIn(const std::string& device) {
    Request create;
    create.operation = Operation::CreateDeviceId;
    create.deviceId = device;
    if (Call(create).result != OnlineResult::Success) return false;
    Request login;
    login.operation = Operation::Login;
    login.deviceId = device;
    login.displayName = device;
    auto continuance = Call(login).continuanceToken;
    Request user;
    user.operation = Operation::CreateUser;
    user.continuanceToken = continuance;
    auto created = Call(user);
    token = created.sessionToken;
    userId = created.userId;
    return created.result == OnlineResult::Success;
  }

  // Lets RelayMember read and write asynchronously on the signed-in connection. Call must not be
  // used after that, as it would compete with the pending read.
  websocket::stream<beast::tcp_stream>& Socket() { return socket_; }

  std::string token;
  std::string userId;

 private:
  websocket::stream<beast::tcp_stream> socket_;
  std::uint64_t nextId_ = 1;
  bool ok_ = false;
};

// What the members of one client thread saw of the moves.
struct RelayTally {
  std::vector<double> latencies;  // milliseconds, of moves sent in the measured window
  std::uint64_t heardInWindow = 0;
  std::uint64_t refused = 0;
  std::string why;
};

// A span of Now() values that includes start and excludes end.
struct RelayWindow {
  std::atomic<std::int64_t> start{0};
  std::atomic<std::int64_t> end{0};
};

// A member of a pair's lobby that writes its move attribute ("m0" or "m1") and hears the other's.
// Its messages are read with a look for what it needs rather than parsed whole, so that the
// clients cost little beside the servers.
class RelayMember : public std::enable_shared_from_this<RelayMember> {
 public:
  RelayMember(std::unique_ptr<SetupClient> client, std::string lobbyId, int seat, RelayTally& tally,
              const RelayWindow& window, bool closedLoop)
      : client_(std::move(client)), tally_(&tally), window_(&window), closedLoop_(closedLoop), seat_(seat) {
    // Everything in a move but its id and timestamp is put together once here, so sending one
    // costs little more than writing two numbers.
    prefix_ = ",\"lobbyId\":\"" + lobbyId + "\",\"sessionToken\":\"" + client_->token +
              "\",\"attribute\":{\"key\":\"m" + std::to_string(seat) + "\",\"type\":1,\"asInt64\":";
    // The partner's attribute as it appears in a notification's text; seat 0 listens for "m1" and
    // seat 1 for "m0". It must match the servers' JSON to the letter, field order included, or no
    // move is ever heard.
    heardKey_ = "\"key\":\"m" + std::to_string(1 - seat) + "\",\"type\":1,\"asBool\":false,\"asInt64\":";
  }

  void Start() { Read(); }

  // The timestamp is taken as the message is queued, so time spent waiting in outbox_ counts
  // towards the latency.
  void Move() {
    std::string text = "{\"operation\":9,\"id\":" + std::to_string(nextId_++) + prefix_ + std::to_string(Now()) + "}}";
    outbox_.push_back(std::move(text));
    Write();
  }

  // stopped_ is set first so that neither Write nor a closed loop sends anything more. Closing
  // then ends the pending read, whose handler holds the member alive.
  void Stop() {
    stopped_ = true;
    beast::error_code ignored;
    beast::get_lowest_layer(client_->Socket()).socket().close(ignored);
  }

 private:
  void Write() {
    if (writing_ || outbox_.empty() || stopped_) return;
    writing_ = true;
    client_->Socket().async_write(asio::buffer(outbox_.front()),
                                  [self = shared_from_this()](beast::error_code error, std::size_t) {
                                    self->writing_ = false;
                                    if (error) return;
                                    self->outbox_.pop_front();
                                    self->Write();
                                  });
  }

  void Read() {
    client_->Socket().async_read(incoming_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return;
      // The view points into incoming_ without a copy, so Heard has to be done with it before the
      // buffer is consumed.
      self->Heard(std::string_view(static_cast<const char*>(self->incoming_.data().data()), self->incoming_.size()));
      self->incoming_.consume(self->incoming_.size());
      self->Read();
    });
  }

  void Heard(std::string_view text) {
    constexpr std::string_view notification = "{\"isNotification\":true";
    // Taken before the text is searched, so that the search does not count towards the latency.
    const std::int64_t now = Now();
    if (text.substr(0, notification.size()) != notification) {
      // A response: refused moves are counted; a closed loop sends the next one.
      if (text.find("\"result\":0,") == std::string_view::npos) ++tally_->refused;
      // In a closed loop each answer releases one move, which keeps one move per member under way.
      // It ends by itself when the window does.
      if (closedLoop_ && !stopped_ && now < window_->end) Move();
      return;
    }
    auto at = text.find(heardKey_);
    if (at == std::string_view::npos) return;
    at += heardKey_.size();
    std::int64_t sent = 0;
    std::from_chars(text.data() + at, text.data() + text.size(), sent);
    if (sent == lastHeard_) return;
    lastHeard_ = sent;
    // The latency goes by when a move was sent, the rate by when it was heard as well. A move sent
    // 1 ms before the end and heard 1 ms after it gives a latency but does not add to the rate.
    if (sent < window_->start || sent >= window_->end) return;
    tally_->latencies.push_back(static_cast<double>(now - sent) / 1e6);
    if (now < window_->end) ++tally_->heardInWindow;
  }

  std::unique_ptr<SetupClient> client_;
  RelayTally* tally_;
  const RelayWindow* window_;
  bool closedLoop_;
  int seat_;
  std::string prefix_;
  std::string heardKey_;
  beast::flat_buffer incoming_;
  std::deque<std::string> outbox_;
  // Starts well above the few ids that SetupClient used on the same connection.
  std::uint64_t nextId_ = 1000;
  std::int64_t lastHeard_ = 0;
  bool writing_ = false;
  bool stopped_ = false;
};

// The benchmarks fill this by position, as in {1, redis, 250, 20000, 2}, so the order of the
// fields must not change without them.
struct RelaySetup {
  int servers = 1;
  bool redis = false;
  int pairs = 200;
  double movesPerSecond = 0;  // offered; 0: each member's next move once its last is answered
  double seconds = 2;
};

struct RelayFigures {
  double movesPerSecond = 0;
  double p99Ms = 0;
  double serverUsPerMove = 0;  // all servers' processor time over the moves relayed
  double redisUsPerMove = 0;
  std::uint64_t refused = 0;
};

constexpr int kRelayThreads = 4;

// At 20,000 moves a second over 500 members each connection sends about 40 a second, far below
// these limits, so they do not shape the figures.
lobby::ServerOptions BenchServerOptions(const lobby::LocalRedis* redis) {
  lobby::ServerOptions options;
  if (redis) options.redisUrl = redis->Url();
  options.messagesPerSecond = 100000;
  options.burst = 100000;
  options.maxConnectionsPerAddress = 100000;
  return options;
}

// One run of the relay: the pairs meet in lobbies of their own (each member on another server when
// there are several), then move for the window.
bool Relay(const RelaySetup& setup, const lobby::LocalRedis* redis, RelayFigures& figures, std::string& why) {
  std::vector<std::unique_ptr<lobby::LobbyServer>> servers;
  std::vector<std::thread> serving;
  std::vector<tcp::endpoint> endpoints;
  for (int i = 0; i < setup.servers; ++i) {
    auto server = std::make_unique<lobby::LobbyServer>(BenchServerOptions(redis));
    if (auto started = server->Start(); !started) return (why = started.error()), false;
    endpoints.emplace_back(asio::ip::make_address("127.0.0.1"), server->Port());
    serving.emplace_back([s = server.get()] { s->Run(); });
    servers.push_back(std::move(server));
  }
  // Also called before the early returns below, because destroying a thread that is still joinable
  // ends the program.
  auto stopServers = [&] {
    for (auto& server : servers) server->Stop();
    for (auto& thread : serving) thread.join();
  };
  std::vector<std::unique_ptr<asio::io_context>> ios;
  for (int t = 0; t < kRelayThreads; ++t) ios.push_back(std::make_unique<asio::io_context>(1));
  // Like members, sized at the start and not resized, as each RelayMember keeps a pointer to its
  // tally.
  std::vector<RelayTally> tallies(kRelayThreads);
  std::vector<std::vector<std::shared_ptr<RelayMember>>> members(kRelayThreads);
  RelayWindow window;
  window.start = std::numeric_limits<std::int64_t>::max();
  window.end = std::numeric_limits<std::int64_t>::max();
  // Keeps devices and buckets apart from those of an earlier run against the same Redis.
  const std::string run = std::to_string(Now());
  for (int pair = 0; pair < setup.pairs; ++pair) {
    const int t = pair % kRelayThreads;
    // With four servers, pair 5 has its first member on server 1 and its second on server 2, so
    // its moves have to cross between servers. With one server both indices are 0.
    const auto& first = endpoints[static_cast<std::size_t>(pair % setup.servers)];
    const auto& second = endpoints[static_cast<std::size_t>((pair + 1) % setup.servers)];
    auto a = std::make_unique<SetupClient>(*ios[static_cast<std::size_t>(t)], first);
    auto b = std::make_unique<SetupClient>(*ios[static_cast<std::size_t>(t)], second);
    const std::string tag = run + "-" + std::to_string(pair);
    if (!a->Ok() || !b->Ok() || !a->SignIn("relay-a-" + tag) || !b->SignIn("relay-b-" + tag)) {
      stopServers();
      return (why = "a pair did not sign in"), false;
    }
    Request create;
    create.operation = Operation::CreateLobby;
    create.bucketId = "relay-" + tag;
    create.maxMembers = 2;
    const std::string lobbyId = a->Call(create).lobby.id;
    Request search;
    search.operation = Operation::SearchLobbies;
    search.bucketId = create.bucketId;
    Request join;
    join.operation = Operation::JoinLobby;
    join.lobbyId = lobbyId;
    // The bucket belongs to this pair alone, so exactly one lobby must be found. The search goes
    // through the second member's server, which shows that it knows of a lobby created on the
    // first's.
    if (lobbyId.empty() || b->Call(search).lobbies.size() != 1 || b->Call(join).result != OnlineResult::Success) {
      stopServers();
      return (why = "a pair did not meet"), false;
    }
    auto& tally = tallies[static_cast<std::size_t>(t)];
    const bool closed = setup.movesPerSecond <= 0;
    members[static_cast<std::size_t>(t)].push_back(
        std::make_shared<RelayMember>(std::move(a), lobbyId, 0, tally, window, closed));
    members[static_cast<std::size_t>(t)].push_back(
        std::make_shared<RelayMember>(std::move(b), lobbyId, 1, tally, window, closed));
  }
  // A moment for the joins' notifications to arrive before the window opens.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::int64_t windowNs = static_cast<std::int64_t>(setup.seconds * 1e9);
  // Moves flow for 200 ms before the window opens, so that the start-up is not measured.
  const std::int64_t warmNs = 200'000'000;
  const std::int64_t begin = Now();
  window.start = begin + warmNs;
  window.end = begin + warmNs + windowNs;
  std::vector<double> cpuStart(servers.size());
  double redisStart = 0;
  std::atomic<bool> measuredStart{false};
  std::vector<std::thread> clients;
  for (int t = 0; t < kRelayThreads; ++t)
    clients.emplace_back([&, t] {
      auto& io = *ios[static_cast<std::size_t>(t)];
      auto& mine = members[static_cast<std::size_t>(t)];
      for (auto& member : mine) member->Start();
      // Each member sends one move to set its closed loop going; the later ones are sent from
      // Heard.
      if (setup.movesPerSecond <= 0) {
        for (auto& member : mine) member->Move();
      }
      const double perThread = setup.movesPerSecond / kRelayThreads;
      std::uint64_t sent = 0;
      std::size_t next = 0;
      while (Now() < window.end) {
        if (perThread > 0) {
          // The number due comes from the time elapsed, so a late turn is made up for at once. At
          // 20,000 a second each of the four threads owes 5,000, which is 50 moves after 10 ms.
          // Members take turns, and each thread needs at least one pair, since mine.size() is a
          // divisor.
          const double elapsed = static_cast<double>(Now() - begin) / 1e9;
          const auto due = static_cast<std::uint64_t>(elapsed * perThread);
          for (; sent < due; ++sent, next = (next + 1) % mine.size()) mine[next]->Move();
        }
        io.run_for(std::chrono::microseconds(200));
      }
      // The moves on their way are heard before the members stop.
      io.run_for(std::chrono::milliseconds(300));
      for (auto& member : mine) member->Stop();
      io.run_for(std::chrono::milliseconds(20));
    });
  // The processor times are read as the window opens and as it closes.
  while (Now() < window.start) std::this_thread::sleep_for(std::chrono::microseconds(200));
  for (std::size_t i = 0; i < servers.size(); ++i) cpuStart[i] = ThreadSeconds(serving[i]);
  if (redis) redisStart = ProcessSeconds(redis->Pid());
  measuredStart = true;
  while (Now() < window.end) std::this_thread::sleep_for(std::chrono::microseconds(200));
  double cpu = 0;
  // Read while the server threads still exist, before stopServers joins them.
  for (std::size_t i = 0; i < servers.size(); ++i) cpu += ThreadSeconds(serving[i]) - cpuStart[i];
  const double redisCpu = redis ? ProcessSeconds(redis->Pid()) - redisStart : 0;
  // The clients finish first: the servers must still be running to relay the last moves, and the
  // tallies may be read only once their threads have ended.
  for (auto& thread : clients) thread.join();
  stopServers();
  std::vector<double> latencies;
  std::uint64_t heard = 0;
  figures.refused = 0;
  for (auto& tally : tallies) {
    latencies.insert(latencies.end(), tally.latencies.begin(), tally.latencies.end());
    heard += tally.heardInWindow;
    figures.refused += tally.refused;
  }
  // Guards the divisions below, and also the percentile, since a move heard in the window has
  // always left a latency too.
  if (heard == 0) return (why = "no move was heard"), false;
  std::sort(latencies.begin(), latencies.end());
  figures.movesPerSecond = static_cast<double>(heard) / setup.seconds;
  figures.p99Ms = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
  // One second of processor time over 40,000 moves comes to 25 microseconds each.
  figures.serverUsPerMove = cpu * 1e6 / static_cast<double>(heard);
  figures.redisUsPerMove = redisCpu * 1e6 / static_cast<double>(heard);
  return true;
}

void MeasureRelay(benchmark::State& state, RelaySetup setup) {
  std::unique_ptr<lobby::LocalRedis> redis;
  if (setup.redis) {
    if (lobby::LocalRedis::FindProgram().empty()) return state.SkipWithError("redis-server is not installed");
    redis = std::make_unique<lobby::LocalRedis>();
    if (!redis->Ready()) return state.SkipWithError("redis-server did not start");
  }
  RelayFigures figures;
  // Read before the run, so that it tells of what else kept the machine busy rather than of this
  // run's own work.
  const double load = LoadAverage();
  for (auto _ : state) {
    std::string why;
    if (!Relay(setup, redis.get(), figures, why)) return state.SkipWithError(why.c_str());
    // The nominal window is reported as the time, without the setting up of the pairs or the
    // warm-up.
    state.SetIterationTime(setup.seconds);
  }
  state.counters["moves_per_second"] = figures.movesPerSecond;
  state.counters["p99_ms"] = figures.p99Ms;
  state.counters["server_us_per_move"] = figures.serverUsPerMove;
  if (setup.redis) state.counters["redis_us_per_move"] = figures.redisUsPerMove;
  state.counters["refused"] = static_cast<double>(figures.refused);
  state.counters["load"] = load;
}

// One server, its state in memory, at 20,000 moves a second; and as fast as it answers.
void BM_RelayAt20kMovesPerSecond(benchmark::State& state) {
  MeasureRelay(state, {1, state.range(0) != 0, 250, 20000, 2});
}
// The pairs grow with the servers to keep the members per server the same: four servers have 1,000
// pairs, which is 2,000 connections.
void BM_RelaySaturated(benchmark::State& state) {
  const int servers = static_cast<int>(state.range(0));
  MeasureRelay(state, {servers, state.range(1) != 0, 250 * servers, 0, 2});
}
BENCHMARK(BM_RelayAt20kMovesPerSecond)->ArgName("redis")->Arg(0)->Arg(1)->UseManualTime()->Iterations(1);
BENCHMARK(BM_RelaySaturated)
    ->ArgNames({"servers", "redis"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({4, 1})
    ->UseManualTime()
    ->Iterations(1);

// ---- Idle connections ----

// 10,000 connections signed in to a server of its own process, each from one of many loopback
// addresses (a server takes only so many from one): the server's resident memory per connection.
void BM_IdleSignedInConnections(benchmark::State& state) {
  const int connections = static_cast<int>(state.range(0));
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  // Each connection takes a file descriptor here and another in the server, which inherits the
  // limit because it is started afterwards. For 10,000 connections a limit below 10,100 is raised
  // to 20,100, or to the hard limit if that is lower.
  if (files.rlim_cur < static_cast<rlim_t>(connections) + 100) {
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, static_cast<rlim_t>(connections) * 2 + 100);
    setrlimit(RLIMIT_NOFILE, &files);
  }
  double perConnection = 0;
  double total = 0;
  for (auto _ : state) {
    const int port = lobby::FreeLoopbackPort();
    lobby::ChildProcess server({WX_LOBBY_PROGRAM, "--port", std::to_string(port)});
    if (!server.Running()) return state.SkipWithError("the server did not start");
    asio::io_context io(1);
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), static_cast<std::uint16_t>(port));
    std::vector<std::unique_ptr<SetupClient>> clients;
    // Tries to connect until the server accepts, for up to ten seconds. If it never does, the
    // first client below fails and ends the benchmark.
    for (auto deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < deadline;) {
      SetupClient probe(io, endpoint);
      if (probe.Ok()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double before = ResidentBytes(server.Pid());
    const auto start = Clock::now();
    const std::string run = std::to_string(Now());
    for (int i = 0; i < connections; ++i) {
      // Fifteen connections from each of 127.1.X.Y.
      const int address = i / 15;
      // Connection 9,999 has address 666, which gives 127.1.2.167. The last number stays between 1
      // and 250. Port 0 lets the system choose one.
      const tcp::endpoint from(asio::ip::make_address_v4(static_cast<asio::ip::address_v4::uint_type>(
                                   (127u << 24) | (1u << 16) | static_cast<unsigned>(address / 250) << 8 |
                                   static_cast<unsigned>(address % 250 + 1))),
                               0);
      auto client = std::make_unique<SetupClient>(io, endpoint, &from);
      if (!client->Ok() || !client->SignIn("idle-" + run + "-" + std::to_string(i)))
        return state.SkipWithError(("connection " + std::to_string(i) + " did not sign in").c_str());
      // Kept so that the connections stay open until the memory has been read.
      clients.push_back(std::move(client));
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double after = ResidentBytes(server.Pid());
    total = after;
    // Subtracting the first reading leaves out what the server takes with no clients: a growth of
    // 100,000,000 bytes over 10,000 connections is 10,000 each.
    perConnection = (after - before) / connections;
  }
  state.counters["bytes_per_connection"] = perConnection;
  state.counters["server_resident_mb"] = total / (1 << 20);
  state.counters["load"] = LoadAverage();
}
BENCHMARK(BM_IdleSignedInConnections)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
