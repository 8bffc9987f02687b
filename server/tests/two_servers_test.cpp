// Two lobby servers on one Redis, a game on each: they meet as if on one server.
#include <gtest/gtest.h>

#include "online/lobby_attributes.h"
#include "server/tests/redis_test_support.h"

namespace lobby {
namespace {

using online::EosJoinLobby;
using State = EosJoinLobby::StateType;
using testing::Frames;
using testing::NetworkGame;

using testing::ServerThread;

ServerOptions On(const LocalRedis& redis) {
  ServerOptions options;
  options.redisUrl = redis.Url();
  return options;
}

TEST(TwoServersTest, GamesOnTwoServersMeetByRandomMatchAndByCode) {
  LocalRedis redis;
  WX_REQUIRE_REDIS(redis);
  ServerThread first(On(redis));
  ServerThread second(On(redis));
  struct Case {
    const char* what;
    const char* code;  // none: random
  };
  for (const Case& c : {Case{"random", nullptr}, Case{"by code", "04217"}}) {
    SCOPED_TRACE(c.what);
    std::string suffix = c.code ? "-code" : "-random";
    NetworkGame a(first.Url(), "device-a" + suffix, "Ann");
    NetworkGame b(second.Url(), "device-b" + suffix, "Bo");
    ASSERT_TRUE(Frames({&a, &b}, [&] { return a.client().HasUser() && b.client().HasUser(); }));
    a.Do([&](EosJoinLobby& j) {
      if (c.code) {
        j.SetCustomizedLobbyBucketId(c.code);
        j.SetLogicTypeToCreateCustomized();
      }
      j.JoinRandomLobby();
    });
    ASSERT_TRUE(Frames({&a, &b}, [&] { return a.join->CurrentState() == State::Wait; }));
    b.Do([&](EosJoinLobby& j) {
      if (c.code) {
        j.SetCustomizedLobbyBucketId(c.code);
        j.SetLogicTypeToJoinCustomized();
      }
      j.JoinRandomLobby();
    });
    ASSERT_TRUE(Frames({&a, &b}, [&] {
      return a.join->CurrentState() == State::LobbyReadyToPlay && b.join->CurrentState() == State::LobbyReadyToPlay;
    }));
    // The owner on the first server hears the member of the second, and each sees the other's name.
    const online::Lobby* seenByA = a.client().CurrentLobby();
    ASSERT_TRUE(seenByA && seenByA->members.size() == 2);
    EXPECT_EQ(seenByA->FindMember(b.client().UserId())->displayName, "Bo");
    EXPECT_EQ(online::EosLobbyAttributeUtilities::GetMatchTypeFromLobby(seenByA),
              c.code ? online::RemoteMatchType::CustomizedMatch : online::RemoteMatchType::RandomMatch);
    // Once the attributes are written, both games see what both servers read from Redis.
    std::string id = seenByA->id;
    EXPECT_TRUE(Frames({&a, &b}, [&] {
      const online::Lobby* seen = a.client().CurrentLobby();
      return seen && b.client().CurrentLobby() && *seen == *b.client().CurrentLobby() &&
             first.server().FindLobby(id) == *seen && second.server().FindLobby(id) == *seen;
    }));
  }
}

}  // namespace
}  // namespace lobby
