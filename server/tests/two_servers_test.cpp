// Two lobby servers on one Redis, a game on each: they meet as if on one server.
#include <gtest/gtest.h>

#include <algorithm>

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

// A member of the second server joins the owner's lobby, and the owner hides it as soon as it
// hears of the join, while the second server, busy with other games' calls, still answers the join
// (it books the full lobby's match first); the second server either starts hearing the lobby's
// changes with that join, or heard them already (another member there was in the lobby before).
// The member hears of the lobby only after the answer to its join, and hears it hidden.
TEST(TwoServersTest, AMemberHearsAChangeMadeWhileItsServerStillAnswersItsJoin) {
  LocalRedis redis;
  WX_REQUIRE_REDIS(redis);
  ServerOptions options = On(redis);
  options.burst = 1000;
  options.messagesPerSecond = 1000;
  ServerThread first(options);
  ServerThread second(options);
  std::vector<std::unique_ptr<testing::RawClient>> busy;
  for (int i = 0; i < 4; ++i) {
    busy.push_back(std::make_unique<testing::RawClient>(second.Url()));
    busy.back()->SignIn("busy-" + std::to_string(i), "Busy");
  }
  for (const bool heardBefore : {false, true}) {
    SCOPED_TRACE(heardBefore ? "heard before" : "heard from the join on");
    int missed = 0;
    int early = 0;
    for (int round = 0; round < 4; ++round) {
      const std::string tag = std::to_string(heardBefore) + "-" + std::to_string(round);
      testing::RawClient owner(first.Url());
      testing::RawClient member(second.Url());
      testing::RawClient before(second.Url());
      owner.SignIn("owner-" + tag, "Ann");
      member.SignIn("member-" + tag, "Bo");
      const std::string bucket = "bucket-" + tag;
      std::string lobbyId;
      if (heardBefore) {
        before.SignIn("before-" + tag, "Cy");
        lobbyId = testing::Meet(owner, {&before}, 2, bucket);
        ASSERT_EQ(before.Call(testing::Of(online::Operation::LeaveLobby, lobbyId)).result,
                  online::OnlineResult::Success);
        ASSERT_TRUE(
            owner.Heard([](const online::Lobby& lobby) { return lobby.members.size() == 1; }, std::chrono::seconds(5)));
      } else {
        online::Request create = testing::Of(online::Operation::CreateLobby);
        create.bucketId = bucket;
        create.maxMembers = 2;
        lobbyId = owner.Call(create).lobby.id;
      }
      online::Request search = testing::Of(online::Operation::SearchLobbies);
      search.bucketId = bucket;
      ASSERT_EQ(member.Call(search).lobbies.size(), 1u);
      for (auto& client : busy)
        for (int call = 0; call < 30; ++call) client->Send(testing::Of(online::Operation::QueryStats));
      member.Send(testing::Of(online::Operation::JoinLobby, lobbyId));
      ASSERT_TRUE(
          owner.Heard([](const online::Lobby& lobby) { return lobby.members.size() == 2; }, std::chrono::seconds(5)));
      online::Request hide = testing::Of(online::Operation::ModifyLobby, lobbyId);
      hide.permission = online::LobbyPermission::InviteOnly;
      owner.Send(hide);
      const online::Response joined = member.Answer();
      ASSERT_EQ(joined.result, online::OnlineResult::Success);
      early += static_cast<int>(std::count_if(member.notifications.begin(), member.notifications.end(),
                                              [&](const online::Notification& n) { return n.lobby.id == lobbyId; }));
      auto hidden = [](const online::Lobby& lobby) { return lobby.permission == online::LobbyPermission::InviteOnly; };
      if (!hidden(joined.lobby) && !member.Heard(hidden, std::chrono::seconds(2))) ++missed;
      for (auto& client : busy)
        for (int call = 0; call < 30; ++call) client->Answer();
    }
    EXPECT_EQ(missed, 0) << "members that never heard their lobby hidden";
    EXPECT_EQ(early, 0) << "notifications of the lobby before the answer to the join";
  }
}

}  // namespace
}  // namespace lobby
