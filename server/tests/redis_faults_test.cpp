// Lobby servers on a Redis that restarts, hangs or loses its data, and a server that dies: the
// servers answer "service unavailable" while Redis is away, come back by themselves, send a
// sign-in Redis lost back to sign in again, and the members of a dead server leave their lobbies.
#include <gtest/gtest.h>

#include <algorithm>

#include "server/tests/redis_test_support.h"

namespace lobby {
namespace {

using online::OnlineResult;
using online::Operation;
using online::Request;
using testing::Meet;
using testing::Of;
using testing::RawClient;
using testing::ServerThread;
using namespace std::chrono_literals;

ServerOptions On(const LocalRedis& redis) {
  ServerOptions options;
  options.redisUrl = redis.Url();
  options.redisCommandTimeoutMs = 200;
  options.redisConnectTimeoutMs = 200;
  options.presenceTimeoutMs = 1000;
  return options;
}

Request Search() {
  Request search = Of(Operation::SearchLobbies);
  search.bucketId = "random";
  return search;
}

// Calls until the answer is the one wanted or three seconds pass; the last answer.
OnlineResult CallUntil(RawClient& client, const Request& request, OnlineResult wanted) {
  auto deadline = std::chrono::steady_clock::now() + 3s;
  OnlineResult result = client.Call(request).result;
  while (result != wanted && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
    result = client.Call(request).result;
  }
  return result;
}

TEST(RedisFaultsTest, APairAcrossTwoServersStillMatchesAfterRedisRestartsMidLobby) {
  LocalRedis redis;
  WX_REQUIRE_REDIS(redis);
  ServerThread first(On(redis));
  ServerThread second(On(redis));
  RawClient a(first.Url());
  RawClient b(second.Url());
  a.SignIn("device-a", "Ann");
  b.SignIn("device-b", "Bo");
  Request create = Of(Operation::CreateLobby);
  create.bucketId = "random";
  create.maxMembers = 2;
  std::string lobbyId = a.Call(create).lobby.id;
  ASSERT_FALSE(lobbyId.empty());
  // Away longer than the servers' marks of being alive last.
  ASSERT_TRUE(redis.Restart(true, 1000));
  // The second server finds the lobby and joins it; the first, subscribed again, tells its owner.
  ASSERT_EQ(CallUntil(b, Search(), OnlineResult::Success), OnlineResult::Success);
  ASSERT_EQ(CallUntil(b, Of(Operation::JoinLobby, lobbyId), OnlineResult::Success), OnlineResult::Success);
  auto heard = a.Heard([](const online::Lobby& lobby) { return lobby.members.size() == 2; }, 3s);
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->id, lobbyId);
  // Nobody is taken for gone meanwhile: both servers mark themselves alive again in time.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  auto lobby = first.server().FindLobby(lobbyId);
  ASSERT_TRUE(lobby);
  EXPECT_EQ(lobby->members.size(), 2u);
}

TEST(RedisFaultsTest, AHungRedisIsAnsweredAsUnavailableAndTheServerRecoversByItself) {
  LocalRedis redis;
  WX_REQUIRE_REDIS(redis);
  ServerThread server(On(redis));
  RawClient game(server.Url());
  game.SignIn("device-a", "Ann");
  Request create = Of(Operation::CreateLobby);
  create.bucketId = "random";
  create.maxMembers = 2;
  redis.Pause();
  EXPECT_EQ(game.Call(Search()).result, OnlineResult::ServiceUnavailable);
  EXPECT_EQ(game.Call(Of(Operation::QueryStats)).result, OnlineResult::ServiceUnavailable);
  // The user could not be read: that says nothing of the sign-in, which outlasts the outage.
  EXPECT_EQ(game.Call(create).result, OnlineResult::ServiceUnavailable);
  redis.Resume();
  EXPECT_EQ(CallUntil(game, Search(), OnlineResult::Success), OnlineResult::Success);
  EXPECT_EQ(game.Call(create).result, OnlineResult::Success);
}

// While the store hangs, what one connection sends piles up behind its first request: past the
// bound the rest is refused at once, and what waited is answered once the store is back.
TEST(RedisFaultsTest, RequestsPilingUpBehindAHungStoreAreBoundedPerConnection) {
  LocalRedis redis;
  WX_REQUIRE_REDIS(redis);
  ServerOptions options = On(redis);
  options.limits.maxWaitingRequests = 8;
  ServerThread server(options);
  RawClient game(server.Url());
  game.SignIn("device-a", "Ann");
  redis.Pause();
  for (int i = 0; i < 20; ++i) game.Send(Search());
  std::vector<OnlineResult> results;
  for (int i = 0; i < 20; ++i) results.push_back(game.Answer().result);
  redis.Resume();
  // The one answered first, the eight behind it; the other eleven refused before them.
  EXPECT_EQ(std::count(results.begin(), results.end(), OnlineResult::RateLimited), 11);
  EXPECT_EQ(std::count(results.begin(), results.end(), OnlineResult::ServiceUnavailable) +
                std::count(results.begin(), results.end(), OnlineResult::Success),
            9);
  EXPECT_EQ(CallUntil(game, Search(), OnlineResult::Success), OnlineResult::Success);
}

TEST(RedisFaultsTest, ASignInRedisLostIsToldToSignInAgain) {
  LocalRedis redis;
  WX_REQUIRE_REDIS(redis);
  ServerThread server(On(redis));
  RawClient game(server.Url());
  game.SignIn("device-a", "Ann");
  ASSERT_TRUE(redis.Restart(false));
  Request create = Of(Operation::CreateLobby);
  create.bucketId = "random";
  create.maxMembers = 2;
  EXPECT_EQ(CallUntil(game, create, OnlineResult::InvalidAuth), OnlineResult::InvalidAuth);
  EXPECT_EQ(game.Call(Search()).result, OnlineResult::InvalidAuth);
  game.SignIn("device-a", "Ann");
  EXPECT_EQ(game.Call(create).result, OnlineResult::Success);
}

TEST(RedisFaultsTest, ASignedInClientThatOnlyWaitsIsToldItsSignInWasLost) {
  LocalRedis redis;
  WX_REQUIRE_REDIS(redis);
  ServerThread server(On(redis));
  RawClient waiting(server.Url());
  waiting.SignIn("device-w", "Wen");
  RawClient other(server.Url());
  other.SignIn("device-o", "Oma");
  ASSERT_TRUE(redis.Restart(false));
  // Another client calls until the server finds Redis empty; the one that only waits hears of it.
  Request create = Of(Operation::CreateLobby);
  create.bucketId = "random";
  create.maxMembers = 2;
  EXPECT_EQ(CallUntil(other, create, OnlineResult::InvalidAuth), OnlineResult::InvalidAuth);
  bool told = false;
  for (auto deadline = std::chrono::steady_clock::now() + 3s; !told && std::chrono::steady_clock::now() < deadline;) {
    const std::optional<online::Envelope> heard = waiting.Next(500ms);
    told = heard && heard->isNotification && heard->notification.kind == online::NotificationKind::SignedOut;
  }
  EXPECT_TRUE(told);
}

// A lobby server in a process of its own, to be killed, and a client signed in on it.
struct KillableServer {
  explicit KillableServer(const LocalRedis& redis, int presenceTimeoutMs)
      : port(FreeLoopbackPort()),
        process({WX_LOBBY_PROGRAM, "--redis", redis.Url(), "--port", std::to_string(port), "--presence-timeout",
                 std::to_string(presenceTimeoutMs)}) {
    const std::string url = "ws://127.0.0.1:" + std::to_string(port);
    for (auto deadline = std::chrono::steady_clock::now() + 10s;
         process.Running() && std::chrono::steady_clock::now() < deadline;) {
      client = std::make_unique<RawClient>(url, false);
      if (client->Connected()) break;
      std::this_thread::sleep_for(20ms);
    }
  }
  bool Up() const { return client && client->Connected(); }

  int port;
  ChildProcess process;
  std::unique_ptr<RawClient> client;
};

TEST(RedisFaultsTest, TheMemberOfAKilledServerLeavesItsLobbyAndTheOtherIsToldWithinTheTimeout) {
  LocalRedis redis;
  WX_REQUIRE_REDIS(redis);
  ServerOptions options = On(redis);
  ServerThread first(options);
  KillableServer killed(redis, options.presenceTimeoutMs);
  ASSERT_TRUE(killed.Up());
  RawClient& a = *killed.client;
  RawClient b(first.Url());
  a.SignIn("device-a", "Ann");
  b.SignIn("device-b", "Bo");
  std::string lobbyId = Meet(a, {&b});
  killed.process.Kill();
  auto heard = b.Heard([](const online::Lobby& lobby) { return lobby.members.size() == 1; },
                       std::chrono::milliseconds(options.presenceTimeoutMs * 5 / 4));
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->ownerId, b.userId);
  EXPECT_EQ(first.server().FindLobby(lobbyId), *heard);
}

TEST(RedisFaultsTest, ALobbyWhoseOnlyServerDiedIsNoLongerFoundBySearching) {
  LocalRedis redis;
  WX_REQUIRE_REDIS(redis);
  ServerOptions options = On(redis);
  ServerThread first(options);
  KillableServer killed(redis, options.presenceTimeoutMs);
  ASSERT_TRUE(killed.Up());
  killed.client->SignIn("device-a", "Ann");
  Request create = Of(Operation::CreateLobby);
  create.bucketId = "random";
  create.maxMembers = 2;
  const std::string lobbyId = killed.client->Call(create).lobby.id;
  RawClient b(first.Url());
  b.SignIn("device-b", "Bo");
  auto found = [&b, &lobbyId] {
    auto lobbies = b.Call(Search()).lobbies;
    return std::any_of(lobbies.begin(), lobbies.end(), [&](const online::Lobby& l) { return l.id == lobbyId; });
  };
  std::this_thread::sleep_for(std::chrono::milliseconds(options.presenceTimeoutMs / 2));
  EXPECT_TRUE(found());  // its server lives: the lobby is there to join
  killed.process.Kill();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.presenceTimeoutMs * 3 / 2);
  while (found() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(found());
  // A lobby of a living server is still found.
  Request mine = create;
  EXPECT_EQ(b.Call(mine).result, OnlineResult::Success);
  EXPECT_EQ(b.Call(Search()).lobbies.size(), 1u);
}

}  // namespace
}  // namespace lobby
